// The list, album and artist pages against the real program behind them:
// the player on libmpv's null output, the state store signed in to
// ondalia-server (with its fault switchboard), the offline archive. The
// server's library adds an artist of ten tracks to the usual four. With
// ONDALIA_FOTO set to a folder, the screenshot cases write their pictures
// there (run them under Xvfb).
#include "applicazione.h"
#include "viste/album_qml.h"
#include "viste/libreria_qml.h"

#include "attese.h"
#include "libreria_di_prova.h"
#include "preparazione_vista.h"
#include "server_di_prova.h"

#include <QDir>
#include <QProcess>
#include <QtQuickTest/quicktest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

bool tono(const QString &file, const QString &titolo, const QString &album, int traccia, const QString &genere,
          const QString &anno)
{
    QStringList argomenti{u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                          u"sine=frequency=%1:duration=1"_s.arg(220 + 40 * traccia)};
    // MP3s carry a cover: an artist with no picture at all is not listed.
    if (file.endsWith(u".mp3"))
        argomenti << u"-f"_s << u"lavfi"_s << u"-i"_s << u"color=c=0x%1:s=64x64:d=1"_s.arg(0x3060a0 + 0x202000 * traccia, 6, 16, QChar(u'0'))
                  << u"-frames:v"_s << u"1"_s << u"-map"_s << u"0:a"_s << u"-map"_s << u"1:v"_s << u"-c:v"_s
                  << u"mjpeg"_s << u"-disposition:v"_s << u"attached_pic"_s << u"-id3v2_version"_s << u"3"_s;
    argomenti << u"-metadata"_s << u"title="_s + titolo << u"-metadata"_s << u"artist=Dieci"_s << u"-metadata"_s
              << u"album="_s + album << u"-metadata"_s << u"track="_s + QString::number(traccia);
    if (!genere.isEmpty())
        argomenti << u"-metadata"_s << u"genre="_s + genere;
    if (!anno.isEmpty())
        argomenti << u"-metadata"_s << u"date="_s + anno;
    argomenti << file;
    return QProcess::execute(u"ffmpeg"_s, argomenti) == 0;
}

// The usual four tracks, and "Dieci": "Grande" (7 FLAC tracks, rock, 2020)
// then "Piccolo" (3 MP3 tracks, no genre, no year).
QString musica(const QString &cartella)
{
    const QDir d(cartella);
    bool ok = prova::copiaCartella(prova::libreriaDiProva(), cartella) && d.mkpath(u"Dieci"_s);
    for (int i = 1; i <= 10 && ok; ++i) {
        const bool grande = i <= 7;
        const QString titolo = u"Dieci %1"_s.arg(i, 2, 10, QChar(u'0'));
        ok = tono(d.filePath(u"Dieci/%1.%2"_s.arg(titolo, grande ? u"flac"_s : u"mp3"_s)), titolo,
                  grande ? u"Grande"_s : u"Piccolo"_s, grande ? i : i - 7, grande ? u"Rock"_s : QString(),
                  grande ? u"2020"_s : QString());
    }
    if (!ok)
        qFatal("ffmpeg non ha creato la musica di prova");
    return cartella;
}

} // namespace

// What the QML cases ask of the world around the views.
class Banco : public QObject
{
    Q_OBJECT

public:
    Banco(Applicazione &app, prova::ServerDiProva &server)
        : _app(app)
        , _server(server)
    {
    }

    Q_INVOKABLE AlbumQml album(const QString &titolo) const
    {
        for (const AlbumRef &a : _app.stato().libreria()->elencoAlbum)
            if (a->titolo == titolo)
                return AlbumQml(a);
        return {};
    }
    Q_INVOKABLE AlbumQml albumDelBrano(const QString &titolo) const
    {
        for (const BranoRef &b : _app.stato().libreria()->brani)
            if (b->titolo == titolo)
                return AlbumQml(b->album());
        return {};
    }
    Q_INVOKABLE static QVariantList albumDi(const LibreriaQml &libreria)
    {
        QVariantList r;
        for (const AlbumRef &a : libreria.ref()->elencoAlbum)
            r << QVariant::fromValue(AlbumQml(a));
        return r;
    }
    Q_INVOKABLE QStringList idCoda() const { return idDi(_app.lettore().coda()); }
    Q_INVOKABLE QStringList titoliCoda() const
    {
        QStringList r;
        for (const BranoRef &b : _app.lettore().coda())
            r << b->titolo;
        return r;
    }
    Q_INVOKABLE void svuotaLettore() { prova::aspetta(_app.lettore().svuota()); }
    Q_INVOKABLE void inLinea(bool valore) { _app.inLinea().imposta(valore); }
    Q_INVOKABLE void guasto(const QVariantMap &g) { _server.guasto(QJsonObject::fromVariantMap(g)); }
    Q_INVOKABLE void togliGuasti() { _server.togliGuasti(); }

