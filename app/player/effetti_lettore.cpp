// The player's sound settings and sleep timer.
#include "player/effetti.h"
#include "player/lettore.h"
#include "registro/registro.h"

using namespace Qt::StringLiterals;

double Lettore::guadagnoDb(const Brano &brano) const
{
    return effetti::guadagnoDb(brano, livellamento);
}

QString Lettore::filtriPer(const Brano &b) const
{
    return effetti::filtriDelBrano(guadagnoDb(b), effetti::catenaFiltri(bassi, aria, spazialita, _motore->filtriDisponibili()));
}

// The current item plays through the new settings at once; every item that
// starts later takes them when it loads.
void Lettore::applicaFiltri()
{
    const BranoRef b = corrente();
    // Without a current track there is no gain to add, so the slider chain goes in alone.
    _motore->impostaFiltri(b ? filtriPer(*b) : effetti::catenaFiltri(bassi, aria, spazialita, _motore->filtriDisponibili()));
}

void Lettore::applicaGuadagno()
{
    applicaFiltri();
}

QCoro::Task<> Lettore::impostaEsclusivo(bool attivo)
{
    // Set before the wait and kept even if the engine throws, so it holds the requested mode.
    esclusivo = attivo;
    try {
        co_await _motore->impostaEsclusivo(attivo);
    } catch (const std::exception &) {
    }
}

// Replaces either kind of timer: a pending end-of-track stop is withdrawn from the engine too. No
// value just cancels.
void Lettore::impostaTimer(std::optional<std::chrono::milliseconds> durata)
{
    _timerSpegnimento.stop();
    if (_fineBrano)
        _motore->fermaAFineVoce(false);
    _fineBrano = false;
    _fineTimer.reset();
    if (durata) {
        _fineTimer = QDateTime::currentDateTime().addMSecs(durata->count());
        _timerSpegnimento.start(*durata);
    }
    emit cambiato();
}

// Excludes the timed stop, which is cancelled here, just as impostaTimer clears this one.
void Lettore::impostaFineBrano()
{
    _timerSpegnimento.stop();
    _fineTimer.reset();
    _fineBrano = true;
    _motore->fermaAFineVoce(true);
    emit cambiato();
}

void Lettore::timerScaduto()
{
    // Cleared before the pause, so whatever reacts to the pause no longer finds a deadline.
    _fineTimer.reset();
    annota(u"timer di spegnimento scaduto"_s);
    pausa();
    emit cambiato();
}
