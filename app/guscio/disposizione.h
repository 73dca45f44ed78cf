#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The shell's layout numbers for a window: what the floating parts cover
// (the insets every page reads through Spazi), where the mini player sits
// and how tall the bottom shade is.
namespace disposizione {

inline constexpr double larghezzaMinimaLarga = 860;

struct Spazi
{
    double sinistra = 0;
    double alto = 0;
    double destra = 0;
    double basso = 0;
    bool largo = true;
    bool operator==(const Spazi &) const = default;
};

struct Calcolo
{
    Spazi spazi;
    double larghezzaMini = 0; // the mini player
    double sinistraMini = 0;
    double bassoMini = 0;
    double altezzaOmbra = 0; // the bottom shade and its two inner stops
    double stopMedio = 0;
    double stopPieno = 0;
    bool operator==(const Calcolo &) const = default;
};

// `larghezza`: the window's width; `insettoBasso`: the bottom system inset
// (0 in a desktop window); `tv`: the television layout.
Calcolo calcola(double larghezza, double insettoBasso, bool tv);

} // namespace disposizione

// The numbers above as QML reads them, recomputed when an input changes and
// announced only when a result changes.
class DisposizioneGuscio : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double larghezza READ larghezza WRITE impostaLarghezza NOTIFY ingressiCambiati)
    Q_PROPERTY(double insettoBasso READ insettoBasso WRITE impostaInsettoBasso NOTIFY ingressiCambiati)
    Q_PROPERTY(bool tv READ tv WRITE impostaTv NOTIFY ingressiCambiati)
    Q_PROPERTY(bool largo READ largo NOTIFY cambiata)
    Q_PROPERTY(double sinistra READ sinistra NOTIFY cambiata)
    Q_PROPERTY(double alto READ alto NOTIFY cambiata)
    Q_PROPERTY(double destra READ destra NOTIFY cambiata)
    Q_PROPERTY(double basso READ basso NOTIFY cambiata)
    Q_PROPERTY(double larghezzaMini READ larghezzaMini NOTIFY cambiata)
    Q_PROPERTY(double sinistraMini READ sinistraMini NOTIFY cambiata)
    Q_PROPERTY(double bassoMini READ bassoMini NOTIFY cambiata)
    Q_PROPERTY(double altezzaOmbra READ altezzaOmbra NOTIFY cambiata)
    Q_PROPERTY(double stopMedio READ stopMedio NOTIFY cambiata)
    Q_PROPERTY(double stopPieno READ stopPieno NOTIFY cambiata)

public:
    explicit DisposizioneGuscio(QObject *parent = nullptr);

    double larghezza() const { return _larghezza; }
    void impostaLarghezza(double v);
    double insettoBasso() const { return _insettoBasso; }
    void impostaInsettoBasso(double v);
    bool tv() const { return _tv; }
    void impostaTv(bool v);

    const disposizione::Calcolo &calcolo() const { return _calcolo; }
    bool largo() const { return _calcolo.spazi.largo; }
    double sinistra() const { return _calcolo.spazi.sinistra; }
    double alto() const { return _calcolo.spazi.alto; }
    double destra() const { return _calcolo.spazi.destra; }
    double basso() const { return _calcolo.spazi.basso; }
    double larghezzaMini() const { return _calcolo.larghezzaMini; }
    double sinistraMini() const { return _calcolo.sinistraMini; }
    double bassoMini() const { return _calcolo.bassoMini; }
    double altezzaOmbra() const { return _calcolo.altezzaOmbra; }
    double stopMedio() const { return _calcolo.stopMedio; }
    double stopPieno() const { return _calcolo.stopPieno; }

signals:
    void ingressiCambiati();
    void cambiata();
    void spaziCambiati();

private:
    void ricalcola();

    double _larghezza = 0;
    double _insettoBasso = 0;
    bool _tv = false;
    disposizione::Calcolo _calcolo;
};
