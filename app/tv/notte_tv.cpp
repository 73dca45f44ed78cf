/*
 * Runs the night page: a screen that goes dark for a chosen time while keys and touches are
 * intercepted. Opening it may switch the light off and start a countdown; the countdown's end or a
 * first key release brings the light back, and a release with the light on asks for the page to
 * close. `_aperta` and `_spento` steer all of this and must be set before the screen is switched
 * off. Screen, media and storage go through optional callbacks in `_s`.
 */
#include "tv/notte_tv.h"

#include "sistema/sistema.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QVariantMap>

Q_LOGGING_CATEGORY(logNotte, "ondalia.notte")

using namespace Qt::StringLiterals;

namespace notte {

QList<SceltaMinuti> scelteMinuti()
{
    // Two values are special in apri(): -1 goes dark without a countdown, and 0 never goes dark.
    return {{15, u"15 minuti"_s},
            {30, u"30 minuti"_s},
            {60, u"1 ora"_s},
            {120, u"2 ore"_s},
            {-1, u"Finché non premo un tasto"_s},
            {0, u"Non spegnere: solo luce soffusa"_s}};
}

int minutiMarcati(std::optional<qint64> salvati)
{
    // With nothing saved, 30 is marked; a saved value outside the list marks no row.
    return salvati ? int(*salvati) : 30;
}

Media media(int tasto)
{
    switch (tasto) {
    case Qt::Key_MediaTogglePlayPause:
        return Media::playPausa;
    case Qt::Key_MediaPlay:
        return Media::riprendi;
    case Qt::Key_MediaPause:
        return Media::pausa;
    case Qt::Key_MediaNext:
    case Qt::Key_AudioForward:
        return Media::avanti;
    case Qt::Key_MediaPrevious:
    case Qt::Key_AudioRewind:
        return Media::indietro;
    default:
        return Media::nessuna;
    }
}

bool tastoIndietro(int tasto)
{
    return tasto == Qt::Key_Back || tasto == Qt::Key_Escape;
}

QPointF posizioneCasuale(QRandomGenerator &caso)
{
    // Each coordinate falls from -0.8 up to, but not including, 0.8.
    return {caso.bounded(1.6) - 0.8, caso.bounded(1.6) - 0.8};
}

} // namespace notte

NotteTv::NotteTv(ServiziNotte servizi, Tempi tempi, QObject *parent)
    : QObject(parent)
    , _s(std::move(servizi))
    , _tempi(tempi)
{
    _deriva.setInterval(_tempi.deriva);
    connect(&_deriva, &QTimer::timeout, this, [this] {
        _posizione = notte::posizioneCasuale(_caso);
        emit posizioneCambiata();
    });
    _timerMinuti.setSingleShot(true);
    connect(&_timerMinuti, &QTimer::timeout, this, &NotteTv::soffusa);
}

bool NotteTv::schermoDisponibile() const
{
    return sistema::schermoTclDisponibile();
}

QVariantList NotteTv::scelte() const
{
    const int marcata = notte::minutiMarcati(_s.leggiMinuti ? _s.leggiMinuti() : std::nullopt);
    QVariantList righe;
    for (const auto &s : notte::scelteMinuti())
        righe.append(QVariantMap{{u"minuti"_s, s.minuti}, {u"etichetta"_s, s.etichetta},
                                 {u"marcata"_s, s.minuti == marcata}});
    return righe;
}

void NotteTv::salvaMinuti(int minuti)
{
    if (_s.salvaMinuti)
        _s.salvaMinuti(minuti);
}

void NotteTv::apri(int minuti)
{
    if (_aperta)
        return;
    _minuti = minuti;
    // Forgets earlier presses, so releasing the key that opened the page does not count as a key
    // press on it.
    _giu.clear();
    _posizione = {0.75, 0.75};
    emit posizioneCambiata();
    _aperta = true;
    emit apertaCambiata();
    if (minuti != 0) {
        // Has to precede spegni(), which lights the screen again if `_spento` is still false.
        impostaSpento(true);
        spegni();
        if (minuti > 0) {
            _timerMinuti.setInterval(_tempi.minuto * minuti);
            _timerMinuti.start();
        }
    }
    // Coming back to the foreground may have lit the screen again.
    _primoPiano = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive && _spento)
            spegni();
    });
    _deriva.start();
}

void NotteTv::chiudi()
{
    if (!_aperta)
        return;
    _deriva.stop();
    _timerMinuti.stop();
    // The connection belongs to one opening; left in place, each reopening would add another.
    disconnect(_primoPiano);
    _giu.clear();
    impostaSpento(false);
    _aperta = false;
    emit apertaCambiata();
    if (_s.schermo)
        _s.schermo(true);
}

bool NotteTv::tastoGiu(int tasto, bool ripetuto)
{
    // False leaves back and escape to the caller; other keys are swallowed while the page is open.
    if (!_aperta || notte::tastoIndietro(tasto))
        return false;
    if (const auto m = notte::media(tasto); m != notte::Media::nessuna) {
        // Auto-repeat of a held media key is swallowed without sending the command again.
        if (!ripetuto && _s.media)
            _s.media(m);
        return true;
    }
    _giu.insert(tasto);
    return true;
}

bool NotteTv::tastoSu(int tasto, bool ripetuto)
{
    if (!_aperta || notte::tastoIndietro(tasto))
        return false;
    if (notte::media(tasto) != notte::Media::nessuna)
        return true;
    // A release acts only if its press was seen here, and repeats are ignored, so holding a key
    // counts once.
    if (ripetuto || !_giu.remove(tasto))
        return true;
    rilasciato();
    return true;
}

void NotteTv::tocco()
{
    if (_aperta)
        rilasciato();
}

void NotteTv::rilasciato()
{
    // The first release only restores the light. Closing is merely requested by signal; chiudi()
    // does the work.
    if (_spento)
        soffusa();
    else
        emit chiusuraRichiesta();
}

void NotteTv::spegni()
{
    if (_s.schermo)
        _s.schermo(false);
    qCDebug(logNotte).noquote() << u"notte: retroilluminazione TCL spenta -> "_s + u"null"_s;
    // The answer may come after the page closed or the light came back.
    if ((!_aperta || !_spento) && _s.schermo)
        _s.schermo(true);
}

void NotteTv::soffusa()
{
    // Stopped first because a key may arrive before the countdown ends, and an old timer must not
    // carry on.
    _timerMinuti.stop();
    if (!_aperta || !_spento)
        return;
    impostaSpento(false);
    if (_s.schermo)
        _s.schermo(true);
}

void NotteTv::impostaSpento(bool v)
{
    if (v == _spento)
        return;
    _spento = v;
    emit spentoCambiato();
}
