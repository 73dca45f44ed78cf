#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>
#include <optional>

// The entries of the track menus and what they post, from the facts that
// decide them. Views show the entries; the choices come back by `valore`.
namespace menu {

// "" the default look; the views map the others to the accent and the red.
inline const QString accento = QStringLiteral("accento");
inline const QString rosso = QStringLiteral("rosso");

struct Azione
{
    QString valore;
    QString icona;
    QString etichetta;
    QString colore; // "", accento or rosso
    bool attiva = true;

    QVariantMap mappa() const;
    friend bool operator==(const Azione &, const Azione &) = default;
};
QVariantList mappe(const QList<Azione> &azioni);

struct FattiRiga
{
    bool locale = false;
    bool preferito = false;
    bool scaricato = false;
    bool inLinea = true;
    bool libreria = false;   // a library is loaded
    bool inPlaylist = false; // the row belongs to a playlist
};
QList<Azione> vociRiga(const FattiRiga &f);

struct FattiInAscolto
{
    bool timerAttivo = false;
    bool libreria = false;
    bool locale = false;
    bool scaricato = false;
    bool inLinea = true;
};
QList<Azione> vociInAscolto(const FattiInAscolto &f);

// A running sleep timer: the time left of a limit, or stop at the end of
// the track; neither when none runs.
struct FattiTimer
{
    std::optional<std::chrono::milliseconds> restante;
    bool fineBrano = false;
    bool attivo() const { return restante || fineBrano; }
};
QList<Azione> vociTimer(const FattiTimer &f);
inline constexpr int minutiTimer[] = {5, 10, 15, 30, 60};

struct VocePlaylist
{
    QString id;
    QString titolo;
};
QList<Azione> vociPlaylist(const QList<VocePlaylist> &playlist);

// What "dopo" and "coda" post; none when nothing was playing or the player
// steers another device. `mieiInAttesa`: the user's own tracks still waiting
// once the track was added.
std::optional<QString> avvisoDopo(bool suonava, bool specchio, const QString &titolo);
std::optional<QString> avvisoCoda(bool suonava, bool specchio, const QString &titolo, int mieiInAttesa);
QString avvisoTimer(int minuti);
QString avvisoFineBrano();
QString avvisoCopiato(const QString &titolo);

// `sito`: the maker's web site, without a trailing slash.
QString testoCondivisione(const QString &titolo, const QString &artista, const QString &sito);

} // namespace menu
