#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <QSizeF>

// The platform flags, read once at start-up from the environment: the
// television layout and the lightweight-rendering bits.
namespace sistema {

// Bits of `leggero`; each switches one costly effect off.
enum BitLeggero : int {
    senzaOmbre = 1,
    angoliSemplici = 2,
    sfondoPiatto = 4,
    vetroSemplice = 8,
    senzaSfondo = 16,
    fuocoFermo = 32,
    schedeFlat = 64,
};
inline constexpr int leggeroTv = 63;

bool rilevaTv(const QProcessEnvironment &ambiente);
// "ONDALIA_LEGGERO" when it is a whole number; else 63 on television, else 0.
int rilevaLeggero(const QProcessEnvironment &ambiente, bool tv);

struct DimensioniFinestra
{
    QSizeF iniziale;
    QSizeF minima;
};
// The first window size from the screen's logical size and the mode.
DimensioniFinestra dimensioniFinestra(QSizeF schermoLogico, const QProcessEnvironment &ambiente);

// A television's own screen cannot be switched off from here.
inline bool schermoTclDisponibile() { return false; }
// Darkens (false) or lights (true) that screen: nothing to do here.
inline void schermoTcl(bool) {}

} // namespace sistema

// The flags as the views read them.
class Piattaforma : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool tv READ tv CONSTANT)
    Q_PROPERTY(int leggero READ leggero CONSTANT)

public:
    explicit Piattaforma(const QProcessEnvironment &ambiente, QObject *parent = nullptr);

    bool tv() const { return _tv; }
    int leggero() const { return _leggero; }
    Q_INVOKABLE bool senza(int bit) const { return (_leggero & bit) != 0; }

    // Puts the text on the clipboard; true once it is there.
    Q_INVOKABLE static bool condividi(const QString &testo);

private:
    bool _tv;
    int _leggero;
};
