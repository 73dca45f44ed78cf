#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the now-playing view, the mini player and the queue list compute:
// texts, the close decision of the drag, the layout numbers.
namespace regoleAscolto {

inline constexpr double larghezzaMinimaLarga = 860;
inline constexpr double distanzaColonna = 56;

// The view closes past 140 px down or on a flick faster than 900 px/s down.
bool chiude(double spostamento, double velocita);
// The slider's value for a pointer at `x` of `larghezza`, within 0-1.
double valoreCursore(double x, double larghezza);

QString trascorso(double secondi);
QString rimanente(int durata, double secondi); // "-" and the whole seconds left, never below 0
QString etichettaFormato(const QString &formato);
// The mini player's second line; while mirroring it names the output.
QString secondaRiga(const QString &artista, bool inSpecchio, const QString &nomeUscita);
QString rigaSpecchio(const QString &nomeUscita);
// At least two tracks follow the current one.
bool mescolabile(int indice, int lunghezza);
// The playing animation's bar `i` (0-2) at phase `t` (0-1).
double altezzaBarra(double t, int i);

bool largo(double larghezza);
double larghezzaColonna(double larghezza);
double latoCopertinaLarga(double larghezza, double altezza);
// `altro`: the height the rest of the narrow layout takes; the cover
// shrinks rather than push it off the window.
double latoCopertinaStretta(double larghezza, double altezza, double altro);
double altezzaPannelloCoda(double altezza);
// The lyrics fade out over the top 8 % and the bottom 12 % of the view:
// the opacity of a line whose middle is `centro` px from the top.
double sfumaturaBordi(double centro, double altezza);
// Where the lyrics list scrolls so a line starting at `yRiga` sits 30 % down
// the view, kept within the list's scrollable range.
double posizioneLettura(double yRiga, double altezza, double inizio, double altezzaContenuto);

} // namespace regoleAscolto

class RegoleAscolto : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double distanzaColonna READ distanzaColonna CONSTANT)

public:
    using QObject::QObject;

    double distanzaColonna() const { return regoleAscolto::distanzaColonna; }

    Q_INVOKABLE static bool chiude(double spostamento, double velocita)
    {
        return regoleAscolto::chiude(spostamento, velocita);
    }
    Q_INVOKABLE static double valoreCursore(double x, double larghezza)
    {
        return regoleAscolto::valoreCursore(x, larghezza);
    }
    Q_INVOKABLE static QString trascorso(double secondi) { return regoleAscolto::trascorso(secondi); }
    Q_INVOKABLE static QString rimanente(int durata, double secondi) { return regoleAscolto::rimanente(durata, secondi); }
    Q_INVOKABLE static QString etichettaFormato(const QString &formato)
    {
        return regoleAscolto::etichettaFormato(formato);
    }
    Q_INVOKABLE static QString secondaRiga(const QString &artista, bool inSpecchio, const QString &nomeUscita)
    {
        return regoleAscolto::secondaRiga(artista, inSpecchio, nomeUscita);
    }
    Q_INVOKABLE static QString rigaSpecchio(const QString &nomeUscita) { return regoleAscolto::rigaSpecchio(nomeUscita); }
    Q_INVOKABLE static bool mescolabile(int indice, int lunghezza) { return regoleAscolto::mescolabile(indice, lunghezza); }
    Q_INVOKABLE static double altezzaBarra(double t, int i) { return regoleAscolto::altezzaBarra(t, i); }
    Q_INVOKABLE static bool largo(double larghezza) { return regoleAscolto::largo(larghezza); }
    Q_INVOKABLE static double larghezzaColonna(double larghezza) { return regoleAscolto::larghezzaColonna(larghezza); }
    Q_INVOKABLE static double latoCopertinaLarga(double larghezza, double altezza)
    {
        return regoleAscolto::latoCopertinaLarga(larghezza, altezza);
    }
    Q_INVOKABLE static double latoCopertinaStretta(double larghezza, double altezza, double altro)
    {
        return regoleAscolto::latoCopertinaStretta(larghezza, altezza, altro);
    }
    Q_INVOKABLE static double altezzaPannelloCoda(double altezza) { return regoleAscolto::altezzaPannelloCoda(altezza); }
    Q_INVOKABLE static double posizioneLettura(double yRiga, double altezza, double inizio, double altezzaContenuto)
    {
        return regoleAscolto::posizioneLettura(yRiga, altezza, inizio, altezzaContenuto);
    }
    Q_INVOKABLE static double sfumaturaBordi(double centro, double altezza)
    {
        return regoleAscolto::sfumaturaBordi(centro, altezza);
    }
};
