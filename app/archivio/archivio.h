#pragma once

#include "archivio/cache_libreria.h"
#include "archivio/scaricamento.h"
#include "sample/brano.h"

#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class Api;
class InLinea;
class QNetworkAccessManager;

// Copies of server tracks kept on disk for listening without a network, one
// download at a time; the index "indice.json" of what is there; and the
// library cache. Everything runs on the GUI thread.
class Archivio : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int numero READ numero NOTIFY cambiato)
    Q_PROPERTY(qint64 byte READ byte NOTIFY cambiato)
    Q_PROPERTY(int inArrivo READ inArrivo NOTIFY cambiato)

public:
    static constexpr int maxFallimenti = 3;
    static constexpr qsizetype finestra = 10;

    // `cartellaDati`: the app data folder; the downloads go to its "offline".
    Archivio(QString cartellaDati, InLinea &inLinea, QNetworkAccessManager &http, TempiScaricamento tempi = {},
             QObject *parent = nullptr);

    void apri(); // once: the folder and the index; later calls do nothing
    void impostaApi(std::shared_ptr<const Api> api); // none at sign-out: the worker stops after its download

    // Hooks set by the composition root.
    std::function<std::optional<int>()> qualita = [] { return std::optional<int>(); };
    std::function<bool()> finestraAttiva = [] { return false; };
    std::function<void(const BranoRef &corrente)> radioSuBrano;

    void scarica(const QList<BranoRef> &brani, bool subito = false);
    bool inFila(const QString &id) const;
    bool scaricato(const QString &id) const { return _indice.contains(id); }
    std::optional<QString> file(const QString &id) const;
    void rimuovi(const QList<BranoRef> &brani);
    void svuota();

    QSet<QString> ids() const;
    QSet<QString> idsInFila() const; // queued, and the one arriving
    int numero() const { return int(_indice.size()); }
    qint64 byte() const;
    int inArrivo() const { return int(_coda.size()) + (_corrente ? 1 : 0); } // queued, plus the one arriving

    // Playable right now: a local file, or online, or downloaded.
    bool riproducibile(const Brano &brano) const;

    // Keeps the tracks after the current one downloaded; `rimanenti` starts
    // at the current track.
    void finestraOffline(const QList<BranoRef> &rimanenti);
    void suCambioBrano(const QList<BranoRef> &rimanenti); // the player's track-change hook

    // Written on a thread of its own, one save after the other; true when
    // the file now holds `dati`.
    QCoro::Task<bool> salvaLibreria(DatiLibreria dati);
    std::optional<DatiLibreria> leggiLibreria() const;
    bool esisteLibreria() const;

    QString cartella() const { return _cartella.value_or(QString()); }

signals:
    void cambiato();
    void avviso(const QString &testo); // downloads stopped, and why

private:
    enum class Esito { fatto, fallito, disco };

    QCoro::Task<> _lavoratore();
    QCoro::Task<Esito> _scarica(BranoRef brano);
    bool _salvaIndice();
    QString _nellaCartella(const QString &nome) const;
    void _fermaPerDisco(int errore);
    void _avvisa(const QString &testo);

    QString _cartellaDati;
    InLinea &_inLinea;
    QNetworkAccessManager &_http;
    TempiScaricamento _tempi;

    std::optional<QString> _cartella;
    QJsonObject _indice; // track id -> {"file", "byte", "quando", …}
    QList<BranoRef> _coda;
    std::shared_ptr<const Api> _api;
    std::optional<QString> _corrente;
    int _fallimenti = 0;
    bool _lavora = false;
    QString _ultimoAvviso;
    QThreadPool _scrittoreCache; // one thread: saves never overlap
};
