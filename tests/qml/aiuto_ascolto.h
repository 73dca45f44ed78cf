#pragma once

// What the now-playing view tests set up from QML: a queue on the player
// (the simulated engine plays track ids), its engine playlist, and mirror
// mode towards a made-up device that records the commands it gets.
#include "applicazione.h"
#include "perf/misura.h"
#include "player/uscita_remota.h"
#include "testi/cache_testi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

class UscitaDiProva : public UscitaRemota
{
public:
    QString nomeUscita() const override { return QStringLiteral("Salotto"); }
    void comanda(const QString &azione, const QJsonValue &valore) override
    {
        comandi << azione + (valore.isNull() ? QString() : QLatin1Char(' ') + QString::number(valore.toInteger()));
    }
    QStringList comandi;
};

class AiutoAscolto : public QObject
{
    Q_OBJECT
public:
    AiutoAscolto(Applicazione &app, QString cartellaDati)
        : _app(app)
        , _cartellaDati(std::move(cartellaDati))
    {
    }

    // Lyrics for track `id` as if the service had answered them once: the
    // `righe` as synced lines a few seconds apart (none: nothing found).
    Q_INVOKABLE void testo(const QString &id, const QStringList &righe, int passoSecondi = 4)
    {
        QString lrc;
        for (int i = 0; i < righe.size(); ++i) {
            const int s = i * passoSecondi;
            lrc += QStringLiteral("[%1:%2.00]%3\n").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0')).arg(righe[i]);
        }
        cacheTesti::Voce voce{QDateTime::currentMSecsSinceEpoch(), {}};
        if (!righe.isEmpty())
            voce.risposta.synced = lrc;
        const QString cartella = QDir(_cartellaDati).filePath(QStringLiteral("testi"));
        QDir().mkpath(cartella);
        QFile file(cacheTesti::file(cartella, id));
        if (file.open(QIODevice::WriteOnly))
            file.write(cacheTesti::codifica(voce));
    }
    // Frame timing of the item's window into `file`, every second.
    Q_INVOKABLE void misura(QQuickItem *elemento, const QString &file)
    {
        QProcessEnvironment ambiente;
        ambiente.insert(QStringLiteral("ONDALIA_PERF"), file);
        ambiente.insert(QStringLiteral("ONDALIA_PERF_MS"), QStringLiteral("1000"));
        if (elemento && elemento->window())
            avviaMisura(*elemento->window(), ambiente);
    }
    // A library of `n` tracks; track 1 has a 300-character title, none has a cover.
    Q_INVOKABLE void libreriaEstrema(int n)
    {
        QList<BranoRef> elenco;
        for (int i = 1; i <= n; ++i) {
            auto b = std::make_shared<Brano>();
            b->id = QString::number(i);
            b->titolo = i == 1 ? QString(300, QLatin1Char('W')) : QStringLiteral("Brano %1").arg(i);
            b->artista = QStringLiteral("Artista");
            b->nomeAlbum = QStringLiteral("Album %1").arg(i % 50);
            b->durataSecondi = i == 2 ? 6000 : 180; // room for 5000 lines of lyrics
            elenco << b;
        }
        _app.stato().imposta(nullptr, Libreria::daServer(elenco, {}, {}), {}, {});
    }

    // The library's first `n` tracks, from the `da`-th.
    Q_INVOKABLE void riproduci(int n, int da = 0)
    {
        const auto libreria = _app.stato().libreria();
        QList<BranoRef> brani;
        for (const BranoRef &b : libreria->brani)
            if (brani.size() < n)
                brani << b;
        _app.lettore().riproduci(brani, da);
    }
    // Empties the queue; `fermato` tells when it is done.
    Q_INVOKABLE void ferma()
    {
        _fermato = false;
        QCoro::connect(_app.lettore().svuota(), this, [this] { _fermato = true; });
    }
    Q_INVOKABLE bool fermato() const { return _fermato; }
    Q_INVOKABLE QStringList idCoda() const { return idDi(_app.lettore().coda()); }
    Q_INVOKABLE QStringList playlistMotore() const { return _app.lettore().motore()->playlist(); }
    Q_INVOKABLE QVariantList segni() const
    {
        QVariantList r;
        for (bool s : _app.lettore().segni())
            r << s;
        return r;
    }
    Q_INVOKABLE void segna(int i, bool mio) { _app.lettore().spostaNellaCoda(i, i, mio); }

    // Mirror a device playing the library's tracks `ids` at `indice`.
    Q_INVOKABLE void specchio(const QStringList &ids, int indice)
    {
        _app.lettore().diventaSpecchio(&_uscita);
        QJsonObject stato{{QStringLiteral("queue"), QJsonArray::fromStringList(ids)},
                          {QStringLiteral("index"), indice},
                          {QStringLiteral("isPlaying"), true},
                          {QStringLiteral("position"), 12.0}};
        _app.lettore().mostraRemoto(stato, [this](const QString &id) { return _app.stato().brano(id); });
    }
    Q_INVOKABLE void smettiSpecchio() { _app.lettore().smettiSpecchio(); }
    Q_INVOKABLE QStringList comandi() const { return _uscita.comandi; }

private:
    Applicazione &_app;
    QString _cartellaDati;
    UscitaDiProva _uscita;
    bool _fermato = true;
};
