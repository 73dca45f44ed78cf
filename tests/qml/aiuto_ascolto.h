#pragma once

// What the now-playing view tests set up from QML: a queue on the player
// (the simulated engine plays track ids), its engine playlist, and mirror
// mode towards a made-up device that records the commands it gets.
#include "applicazione.h"
#include "player/uscita_remota.h"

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
    explicit AiutoAscolto(Applicazione &app)
        : _app(app)
    {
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
    Q_INVOKABLE void ferma() { QCoro::connect(_app.lettore().svuota(), this, [] {}); }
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
    UscitaDiProva _uscita;
};
