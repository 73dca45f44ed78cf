// The television layout against the real program: ONDALIA_TV=1, the player
// on libmpv's null output, signed in to ondalia-server, the root key
// handler installed on the test's window as start-up installs it.
#include "applicazione.h"
#include "sistema/tasti_tv.h"

#include "preparazione_vista.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>

class Banco : public QObject
{
    Q_OBJECT

public:
    explicit Banco(Applicazione &app)
        : _app(app)
    {
    }

    Q_INVOKABLE void installaTasti(QQuickWindow *finestra)
    {
        if (finestra && !_installata) {
            new TastiTv(*finestra, _app.frecceTv());
            _installata = true;
        }
    }
    // Every line the navigation writes, as the self-test's report gets them.
    Q_INVOKABLE void registra() { _app.tracciaProva() = [this](const QString &riga) { _righe << riga; }; }
    Q_INVOKABLE QStringList righe() const { return _righe; }
    Q_INVOKABLE void svuotaRighe() { _righe.clear(); }
    // A key QTest cannot name (a media key), pressed and let go.
    Q_INVOKABLE static void premi(QQuickWindow *finestra, int tasto)
    {
        for (const auto tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent evento(tipo, tasto, Qt::NoModifier);
            QCoreApplication::sendEvent(finestra, &evento);
        }
    }
    Q_INVOKABLE void suona()
    {
        const auto &brani = _app.stato().libreria()->brani;
        _app.lettore().riproduci(brani.mid(0, 3));
    }
    Q_INVOKABLE void minutiSalvati(int minuti) { _app.notteTv().salvaMinuti(minuti); }

private:
    Applicazione &_app;
    bool _installata = false;
    QStringList _righe;
};

class Preparazione : public PreparazioneVista
{
    QProcessEnvironment ambiente() override
    {
        QProcessEnvironment a;
        a.insert(QStringLiteral("ONDALIA_TV"), QStringLiteral("1"));
        return a;
    }
    std::unique_ptr<QObject> creaBanco(Applicazione &app, prova::ServerDiProva &) override
    {
        return std::make_unique<Banco>(app);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tv, Preparazione)

#include "main_tv.moc"
