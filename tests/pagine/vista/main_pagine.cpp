// The home, grid, library and radio pages against the real program behind
// them: the player on libmpv's null output, the state store signed in to
// ondalia-server. With ONDALIA_FOTO set to a folder the screenshot cases
// write their pictures there (run them under Xvfb).
#include "applicazione.h"
#include "radio/mix.h"
#include "viste/album_qml.h"
#include "viste/libreria_qml.h"

#include "attese.h"
#include "file_audio_di_prova.h"
#include "preparazione_vista.h"
#include "server_di_prova.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

// What the QML cases ask of the world around the pages.
class Banco : public QObject
{
    Q_OBJECT

public:
    Banco(Applicazione &app, prova::ServerDiProva &server)
        : _app(app)
        , _server(server)
    {
    }

    Q_INVOKABLE LibreriaQml libreriaVuota() const { return LibreriaQml(Libreria::daServer({}, {}, {})); }

    // Bad input: names of 300 characters, right-to-left and combining
    // characters, a cover the server does not have and one with none.
    Q_INVOKABLE LibreriaQml libreriaStrana() const
    {
        const QString lungo = QString(u"Un nome lunghissimo che non finisce mai "_s).repeated(8).left(300);
        const QString copertinaMancante = _server.url() + u"/api/library/cover/"_s + QString(40, u'0');
        const struct
        {
            QString titolo, artista, album;
            std::optional<QString> copertina;
        } righe[] = {
            {lungo, lungo, lungo, copertinaMancante},
            {u"שלום עולם"_s, u"זמרת"_s, u"אלבום ארוך מאוד עם שם בעברית"_s, std::nullopt},
            {u"Cafe\u0301 e\u0301te\u0301 Z\u0335\u0321a\u0337l\u0336g\u0334o\u0338"_s, u"A\u0308rtista"_s, u"Albu\u0301m"_s, std::nullopt},
            {u"مرحبا بالعالم"_s, u"فنان"_s, u"ألبوم"_s, copertinaMancante},
        };
        QList<BranoRef> brani;
        int n = 0;
        for (const auto &r : righe) {
            for (int i = 0; i < 2; ++i) {
                auto b = std::make_shared<Brano>();
                b->id = u"strano-%1"_s.arg(++n);
                b->titolo = r.titolo;
                b->artista = r.artista;
                b->artistaAlbum = r.artista;
                b->nomeAlbum = r.album;
                b->copertina = r.copertina;
                b->genere = i ? u"Rock"_s : u"Pop"_s;
                b->aggiunto = 1700000000 + n;
                b->durataSecondi = 200;
                brani << b;
            }
        }
        QJsonArray recenti;
        for (const BranoRef &b : brani)
            recenti.append(QJsonObject{{u"id"_s, b->id}});
        return LibreriaQml(Libreria::daServer(brani, QJsonObject{{u"recent"_s, recenti}}, {}));
    }

    // `n` one-track albums, "Album 0000" on: enough rows to recycle.
    Q_INVOKABLE static LibreriaQml libreriaDiAlbum(int n)
    {
        QList<BranoRef> brani;
        for (int i = 0; i < n; ++i) {
            auto b = std::make_shared<Brano>();
            b->id = u"album-%1"_s.arg(i);
            b->titolo = b->nomeAlbum = u"Album %1"_s.arg(i, 4, 10, QChar(u'0'));
            b->artista = b->artistaAlbum = u"Artista %1"_s.arg(i);
            b->durataSecondi = 200;
            brani << b;
        }
        return LibreriaQml(Libreria::daServer(brani, {}, {}));
    }

    // The server's tracks again, by one artist in one genre, the first added
    // today: "Per te" suggests the others.
    Q_INVOKABLE LibreriaQml libreriaPerTe() const
    {
        QList<BranoRef> brani;
        for (const BranoRef &b : _app.stato().libreria()->brani) {
            auto copia = std::make_shared<Brano>(*b);
            copia->artista = u"Stessa Artista"_s;
            copia->artistaAlbum = u"Stessa Artista"_s;
            copia->genere = u"Rock"_s;
            copia->anno = u"2020"_s;
            copia->aggiunto = brani.isEmpty() ? QDateTime::currentSecsSinceEpoch() : 1000;
            brani << copia;
        }
        return LibreriaQml(Libreria::daServer(brani, {}, {}));
    }

    // The server's tracks again, every one of them listened to lately, in
    // library order.
    Q_INVOKABLE LibreriaQml libreriaAscoltata() const
    {
        QList<BranoRef> brani;
        QJsonArray recenti;
        for (const BranoRef &b : _app.stato().libreria()->brani) {
            brani << std::make_shared<Brano>(*b);
            recenti.append(QJsonObject{{u"id"_s, b->id}});
        }
        return LibreriaQml(Libreria::daServer(brani, QJsonObject{{u"recent"_s, recenti}}, {}));
    }

