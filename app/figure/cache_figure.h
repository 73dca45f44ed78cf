#pragma once

#include "figure/decodifica_figura.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QList>
#include <QSet>
#include <QThreadPool>

#include <QCoro/QCoroTask>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Api;
class TurnoRete;
class VoloFigura;
class QNetworkAccessManager;

struct TempiFigure
{
    std::chrono::milliseconds rete{20000}; // a whole answer
};

// The program's one picture cache. A source is "" (none), an address
// beginning with "http" (fetched through the program's HTTP client and kept
// on disk), "assets/…" (the program's own files) or a path on this machine.
// Pictures are decoded at the size they are shown, on a thread of their own,
// and the last ones made are kept in memory.
class CacheFigure : public QObject
{
    Q_OBJECT

public:
    // `cartella`: the disk cache's folder. `api`: the session's client, whose
    // token goes to our own music server and to no other host.
    CacheFigure(QString cartella, QNetworkAccessManager &http, std::function<std::shared_ptr<const Api>()> api,
                TempiFigure tempi = {}, QObject *parent = nullptr);
    ~CacheFigure() override;

    // Set by whoever asked once the picture is no longer wanted (a row
    // scrolled away): what has not started yet is not done.
    using Annullata = std::shared_ptr<const std::atomic_bool>;

    // A null image when there is no picture (the view shows the
    // placeholder) or when the request was withdrawn.
    QCoro::Task<QImage> figura(QString sorgente, FormaFigura forma, Annullata annullata = {});

    // The image address of a picture for the views' image provider.
    static QString indirizzo(const QString &sorgente, const FormaFigura &forma);
    // The same for a view: `larghezza` × `altezza` pixels, corners `raggio`.
    Q_INVOKABLE static QString indirizzo(const QString &sorgente, int larghezza, int altezza, double raggio,
                                         bool continuo, bool segnaposto = true)
    {
        return indirizzo(sorgente, FormaFigura{larghezza, altezza, raggio, continuo, segnaposto});
    }
    static std::optional<std::pair<QString, FormaFigura>> daIndirizzo(const QString &id);

    QString fileInCache(const QString &url) const;
    int richiesteRete() const { return _richiesteRete; } // for tests: what reached the network

    static constexpr qint64 byteMassimi = 32 * 1024 * 1024;
    static constexpr qint64 byteSuDisco = 256 * 1024 * 1024; // the disk cache, pruned now and then
    static constexpr int scaricamentiInsieme = 6;

private:
    QCoro::Task<QByteArray> dallaRete(QString url, Annullata annullata);
    QCoro::Task<QByteArray> scaricaOra(QString url, std::shared_ptr<VoloFigura> volo);
    QCoro::Task<bool> attendiTurno(std::shared_ptr<VoloFigura> volo); // false: let go without a turn
    void liberaTurno();
    void lasciaAndareAbbandonati();
    void lascia(const TurnoRete &turno);

    QString _cartella;
    QNetworkAccessManager &_http;
    std::function<std::shared_ptr<const Api>()> _api;
    TempiFigure _tempi;
    QCache<QString, QImage> _memoria;
    QHash<QString, std::shared_ptr<VoloFigura>> _inVolo;
    QSet<QString> _assenti; // answered "not found" in this run
    // Fetches beyond the first few wait here, the latest first: a fast
    // scroll leaves a long tail of rows nobody looks at any more.
    int _inRete = 0;
    QList<std::shared_ptr<TurnoRete>> _inAttesa;
    QThreadPool _lavoro;
    int _richiesteRete = 0;
    int _daPotare = 0; // pictures written since the last pruning
};
