#pragma once

#include <QObject>
#include <QPointF>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <optional>

// Night mode on a television: a black screen with a small drifting
// now-playing chip. The remote's media keys still drive the player; any
// other key brings the dim light back when the screen is off, else closes.
namespace notte {

struct SceltaMinuti
{
    int minuti; // 0: never switch off; -1: until a key
    QString etichetta;
};
// The minutes dialog's choices, in order.
QList<SceltaMinuti> scelteMinuti();
// The choice marked and focused first: the stored one, else 30.
int minutiMarcati(std::optional<qint64> salvati);

enum class Media { nessuna, playPausa, riprendi, pausa, avanti, indietro };
Media media(int tasto);
// Go back, Escape, browser back: left to the ordinary back handling.
bool tastoIndietro(int tasto);

// Where the chip drifts to: both coordinates uniform in [-0.8, 0.8] of the
// alignment range.
QPointF posizioneCasuale(QRandomGenerator &caso);

} // namespace notte

struct ServiziNotte
{
    std::function<void(notte::Media)> media;
    // The television's own backlight: false dark, true lit. Does nothing here.
    std::function<void(bool)> schermo;
    std::function<std::optional<qint64>()> leggiMinuti;
    std::function<void(int)> salvaMinuti;
};

// Tests shorten these.
struct TempiNotte
{
    std::chrono::milliseconds minuto{60000};
    std::chrono::milliseconds deriva{50000}; // between two moves of the chip
};

class NotteTv : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool aperta READ aperta NOTIFY apertaCambiata) // `notteTv`
    Q_PROPERTY(bool spento READ spento NOTIFY spentoCambiato)
    Q_PROPERTY(QPointF posizione READ posizione NOTIFY posizioneCambiata)
    Q_PROPERTY(bool schermoDisponibile READ schermoDisponibile CONSTANT)

public:
    using Tempi = TempiNotte;

    explicit NotteTv(ServiziNotte servizi, Tempi tempi = {}, QObject *parent = nullptr);

    bool aperta() const { return _aperta; }
    bool spento() const { return _spento; }
    QPointF posizione() const { return _posizione; }
    bool schermoDisponibile() const;

    // The dialog's rows: {minuti, etichetta, marcata}.
    Q_INVOKABLE QVariantList scelte() const;
    Q_INVOKABLE void salvaMinuti(int minuti);

    Q_INVOKABLE void apri(int minuti);
    Q_INVOKABLE void chiudi();
    // True when the page uses the key; back keys it leaves alone.
    Q_INVOKABLE bool tastoGiu(int tasto, bool ripetuto = false);
    Q_INVOKABLE bool tastoSu(int tasto, bool ripetuto = false);
    // A tap anywhere: as a key let go.
    Q_INVOKABLE void tocco();

signals:
    void apertaCambiata();
    void spentoCambiato();
    void posizioneCambiata();
    void chiusuraRichiesta();

private:
    void spegni();
    void soffusa();
    void impostaSpento(bool v);
    void rilasciato();

    ServiziNotte _s;
    Tempi _tempi;
    bool _aperta = false;
    bool _spento = false;
    int _minuti = 0;
    QPointF _posizione{0.75, 0.75};
    QSet<int> _giu;
    QRandomGenerator _caso{QRandomGenerator::securelySeeded()};
    QTimer _deriva;
    QTimer _timerMinuti;
    QMetaObject::Connection _primoPiano;
};
