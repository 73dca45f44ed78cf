// The player's sound settings and sleep timer.
#include "player/effetti.h"
#include "player/lettore.h"
#include "registro/registro.h"

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<> impostaIgnorandoErrori(Motore *motore, QString nome, QString valore)
{
    try {
        co_await motore->impostaProprieta(nome, valore);
    } catch (const std::exception &) {
    }
}

} // namespace

double Lettore::guadagnoDb(const Brano &brano) const
{
    return effetti::guadagnoDb(brano, livellamento);
}

QString Lettore::filtriPer(const Brano &b) const
{
    return effetti::filtriDelBrano(guadagnoDb(b), effetti::catenaFiltri(bassi, aria, spazialita));
}

void Lettore::impostaSenzaErrori(const QString &nome, const QString &valore)
{
    if (_motore)
        impostaIgnorandoErrori(_motore.get(), nome, valore);
}

// The current item plays through its gain and the sliders' chain at once.
// Items loaded later carry theirs from their first sample.
void Lettore::applicaFiltri()
{
    const BranoRef b = corrente();
    impostaSenzaErrori(u"af"_s, b ? filtriPer(*b) : effetti::catenaFiltri(bassi, aria, spazialita));
}

// Each item was loaded with its own filters; only an item loaded before the
// settings changed needs them again, a moment after its start.
void Lettore::applicaGuadagno()
{
    const BranoRef b = corrente();
    if (!_motore || !b || _aperturaInAttesa)
        return;
    const QStringList voci = _motore->playlist();
    if (_indice < 0 || _indice >= voci.size())
        return;
    const QString voluti = filtriPer(*b);
    if (_filtriCaricati.value(voci[_indice]) != voluti)
        impostaSenzaErrori(u"af"_s, voluti);
}

QCoro::Task<> Lettore::impostaEsclusivo(bool attivo)
{
    esclusivo = attivo;
    if (!_motore)
        co_return;
    const QString valore = attivo ? u"yes"_s : u"no"_s;
    const QStringList ricarica(u"ao-reload"_s);
    try {
        co_await _motore->impostaProprieta(u"audio-exclusive"_s, valore);
    } catch (const std::exception &) {
    }
    try {
        co_await _motore->comando(ricarica); // reopens the output in the new mode
    } catch (const std::exception &) {
    }
}

void Lettore::impostaTimer(std::optional<std::chrono::milliseconds> durata)
{
    _timerSpegnimento.stop();
    _fineBrano = false;
    _fineTimer.reset();
    if (durata) {
        _fineTimer = QDateTime::currentDateTime().addMSecs(durata->count());
        _timerSpegnimento.start(*durata);
    }
    emit cambiato();
}

void Lettore::impostaFineBrano()
{
    _timerSpegnimento.stop();
    _fineTimer.reset();
    _fineBrano = true;
    emit cambiato();
}

void Lettore::timerScaduto()
{
    _fineTimer.reset();
    annota(u"timer di spegnimento scaduto"_s);
    pausa();
    emit cambiato();
}
