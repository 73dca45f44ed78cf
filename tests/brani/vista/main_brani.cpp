// The track rows, the track menus and the dialogs against the real program
// behind them: the player on libmpv's null output, the state store signed in
// to ondalia-server, the offline archive. With ONDALIA_FOTO set to a folder,
// the screenshot cases write their pictures there (run them under Xvfb).
#include "applicazione.h"
#include "viste/elenco_brani.h"

#include "attese.h"
#include "preparazione_vista.h"
#include "server_di_prova.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

#include <memory>

using namespace Qt::StringLiterals;

// What the QML cases ask of the world around the views.
class Banco : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ElencoBrani *elenco READ elenco CONSTANT)

public:
    Banco(Applicazione &app, prova::ServerDiProva &server)
        : _app(app)
        , _server(server)
    {
        _elenco.imposta(app.stato().libreria()->brani);
    }

    ElencoBrani *elenco() { return &_elenco; }

    // A list of made-up tracks for the pictures: covers, none, a 404, a long title.
    Q_INVOKABLE ElencoBrani *elencoFinto(bool conCopertine)
    {
        auto *elenco = new ElencoBrani(this);
        const QList<BranoRef> veri = _app.stato().libreria()->brani;
        QList<BranoRef> brani;
        const QString copertina = [&] {
            for (const BranoRef &b : veri)
                if (b->copertina)
                    return *b->copertina;
            return QString();
        }();
        for (int i = 0; i < 6; ++i) {
            auto b = std::make_shared<Brano>(*veri.at(i % veri.size()));
            b->posizione = i + 1;
            if (i == 1)
                b->titolo = QString(u"Un titolo lunghissimo che non finisce mai "_s).repeated(8).left(300);
            if (i == 2)
                b->copertina.reset();
            if (i == 3)
                b->copertina = _server.url() + u"/api/library/cover/"_s + QString(40, u'0');
            if (i == 4 && conCopertine)
                b->copertina = copertina;
            brani << b;
        }
        elenco->imposta(brani);
        return elenco;
    }

    // The first three tracks, then the first again: one track twice in a list,
    // as a playlist may hold it.
    Q_INVOKABLE ElencoBrani *elencoDoppio()
    {
        auto *elenco = new ElencoBrani(this);
        const QList<BranoRef> &veri = _app.stato().libreria()->brani;
        elenco->imposta({veri.at(0), veri.at(1), veri.at(2), veri.at(0)});
        return elenco;
    }

    Q_INVOKABLE QString copertina() const
    {
        for (const BranoRef &b : _app.stato().libreria()->brani)
            if (b->copertina)
                return *b->copertina;
        return {};
    }
    Q_INVOKABLE QString copertinaMancante() const
    {
        return _server.url() + u"/api/library/cover/"_s + QString(40, u'0');
    }
    Q_INVOKABLE QStringList idCoda() const { return idDi(_app.lettore().coda()); }
    Q_INVOKABLE int mieiInAttesa() const { return _app.lettore().mieiInAttesa(); }
    Q_INVOKABLE void svuotaLettore()
    {
        prova::aspetta(_app.lettore().svuota());
        _app.lettore().impostaTimer(std::nullopt);
    }
    Q_INVOKABLE bool attendiSuono()
    {
        return prova::aspettaFinche([this] { return _app.lettore().staSuonando(); }, std::chrono::seconds(10));
    }
    Q_INVOKABLE bool radioAccesa() const { return _app.radio().accesa(); }
    Q_INVOKABLE QString clipboard() const { return QGuiApplication::clipboard()->text(); }
    Q_INVOKABLE bool inArrivoOScaricato(const QString &id) const
    {
        return _app.archivio().inFila(id) || _app.archivio().scaricato(id);
    }
    Q_INVOKABLE bool scaricato(const QString &id) const { return _app.archivio().scaricato(id); }
    Q_INVOKABLE bool attendiScaricato(const QString &id)
    {
        return prova::aspettaFinche([&] { return _app.archivio().scaricato(id); }, std::chrono::seconds(20));
    }
    Q_INVOKABLE bool preferitoSulServer(const QString &id)
    {
        return prova::aspetta(_app.stato().api()->preferiti()).contains(id);
    }
    // The ids of the server's playlist with this title; null when there is none.
    Q_INVOKABLE QVariant playlistSulServer(const QString &titolo)
    {
        for (const Playlist &p : prova::aspetta(_app.stato().api()->playlist()))
            if (p.titolo == titolo)
                return p.brani;
        return {};
    }
    Q_INVOKABLE int playlistNelloStato() const { return int(_app.stato().elencoPlaylist().size()); }
    Q_INVOKABLE QString idPlaylist(const QString &titolo) const
    {
        for (const PlaylistRef &p : _app.stato().elencoPlaylist())
            if (p->titolo == titolo)
                return p->id;
        return {};
    }
    Q_INVOKABLE void creaPlaylistDirettamente(const QString &titolo)
    {
        prova::aspetta(_app.stato().creaPlaylist(titolo));
    }
    Q_INVOKABLE void inLinea(bool valore) { _app.inLinea().imposta(valore); }
    Q_INVOKABLE void guasto(const QVariantMap &g) { _server.guasto(QJsonObject::fromVariantMap(g)); }
    Q_INVOKABLE void togliGuasti() { _server.togliGuasti(); }
    Q_INVOKABLE static QString cartellaFoto() { return qEnvironmentVariable("ONDALIA_FOTO"); }

private:
    Applicazione &_app;
    prova::ServerDiProva &_server;
    ElencoBrani _elenco;
};

class Preparazione : public PreparazioneVista
{
    std::unique_ptr<QObject> creaBanco(Applicazione &app, prova::ServerDiProva &server) override
    {
        return std::make_unique<Banco>(app, server);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(brani, Preparazione)

#include "main_brani.moc"
