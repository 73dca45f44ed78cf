#pragma once

#include "sample/artista.h"
#include "sample/brano.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

// The listening history page's rules: the day groups and their labels in
// the user's time zone, and what the statistics show of this library.
namespace giorniAscolti {

// "Oggi", "Ieri", else "Ven 7 mar" (and the year when it is not this one),
// comparing calendar dates in `fuso`.
QString etichetta(qint64 istanteMs, qint64 adessoMs, const QTimeZone &fuso);
// "08:05" in `fuso`.
QString ora(qint64 istanteMs, const QTimeZone &fuso);
// "1 brano ascoltato", "3 brani ascoltati".
QString conteggio(int ascolti);

struct Ascolto
{
    BranoRef brano;
    qint64 istanteMs = 0;
};
struct Gruppo
{
    QString etichetta;
    QList<Ascolto> ascolti;
};

// The history (newest first) walked in order: plays of tracks that left the
// library are skipped; the walk stops at the first new day past `giorni`.
QList<Gruppo> gruppi(const QJsonArray &cronologia, const QHash<QString, BranoRef> &brani, int giorni,
                     qint64 adessoMs, const QTimeZone &fuso);
// "Mostra altro": some history, and as many groups as days shown.
bool altriGiorni(const QJsonArray &cronologia, qsizetype numeroGruppi, int giorni);

struct BranoTop
{
    BranoRef brano;
    qint64 ascolti = 0;
};
// "topTracks" that are in the library, in the server's order, at most 12.
QList<BranoTop> braniTop(const QJsonObject &statistiche, const QHash<QString, BranoRef> &brani);

struct ArtistaTop
{
    std::optional<Artista> artista; // none: no library artist has that name
    QString testo;                  // "12 ascolti"
};
QList<ArtistaTop> artistiTop(const QJsonObject &statistiche, const QList<Artista> &artisti);

} // namespace giorniAscolti