    // A playlist made on the server with these tracks (by title); its id.
    Q_INVOKABLE QString creaPlaylist(const QString &titolo, const QStringList &titoli)
    {
        const PlaylistRef p = prova::aspetta(_app.stato().creaPlaylist(titolo));
        if (!p)
            return {};
        for (const QString &t : titoli)
            for (const BranoRef &b : _app.stato().libreria()->brani)
                if (b->titolo == t)
                    prova::aspetta(_app.stato().aggiungi(p, b));
        return p->id;
    }
    Q_INVOKABLE bool playlistNelloStato(const QString &id) const
    {
        for (const PlaylistRef &p : _app.stato().elencoPlaylist())
            if (p->id == id)
                return true;
        return false;
    }
    Q_INVOKABLE QVariant titoloSulServer(const QString &id)
    {
        for (const Playlist &p : prova::aspetta(_app.stato().api()->playlist()))
            if (p.id == id)
                return p.titolo;
        return {};
    }
    // Favourites exactly these tracks (by title), in this order.
    Q_INVOKABLE void preferiti(const QStringList &titoli)
    {
        for (const BranoRef &b : _app.stato().braniPreferiti())
            prova::aspetta(_app.stato().cambiaPreferito(b));
        for (const QString &t : titoli)
            for (const BranoRef &b : _app.stato().libreria()->brani)
                if (b->titolo == t)
                    prova::aspetta(_app.stato().cambiaPreferito(b));
    }
    Q_INVOKABLE void scarica(const QStringList &titoli)
    {
        QList<BranoRef> brani;
        for (const BranoRef &b : _app.stato().libreria()->brani)
            if (titoli.contains(b->titolo))
                brani << b;
        _app.archivio().scarica(brani);
    }
    Q_INVOKABLE bool attendiScaricati(int numero)
    {
        return prova::aspettaFinche([&] { return _app.archivio().numero() >= numero && _app.archivio().inArrivo() == 0; },
                                    std::chrono::seconds(20));
    }
    Q_INVOKABLE void togliScaricati() { _app.archivio().svuota(); }

    // A library of made-up tracks that strain the layout: 300-character
    // names, right-to-left and combining text, covers that fail.
    Q_INVOKABLE LibreriaQml libreriaStrana() const
    {
        const QList<BranoRef> veri = _app.stato().libreria()->brani;
        const QString lungo = u"Un titolo lunghissimo che non finisce mai "_s.repeated(8).left(300);
        const QString nomi[] = {lungo, u"أغنية الليل الطويل"_s, u"Z̷̢a̸l̵g̶o̴ e̵ ç̃ò̈m̆b̊i̋n̈a̧n̨t̂ì"_s, u"Breve"_s};
        QList<BranoRef> brani;
        for (int i = 0; i < 12; ++i) {
            auto b = std::make_shared<Brano>(*veri.at(i % veri.size()));
            b->id = u"strano-%1"_s.arg(i);
            b->titolo = nomi[i % 4];
            b->artista = i % 3 == 0 ? lungo : i % 3 == 1 ? u"فنان مجهول"_s : u"Artista Strano"_s;
            b->nomeAlbum = i < 6 ? nomi[0] : nomi[1];
            b->artistaAlbum = b->artista;
            b->copertina = _server.url() + u"/api/library/cover/"_s + QString(40, u'0');
            b->genere = u"Rock"_s;
            b->anno = i < 6 ? QString() : u"1999"_s;
            brani << b;
        }
        return LibreriaQml(Libreria::daServer(brani, {}, {}));
    }
    Q_INVOKABLE static QString cartellaFoto() { return qEnvironmentVariable("ONDALIA_FOTO"); }

private:
    Applicazione &_app;
    prova::ServerDiProva &_server;
};

class Preparazione : public PreparazioneVista
{
    prova::ServerDiProva::Opzioni opzioniServer() override
    {
        prova::ServerDiProva::Opzioni opzioni;
        opzioni.musica = musica(_musica.path());
        return opzioni;
    }
    std::unique_ptr<QObject> creaBanco(Applicazione &app, prova::ServerDiProva &server) override
    {
        return std::make_unique<Banco>(app, server);
    }

    QTemporaryDir _musica;
};

QUICK_TEST_MAIN_WITH_SETUP(elenchi, Preparazione)

#include "main_elenchi.moc"