    Q_INVOKABLE QStringList idCoda() const { return idDi(_app.lettore().coda()); }
    Q_INVOKABLE QString idCorrente() const
    {
        const BranoRef b = _app.lettore().corrente();
        return b ? b->id : QString();
    }
    Q_INVOKABLE void svuotaLettore() { prova::aspetta(_app.lettore().svuota()); }
    Q_INVOKABLE bool radioAccesa() const { return _app.radio().accesa(); }
    Q_INVOKABLE void inLinea(bool valore) { _app.inLinea().imposta(valore); }
    // Downloads the store library's track `id` (or takes the download away)
    // and waits until the archive says so.
    Q_INVOKABLE bool scarica(const QString &id, bool si)
    {
        const BranoRef b = _app.stato().brano(id);
        if (!b)
            return false;
        if (si)
            _app.archivio().scarica({b}, true);
        else
            _app.archivio().rimuovi({b});
        return prova::aspettaFinche([&] { return _app.archivio().scaricato(id) == si; }, std::chrono::seconds(20));
    }
    Q_INVOKABLE int playlistNelloStato() const { return int(_app.stato().elencoPlaylist().size()); }
    // The store's own playlists only (none reaches the server), `n` of them,
    // each with the library's first track.
    Q_INVOKABLE void playlistLocali(int n)
    {
        Stato &s = _app.stato();
        QList<PlaylistRef> liste;
        for (int i = 0; i < n; ++i) {
            auto p = std::make_shared<Playlist>();
            p->id = u"locale-%1"_s.arg(i);
            p->titolo = u"Playlist %1"_s.arg(i);
            p->brani << s.libreria()->brani.first()->id;
            liste << p;
        }
        _playlistPrima = s.elencoPlaylist();
        s.imposta(s.api(), s.libreria(), s.idPreferiti(), liste);
    }
    Q_INVOKABLE void ripristinaPlaylist()
    {
        Stato &s = _app.stato();
        s.imposta(s.api(), s.libreria(), s.idPreferiti(), _playlistPrima);
    }
    // Files of this machine: two albums of three tracks, one "Rock" and one
    // "Pop", each with its own embedded cover, in a folder of their own.
    // `false` gives the local files their default folder back (empty here).
    Q_INVOKABLE void fileLocali(bool con)
    {
        if (con && !_cartellaLocale) {
            _cartellaLocale = std::make_unique<QTemporaryDir>();
            const struct
            {
                QString genere;
                QColor colore;
            } album[] = {{u"Rock"_s, QColor(0xd0, 0x5a, 0x3c)}, {u"Pop"_s, QColor(0x3c, 0x8c, 0xd0)}};
            for (const auto &a : album) {
                QImage figura(64, 64, QImage::Format_RGB32);
                figura.fill(a.colore);
                QBuffer jpeg;
                jpeg.open(QIODevice::WriteOnly);
                figura.save(&jpeg, "JPEG");
                for (int n = 1; n <= 3; ++n) {
                    prova::TagDiProva tag;
                    tag.titolo = u"%1 locale %2"_s.arg(a.genere).arg(n);
                    tag.artista = u"Gruppo del disco"_s;
                    tag.album = u"Disco "_s + a.genere;
                    tag.generi = {a.genere};
                    tag.traccia = n;
                    tag.copertina = jpeg.data();
                    if (!prova::creaFileAudio(_cartellaLocale->filePath(tag.album + u"/%1.mp3"_s.arg(n)), tag))
                        qFatal("file locale non creato");
                }
            }
        }
        ImpostazioniLocali impostazioni;
        if (con)
            impostazioni.cartelle = {_cartellaLocale->path()};
        _app.locali().imposta(impostazioni);
    }
    // Reads the local folders again and waits until the store's library
    // holds what was found.
    Q_INVOKABLE void rileggiLocali()
    {
        prova::aspetta(_app.locali().scansiona());
        prova::aspettaFinche([&] { return braniLocali() == _app.locali().numeroBrani(); }, std::chrono::seconds(10));
    }
    Q_INVOKABLE int braniLocali() const { return int(_app.stato().libreria()->locali().size()); }
    Q_INVOKABLE bool inLettura() const { return _app.locali().scansione(); }

    // Shuffling turns the order round, so a shuffled queue can be told.
    Q_INVOKABLE void mescolaAlContrario()
    {
        _app.lettore().mescola = [](QList<int> &ordine) { std::reverse(ordine.begin(), ordine.end()); };
    }
    Q_INVOKABLE static QStringList idAlbum(const AlbumQml &album)
    {
        QStringList ids;
        if (album.ref())
            for (const BranoRef &b : album.ref()->brani)
                ids.append(b->id);
        return ids;
    }
    // The store library's tracks of a genre family, in library order.
    Q_INVOKABLE QStringList idFamiglia(const QString &chiave) const
    {
        return idDi(braniDellaFamiglia(IndiceRadio::di(*_app.stato().libreria()), chiave));
    }

    Q_INVOKABLE static QString cartellaFoto() { return qEnvironmentVariable("ONDALIA_FOTO"); }

    // Plays of the first track: `oggi` today, then one on each of `giorni`
    // days before.
    Q_INVOKABLE void semina(int oggi, int giorni)
    {
        const QString id = _app.stato().libreria()->brani.first()->id;
        const QDateTime mezzogiorno(QDate::currentDate(), QTime(12, 0));
        QJsonArray ascolti;
        for (int i = 0; i < oggi; ++i)
            ascolti.append(QJsonObject{{u"trackId"_s, id}, {u"at"_s, mezzogiorno.addSecs(-60 * i).toMSecsSinceEpoch()}});
        for (int g = 1; g <= giorni; ++g)
            ascolti.append(QJsonObject{{u"trackId"_s, id}, {u"at"_s, mezzogiorno.addDays(-g).toMSecsSinceEpoch()}});
        _server.ascolti(ascolti);
    }

private:
    Applicazione &_app;
    prova::ServerDiProva &_server;
    QList<PlaylistRef> _playlistPrima;
    std::unique_ptr<QTemporaryDir> _cartellaLocale;
};

class Preparazione : public PreparazioneVista
{
    std::unique_ptr<QObject> creaBanco(Applicazione &app, prova::ServerDiProva &server) override
    {
        return std::make_unique<Banco>(app, server);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(pagine, Preparazione)

#include "main_pagine.moc"
