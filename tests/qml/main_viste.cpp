#include "aiuto_ascolto.h"
#include "applicazione.h"
#include "motore_qml.h"
#include "segreti/archivio_ripiego.h"

#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

#include <memory>

using namespace Qt::StringLiterals;

// What view tests set up from QML: a library with playlists in the state
// store, notices, the online flag.
class AiutoViste : public QObject
{
    Q_OBJECT
public:
    explicit AiutoViste(Applicazione &app)
        : _app(app)
    {
    }

    Q_INVOKABLE void avviso(const QString &testo) { _app.stato().mostraAvviso(testo); }
    Q_INVOKABLE void avvisoLettore(const QString &testo) { _app.lettore().impostaAvviso(testo); }
    Q_INVOKABLE void inLinea(bool valore) { _app.inLinea().imposta(valore); }
    // Where the screenshot run (tests/viste_foto) writes its pictures.
    Q_INVOKABLE static QString cartellaFoto() { return qEnvironmentVariable("ONDALIA_FOTO"); }

    // `brani` tracks "Brano 1"… by "Artista", the last `locali` of them files
    // of this machine, and one playlist per title, each with the first track
    // (an empty title list: no playlists).
    Q_INVOKABLE void libreria(int brani, const QStringList &playlist, int locali = 0)
    {
        QList<BranoRef> elenco;
        for (int i = 1; i <= brani; ++i) {
            auto b = std::make_shared<Brano>();
            b->id = QString::number(i);
            b->titolo = u"Brano %1"_s.arg(i);
            b->artista = u"Artista"_s;
            b->nomeAlbum = u"Album"_s;
            b->durataSecondi = 180;
            if (i > brani - locali)
                b->percorso = u"/musica/Brano %1.flac"_s.arg(i);
            elenco << b;
        }
        QList<PlaylistRef> liste;
        for (qsizetype i = 0; i < playlist.size(); ++i) {
            auto p = std::make_shared<Playlist>();
            p->id = u"p%1"_s.arg(i);
            p->titolo = playlist.at(i);
            if (!elenco.isEmpty())
                p->brani << elenco.first()->id;
            liste << p;
        }
        _app.stato().imposta(nullptr, Libreria::daServer(elenco, {}, {}), {}, liste);
    }

private:
    Applicazione &_app;
};

// Nothing leaves the machine: lyrics not seeded by a test are asked of a
// closed port.
Configurazione configurazione()
{
    Configurazione c = Configurazione::predefinita();
    c.baseTesti = u"http://127.0.0.1:9"_s;
    return c;
}

// The program's services behind the views, as the composition root makes
// them, on throw-away folders and with no engine. Made once the application
// exists: some of them watch its events.
class Preparazione : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir _dir;
    std::unique_ptr<QNetworkAccessManager> _http;
    std::unique_ptr<Applicazione> _app;
    std::unique_ptr<AiutoViste> _aiuto;
    std::unique_ptr<AiutoAscolto> _aiutoAscolto;

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        if (!_app) {
            _http = std::make_unique<QNetworkAccessManager>();
            _app = std::make_unique<Applicazione>(
                std::make_unique<ArchivioRipiego>(_dir.filePath(u"impostazioni.json"_s),
                                                  ArchivioRipiego::chiaviSegreteDelProgramma()),
                _dir.filePath(u"dati"_s), configurazione(), *_http, QProcessEnvironment(), nullptr,
                [] { return std::unique_ptr<Motore>(); });
            _app->registraQml();
            _aiuto = std::make_unique<AiutoViste>(*_app);
            _aiutoAscolto = std::make_unique<AiutoAscolto>(*_app, _dir.filePath(u"dati"_s));
        }
        preparaMotoreQml(*engine);
        engine->rootContext()->setContextProperty(u"Aiuto"_s, _aiuto.get());
        engine->rootContext()->setContextProperty(u"AiutoAscolto"_s, _aiutoAscolto.get());
    }
};

QUICK_TEST_MAIN_WITH_SETUP(viste, Preparazione)

#include "main_viste.moc"
