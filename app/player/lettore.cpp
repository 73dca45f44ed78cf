/*
 * Carries out play, skip, seek and volume commands on the local engine and turns the engine's
 * signals back into the state that views read. Commands act through _bersaglio, which points
 * either at the local set or at the mirror of another output. Openings, stops and queue edits run
 * one at a time in a chain started from the event loop. _generazioneCoda numbers the queue wanted
 * now and _generazioneMotore the one the engine was last told to open; while they differ, playlist
 * reports are ignored. _fermo marks a queue that the next play command has to open again.
 */
#include "player/lettore.h"

#include "api/sonda.h"
#include "player/modello_coda.h"
#include "player/motore_simulato.h"
#include "player/testi_errore.h"
#include "registro/registro.h"

#include "asincrono/orologio.h"
#include "asincrono/prossimo_segnale.h"

#include <QRandomGenerator>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Default for `mescola`. It shuffles positions, not tracks, so two copies of one track remain
// separate entries.
void mescolaACaso(QList<int> &elenco)
{
    std::shuffle(elenco.begin(), elenco.end(), *QRandomGenerator::global());
}

} // namespace

// The local command set: calls go straight to the player and its engine. It is the target from
// construction on, and again after PerSpecchio::tornaQui.
class Lettore::Qui : public BersaglioLettore
{
public:
    explicit Qui(Lettore &l)
        : _l(l)
    {
    }
    void riproduci(const QList<BranoRef> &brani, int da, bool casuale) override { _l.riproduciQui(brani, da, casuale); }
    void salta(int indice) override { _l.saltaQui(indice); }
    void avanti() override { _l.avantiQui(); }
    void indietro() override { _l.indietroQui(); }
    void vaiA(double frazione) override { _l.vaiAQui(frazione); }
    void playPausa() override { _l.playPausaQui(); }
    void pausa() override { _l.pausaQui(); }
    void riprendi() override { _l.riprendiQui(); }
    void impostaVolume(double volume) override { _l.impostaVolumeQui(volume); }
    QCoro::Task<> inserisci(QList<BranoRef> brani, Coda::Dove dove) override { return _l.inserisci(brani, dove); }
    QCoro::Task<> togli(int indice) override { return _l.togliQui(indice); }
    QCoro::Task<> sposta(int da, int a, std::optional<bool> mio) override { return _l.spostaQui(da, a, mio); }
    QCoro::Task<> mescolaProssimi() override { return _l.mescolaProssimiQui(); }

private:
    Lettore &_l;
};

// What Ripresa may read and do in the player. It reaches the queue, the engine and the notice
// through this class alone, so its rules need no knowledge of Lettore.
class Lettore::PerRipresa : public LettorePerRipresa
{
public:
    explicit PerRipresa(Lettore &l)
        : _l(l)
    {
    }
    const Coda &voci() const override { return _l._coda; }
    int indice() const override { return _l._indice; }
    QStringList vociMotore() const override { return _l._motore->playlist(); }
    std::int64_t adessoMs() const override { return _l.adessoMs(); }
    bool scaricato(const QString &id) const override { return _l.fileScaricato(id).has_value(); }
    QCoro::Task<bool> serverRaggiungibile() override
    {
        // The probe is a replaceable function; when it is empty the answer is a plain "no", since
        // calling an empty std::function would throw.
        return _l.serverRaggiungibile ? _l.serverRaggiungibile() : falso();
    }
    QCoro::Task<> fermaMotore() override { return _l.fermaMpv(); }
    QCoro::Task<> ricaricaUscita() override { return _l._motore->ricaricaUscita(); }
    void fermoSu(int indice) override
    {
        // Writes the fields directly and signals once at the end, so listeners find index, time
        // and play state already consistent.
        _l._indice = indice;
        _l.impostaSecondi(0);
        _l.impostaTempoFine(0);
        _l._staSuonando = false;
        emit _l.cambiato();
    }
    void riparti(int indice) override { _l.riparti(indice); }
    std::optional<QString> ultimoErrore() const override { return _l._ultimoErrore; }
    void dimenticaErrore() override { _l._ultimoErrore.reset(); }
    QString avviso() const override { return _l._avviso; }
    void impostaAvviso(const QString &testo) override { _l.impostaAvviso(testo); }

private:
    static QCoro::Task<bool> falso() { co_return false; }
    Lettore &_l;
};

// What Specchio may read and write in the player. The queue, index and times shown can become
// those of another device while the local engine keeps its own list.
class Lettore::PerSpecchio : public LettorePerSpecchio
{
public:
    explicit PerSpecchio(Lettore &l)
        : _l(l)
    {
    }
    const Coda &voci() const override { return _l._coda; }
    int indice() const override { return _l._indice; }
    BranoRef corrente() const override { return _l.corrente(); }
    bool staSuonando() const override { return _l._staSuonando; }
    double secondi() const override { return _l._secondi; }
    double tempoFine() const override { return _l._tempoFine; }
    double volume() const override { return _l._volume; }
    std::int64_t oraMs() const override { return _l.oraMs(); }

    void mostraCoda(const QList<BranoRef> &coda, int indice) override
    {
        // Does not go through nuovaCoda, which would also clear _perIndirizzo: the engine may
        // still hold the local list, and filters are looked up there by address.
        _l._coda.sostituisci(coda);
        _l._indice = indice;
        _l.codaModificata();
    }
    // The three segna methods emit nothing; notifica sends one signal after a group of them.
    void segnaIndice(int indice) override { _l._indice = indice; }
    void segnaSuonando(bool suona) override { _l._staSuonando = suona; }
    void segnaVolume(double volume) override { _l._volume = volume; }
    void mostraPosizione(double secondi) override
    {
        // Whole seconds and exact time are kept apart: 12.7 sets _secondi to 12 and _tempoFine to
        // 12.7, so the coarse signal fires only when the second changes.
        _l.impostaSecondi(std::floor(secondi));
        _l.impostaTempoFine(secondi);
    }
    void notifica() override { emit _l.cambiato(); }
    void avvisa(const QString &testo) override
    {
        // impostaAvviso ignores a text equal to the current one. Clearing it first makes the same
        // notice signal again when it is repeated.
        _l.impostaAvviso(QString());
        _l.impostaAvviso(testo);
    }

    void rispecchia(BersaglioLettore *altrove) override
    {
        // Recovery is cancelled before the target changes, so it cannot restart local sound under
        // the mirror. The engine is paused, not stopped, and keeps its list for the return.
        _l._ripresa.annulla();
        _l._guardia.azzera();
        _l._motore->pausa();
        _l._bersaglio = altrove;
    }
    void tornaQui() override
    {
        _l._bersaglio = _l._qui.get();
        _l._guardia.azzera();
        // What the slider showed becomes this device's volume.
        _l._motore->impostaVolume(_l._volume * 100);
    }
    // Raising the number without opening anything parts the queue from the engine's list, so
    // ripristina will mark a non-empty queue for reopening.
    void nuovaGenerazione() override { ++_l._generazioneCoda; }
    // Puts the saved queue back without touching the engine. If the generations still agree, the
    // engine holds this list and play simply continues it.
    void ripristina(const QList<BranoRef> &coda, int indice, double secondi) override
    {
        _l._coda.sostituisci(coda);
        _l._indice = indice;
        _l.impostaSecondi(secondi);
        _l.impostaTempoFine(secondi);
        _l.codaModificata();
        // Emptied meanwhile: the engine no longer holds this list, so the
        // next play opens it again.
        if (_l._generazioneMotore != _l._generazioneCoda && !_l._coda.isEmpty())
            _l._fermo = true;
    }

private:
    Lettore &_l;
};

namespace {

// The values are passed by position, so their order here must follow that of Ripresa::Tempi.
Ripresa::Tempi tempiRipresa(const TempiLettore &t)
{
    return {t.intervalloSonda, t.scadenzaRete, t.sogliaSospensione, t.limiteProva};
}

} // namespace

// Starts on the simulated engine, so commands work before collega supplies a real one. _ripresa,
// _bersaglio and _specchio are built from the helper objects, which must therefore be declared
// before them in the class. Intervals are measured with adessoMs; oraMs is the wall clock.
Lettore::Lettore(std::function<std::unique_ptr<Motore>()> fabbricaMotore, TempiLettore tempi, QObject *parent)
    : QObject(parent)
    , adessoMs(orologioConSospensioneMs)
    , oraMs(&QDateTime::currentMSecsSinceEpoch)
    , mescola(mescolaACaso)
    , _fabbricaMotore(std::move(fabbricaMotore))
    , _tempi(tempi)
    , _perRipresa(std::make_unique<PerRipresa>(*this))
    , _ripresa(*_perRipresa, _guardia, tempiRipresa(tempi))
    , _modello(new ModelloCoda(this))
    , _qui(std::make_unique<Qui>(*this))
    , _bersaglio(_qui.get())
    , _perSpecchio(std::make_unique<PerSpecchio>(*this))
    , _specchio(*_perSpecchio, this, tempi.specchio)
{
    // Default probe, false until an Api is set. The "x" only fills the track id: an address on the
    // server is all the TCP probe needs.
    serverRaggiungibile = [this]() -> QCoro::Task<bool> {
        if (!_api)
            return []() -> QCoro::Task<bool> { co_return false; }();
        return sondaTcp(this, QUrl(_api->flusso(u"x"_s)), _tempi.limiteSonda);
    };
    _timerSpegnimento.setSingleShot(true);
    connect(&_timerSpegnimento, &QTimer::timeout, this, &Lettore::timerScaduto);
    _attesaRiposo.setSingleShot(true);
    connect(&_attesaRiposo, &QTimer::timeout, this, &Lettore::controlloRiposo);
    _motore = std::make_unique<MotoreSimulato>(_tempi.orologioSimulato);
    ascoltaMotore();
}

Lettore::~Lettore()
{
    _motore->disconnect(this); // the engine goes last and must not call into what is gone
}

// Null when the index is outside the queue, as with the -1 of an empty one; callers test for it.
BranoRef Lettore::corrente() const
{
    return _indice >= 0 && _indice < _coda.size() ? _coda.brano(_indice) : nullptr;
}

QVariantMap Lettore::branoCorrente() const
{
    const BranoRef b = corrente();
    if (!b)
        return {};
    return {{u"id"_s, b->id},
            {u"titolo"_s, b->titolo},
            {u"artista"_s, b->artista},
            {u"album"_s, b->nomeAlbum},
            {u"copertina"_s, b->copertina.value_or(QString())},
            {u"durataSecondi"_s, b->durataSecondi}};
}

int Lettore::durata() const
{
    const BranoRef b = corrente();
    return b ? b->durataSecondi : 0;
}

// Share of the track played: 90 s of 180 gives 0.5. A zero length answers 0 instead of dividing,
// and a position beyond the listed length stays at 1.
double Lettore::avanzamento() const
{
    const BranoRef b = corrente();
    if (!b || b->durataSecondi == 0)
        return 0;
    return std::clamp(_secondi / b->durataSecondi, 0.0, 1.0);
}

QList<bool> Lettore::segni() const
{
    QList<bool> s;
    s.reserve(_coda.size());
    for (const VoceCoda &v : _coda.voci())
        s.append(v.mio);
    return s;
}

QStringList Lettore::playlistMpv() const
{
    return _simulato ? QStringList() : _motore->playlist();
}

void Lettore::impostaAvviso(const QString &testo)
{
    if (testo == _avviso)
        return;
    _avviso = testo;
    emit avvisoCambiato();
}

void Lettore::impostaSecondi(double s)
{
    if (s == _secondi)
        return;
    _secondi = s;
    emit secondiCambiati();
}

void Lettore::impostaTempoFine(double t)
{
    if (t == _tempoFine)
        return;
    _tempoFine = t;
    emit tempoFineCambiato();
}

// While _fermo is true, play and skip go through riparti, which opens the queue again, instead of
// acting on the engine's list.
void Lettore::impostaFermo(bool fermo)
{
    if (fermo == _fermo)
        return;
    _fermo = fermo;
    emit cambiato();
}

void Lettore::impostaStaSuonando(bool attivo)
{
    if (attivo == _staSuonando)
        return;
    _staSuonando = attivo;
    emit cambiato();
}

// Each call stores the Api, but the engine is swapped only once. If the factory returns null the
// simulated engine stays, and a later call tries again.
QCoro::Task<> Lettore::collega(std::shared_ptr<const Api> api)
{
    _api = std::move(api);
    if (!_simulato)
        co_return;
    std::unique_ptr<Motore> reale = _fabbricaMotore();
    if (!reale)
        co_return;
    // What the clock was playing is reopened on the real engine at the next
    // command.
    _motore->disconnect(this);
    // Its signals are already disconnected, so stopping the old engine cannot alter the player's
    // state.
    co_await _motore->ferma();
    _motore = std::move(reale);
    _simulato = false;
    // The new engine has opened no queue yet; passoApertura stores the real number when it opens
    // one.
    _generazioneMotore = 0;
    _aperturaInAttesa.reset(); // its addresses were the clock's
    if (!_coda.isEmpty()) {
        impostaFermo(true);
        impostaStaSuonando(false);
    }
    annota(u"--- lettore collegato (mpv, "_s + QSysInfo::productType().toLower() + u") ---"_s);
    ascoltaMotore();
    // The setting may have been chosen before there was a real engine, so it is applied now.
    if (esclusivo)
        co_await impostaEsclusivo(true);
}

// Run for the simulated engine and again for the real one: the new engine first receives the
// current volume (0.35 becomes 35) and filters, then its signals are connected.
void Lettore::ascoltaMotore()
{
    Motore *m = _motore.get();
    m->impostaVolume(_volume * 100);
    m->filtriAlCaricamento = [this](const QString &indirizzo) { return filtriDaCaricare(indirizzo); };
    applicaFiltri();

    connect(m, &Motore::playlistCambiata, this, &Lettore::suPlaylist);
    connect(m, &Motore::suonando, this, &Lettore::suSuonando);
    connect(m, &Motore::posizione, this, &Lettore::suPosizione);
    connect(m, &Motore::errore, this, &Lettore::suErrore);
    connect(m, &Motore::registro, this, &Lettore::suRegistro);
    connect(m, &Motore::parametriAudio, this, &Lettore::suParametriAudio);
    connect(m, &Motore::dispositivoAudio, this, [](const QString &nome) { annota(u"mpv uscita audio: "_s + nome); });
    connect(m, &Motore::completato, this, &Lettore::suCompletato);
    connect(m, &Motore::riposo, this, &Lettore::suRiposo);
}

// The lookup of a downloaded copy comes last, so it is made only for a non-local track while
// offline.
bool Lettore::riproducibile(const Brano &b) const
{
    return b.locale() || inLinea() || fileScaricato(b.id).has_value();
}

// Keeps order and duplicates. Entries are dereferenced, so the list must hold no null.
QList<BranoRef> Lettore::soloRiproducibili(const QList<BranoRef> &brani) const
{
    QList<BranoRef> tenuti;
    for (const BranoRef &b : brani)
        if (riproducibile(*b))
            tenuti.append(b);
    return tenuti;
}

// Picks the address in order of preference: the track's own file, a downloaded copy, then the
// stream with its headers. It also records the address, so that filtriDaCaricare can find the
// track when the engine loads it; copies of one track share that record.
VoceMotore Lettore::voce(const BranoRef &b)
{
    VoceMotore v;
    if (b->percorso)
        v.indirizzo = *b->percorso;
    else if (const auto copia = fileScaricato(b->id))
        v.indirizzo = *copia;
    else if (_api)
        v = {_api->flusso(b->id, qualita), _api->intestazioni(), {}, 0};
    else
        v.indirizzo = b->id; // the simulated engine plays ids
    v.filtri = filtriPer(*b);
    v.durataSecondi = b->durataSecondi;
    _perIndirizzo.insert(v.indirizzo, b);
    return v;
}

// Each item starts with the filters of the settings in force when it starts.
std::optional<QString> Lettore::filtriDaCaricare(const QString &indirizzo) const
{
    // An address that is not recorded, for instance after nuovaCoda cleared the table, gives
    // nullopt rather than a filter text.
    const BranoRef b = _perIndirizzo.value(indirizzo);
    return b ? std::optional<QString>(filtriPer(*b)) : std::nullopt;
}

// Must run before apri: the table of addresses is emptied here and filled again by voce, so the
// other order would lose the new entries.
void Lettore::nuovaCoda(const QList<BranoRef> &brani)
{
    _coda.sostituisci(brani);
    _perIndirizzo.clear();
    codaModificata();
}

// Emits at once, so _indice must already fit the queue when this is called.
void Lettore::codaModificata()
{
    ++_versioneCoda;
    _modello->aggiorna(_coda);
    emit cambiato();
}

// Every change of the engine's playlist runs here, one step after the other.
// Not a coroutine itself: g++ 12 garbles some temporaries (member pointers,
// lambdas, braced lists) inside coroutine bodies, so the scheduling stays
// out of them.
QCoro::Task<> Lettore::inCatena(std::function<QCoro::Task<>()> passo)
{
    // The step is queued during this call, not when the task is awaited, so it runs even if the
    // caller drops the task.
    return attendiPasso(accoda(std::move(passo)));
}

// Returns the step's number. Numbers rise and steps run in order, so a single counter of finished
// steps tells any waiter whether its own is done.
quint64 Lettore::accoda(std::function<QCoro::Task<>()> passo)
{
    const quint64 mio = ++_passiAccodati;
    _passi.enqueue({mio, std::move(passo)});
    if (!_catenaAttiva) {
        // Steps start from the event loop, never inside the caller: requests
        // made together (two queues in a row) are all known by then.
        _catenaAttiva = true;
        QTimer::singleShot(0, this, &Lettore::avviaCatena);
    }
    return mio;
}

QCoro::Task<> Lettore::attendiPasso(quint64 passo)
{
    // passoFinito wakes the waiters after each step, so the number is checked again: one waiting
    // for step 5 sleeps on when step 3 ends. A step already finished does not wait at all.
    while (_passiFiniti < passo)
        co_await asincrono::prossimoSegnale(this, &Lettore::passoFinito);
}

void Lettore::avviaCatena()
{
    eseguiCatena();
}

QCoro::Task<> Lettore::eseguiCatena()
{
    // After a wait the player may be destroyed, and its members with it. This local pointer can
    // still be tested, so the cancelled wait is rethrown before any member is touched.
    const QPointer<Lettore> vivo(this);
    while (!_passi.isEmpty()) {
        // The function is moved into this coroutine's frame and stays alive until its step ends. A
        // suspended lambda coroutine reads its captures from that object, so it must not be a
        // temporary.
        auto [numero, passo] = _passi.dequeue();
        try {
            co_await passo();
        } catch (const asincrono::AttesaAnnullata &) {
            if (!vivo)
                throw; // the player is gone with its engine
        } catch (...) {
            // a failed step does not hold up the next
        }
        // Reached after a failed step too; otherwise whoever waits for that number would never
        // wake.
        _passiFiniti = numero;
        emit passoFinito();
    }
    // Nothing suspends between the last check of the queue and this line, so a later accoda sees
    // the flag cleared and starts the chain again.
    _catenaAttiva = false;
}

// The items are taken now: an edit made after this request reaches the
// engine as an edit of the opened list, not twice.
void Lettore::apri(int inizio, bool suona)
{
    QList<VoceMotore> voci;
    voci.reserve(_coda.size());
    for (const VoceCoda &v : _coda.voci())
        voci.append(voce(v.brano));
    // A newer request replaces one still waiting. After two plays in a row there are two steps:
    // the first opens the newer list, the second finds nothing to open.
    _aperturaInAttesa = Apertura{std::move(voci), inizio, _generazioneCoda, suona};
    // Counts scheduled steps, not lists, and drops again in passoApertura. controlloRiposo takes
    // no idle state for an end while it is above zero.
    ++_aperture;
    accoda([this] { return passoApertura(); }); // nobody waits for it
}

QCoro::Task<> Lettore::passoApertura()
{
    if (_aperturaInAttesa) {
        Apertura apertura = std::move(*_aperturaInAttesa);
        // Emptied before the wait, so a request that arrives during the opening is kept for its
        // own step.
        _aperturaInAttesa.reset();
        // Set before the engine answers, because suPlaylist must accept reports sent during the
        // opening, and edits queued behind this step must find their generation in force.
        _generazioneMotore = apertura.generazione;
        impostaFermo(false);
        annota(u"apro la coda: %1 brani, dal %2"_s.arg(apertura.voci.size()).arg(apertura.inizio + 1));
        QString errore;
        try {
            co_await _motore->apri(std::move(apertura.voci), apertura.inizio, apertura.suona);
        } catch (const std::exception &e) {
            errore = QString::fromUtf8(e.what());
        }
        // A catch block cannot contain co_await, so the text is carried out of it. The test is
        // isNull because an exception with an empty message gives an empty but non-null string.
        if (!errore.isNull())
            co_await aperturaFallita(errore, apertura.generazione);
        else if (inSpecchio())
            _motore->pausa(); // opened with play on, while another device became the output
    }
    // Balances the increment in apri, also when an earlier step already took the request.
    --_aperture;
}

// Nothing must play of a half-opened list: stop it, say so, and let the next
// command open the queue again. A newer queue already asked for says nothing.
QCoro::Task<> Lettore::aperturaFallita(QString errore, quint64 generazione)
{
    annota(u"apertura non riuscita: "_s + errore);
    try {
        co_await _motore->fermaTenendoLista();
    } catch (const std::exception &) {
    }
    // Checked after the stop, since another queue may have been requested during that wait; its
    // state must not be overwritten.
    if (_aperturaInAttesa || generazione != _generazioneCoda)
        co_return;
    impostaFermo(true);
    impostaStaSuonando(false);
    impostaAvviso(QString());
    impostaAvviso(messaggioAperturaFallita());
}

QCoro::Task<> Lettore::fermaMpv()
{
    // Takes effect at once, while the stop waits its turn in the chain; playlist reports arriving
    // in between are then ignored.
    impostaFermo(true);
    return inCatena([this]() -> QCoro::Task<> {
        try {
            co_await _motore->fermaTenendoLista();
        } catch (const std::exception &e) {
            annota(u"stop non riuscito: "_s + QString::fromUtf8(e.what()));
        }
    });
}

// Opens the same queue again from entry `i`, without a new generation, so edits already queued for
// it remain valid. The play state is shown before the engine confirms it.
void Lettore::riparti(int i)
{
    if (_coda.isEmpty())
        return;
    // An index out of range moves to the nearest entry: in a queue of 4, -1 becomes 0 and 7
    // becomes 3.
    i = std::clamp<int>(i, 0, int(_coda.size()) - 1);
    // This local hides the signal of the same name, hence the `this->` on the emit below.
    const bool cambiato = i != _indice;
    _indice = i;
    impostaSecondi(0);
    impostaTempoFine(0);
    _staSuonando = true;
    apri(i);
    emit this->cambiato();
    if (cambiato)
        avvisaCambio();
}

// Passes the callback the current track followed by the rest of the queue.
void Lettore::avvisaCambio()
{
    if (alCambioBrano && _indice >= 0)
        alCambioBrano(_coda.brani(_indice));
}

void Lettore::riproduciInPausa(const QList<BranoRef> &brani, int da)
{
    // Under the mirror the request is dropped, because riproduciQui would act on the local engine.
    if (!inSpecchio())
        riproduciQui(brani, da, false, false);
}

// Replaces the queue with the playable entries and schedules its opening. When none can play, the
// present queue and playback are left as they are and only the notice changes.
void Lettore::riproduciQui(const QList<BranoRef> &brani, int da, bool casuale, bool suona)
{
    if (brani.isEmpty())
        return;
    da = int(std::clamp<qsizetype>(da, 0, brani.size() - 1));
    // The chosen entry itself, not the first copy of its track.
    QList<BranoRef> tenuti;
    int inizio = 0;
    for (int i = 0; i < brani.size(); ++i) {
        if (!riproducibile(*brani[i]))
            continue;
        // Dropped entries shift the start: for A, B, C with B unplayable and `da` 2, C starts at
        // 1. If the chosen entry itself is dropped, `inizio` stays 0.
        if (i == da)
            inizio = int(tenuti.size());
        tenuti.append(brani[i]);
    }
    if (tenuti.isEmpty()) {
        impostaAvviso(u"Senza connessione: questo brano non è scaricato."_s);
        return;
    }
    if (casuale) {
        // Positions are shuffled and then mapped back to tracks. Playback starts at the first
        // shuffled entry, so `da` has no say here.
        QList<int> ordine(tenuti.size());
        std::iota(ordine.begin(), ordine.end(), 0);
        mescola(ordine);
        QList<BranoRef> mescolati;
        mescolati.reserve(tenuti.size());
        for (int i : std::as_const(ordine))
            mescolati.append(tenuti[i]);
        tenuti = std::move(mescolati);
        inizio = 0;
    }
    // Raised before apri, which records it in the request. Edits still queued for the former queue
    // stop once the engine takes the new number.
    ++_generazioneCoda;
    // Set before nuovaCoda, whose signal makes listeners read the index together with the new
    // queue.
    _indice = inizio;
    nuovaCoda(tenuti);
    impostaSecondi(0);
    impostaAvviso(QString());

    _ripresa.annulla();
    _guardia.comandoUtente(adessoMs());
    const QString come = casuale ? u" (casuale)"_s : suona ? QString() : u" (in pausa)"_s;
    annota(u"comando: riproduci %1 brani dal %2%3"_s.arg(_coda.size()).arg(inizio + 1).arg(come));
    apri(inizio, suona); // each item carries its own gain from its first sample
    _staSuonando = suona;
    emit cambiato();
    avvisaCambio();
}

// Must come before the engine moves: the guard then knows of a user command when it judges a track
// left after a short time.
void Lettore::comandoSalto(const QString &testo)
{
    _ripresa.annulla();
    _guardia.comandoUtente(adessoMs());
    annota(u"comando: "_s + testo);
}

void Lettore::saltaQui(int i)
{
    if (i < 0 || i >= _coda.size())
        return;
    comandoSalto(u"salta al %1"_s.arg(i + 1));
    // With a live list only the engine is told; _indice follows when suPlaylist reports the new
    // entry.
    if (_fermo)
        riparti(i);
    else
        _motore->salta(i);
}

void Lettore::avantiQui()
{
    if (_coda.isEmpty())
        return;
    comandoSalto(u"avanti"_s);
    if (_fermo) {
        // On the last entry of a stopped queue nothing is reopened.
        if (_indice + 1 < _coda.size())
            riparti(_indice + 1);
    } else {
        _motore->avanti();
    }
}

void Lettore::indietroQui()
{
    if (_coda.isEmpty())
        return;
    comandoSalto(u"indietro"_s);
    // Past 3 seconds the current track starts over, otherwise the previous one plays. Positions
    // from the engine are whole seconds, so 3.7 s counts as 3 and still goes back.
    if (_fermo)
        riparti(_secondi > 3 ? _indice : std::max(_indice - 1, 0));
    else if (_secondi > 3)
        _motore->cerca(0);
    else
        _motore->indietro();
}

void Lettore::vaiAQui(double frazione)
{
    const BranoRef b = corrente();
    if (!b)
        return;
    // For 201 s and 0.5 this is 100.5: _secondi shows 100, _tempoFine 100.5. Both change before
    // the engine answers.
    const double x = b->durataSecondi * std::clamp(frazione, 0.0, 1.0);
    impostaSecondi(std::floor(x));
    impostaTempoFine(x);
    _guardia.comandoUtente(adessoMs());
    // Rounded to the millisecond: 66.66666 is sent as 66.667.
    _motore->cerca(std::round(x * 1000) / 1000);
}

void Lettore::vaiASecondi(double secondi)
{
    const BranoRef b = corrente();
    // Turned into the fraction vaiA expects, 30 s of 120 being 0.25; a track of zero length is
    // skipped to avoid the division.
    if (b && b->durataSecondi != 0)
        vaiA(secondi / b->durataSecondi);
}

void Lettore::suonaComando()
{
    _ripresa.annulla();
    _guardia.comandoUtente(adessoMs());
    annota(u"comando: play"_s);
    if (_fermo)
        riparti(_indice);
    else
        _motore->suona();
}

void Lettore::playPausaQui()
{
    if (!corrente())
        return;
    if (_staSuonando)
        pausaQui();
    else
        suonaComando();
}

void Lettore::pausaQui()
{
    // A recovery under way can be paused too, although nothing sounds: it is cancelled so it will
    // not start playback later. _staSuonando changes when the engine reports.
    if (_staSuonando || _ripresa.attiva()) {
        _ripresa.annulla();
        annota(u"comando: pausa"_s);
        _motore->pausa();
    }
}

void Lettore::riprendiQui()
{
    if (corrente() && !_staSuonando)
        suonaComando();
}

void Lettore::impostaVolumeQui(double volume)
{
    // NaN would pass through clamp and differ from any stored volume, so it is refused first.
    if (!std::isfinite(volume))
        return;
    volume = std::clamp(volume, 0.0, 1.0);
    if (volume == _volume)
        return;
    _volume = volume;
    _motore->impostaVolume(_volume * 100);
    emit cambiato();
}

QCoro::Task<> Lettore::passoFerma()
{
    try {
        co_await _motore->ferma();
    } catch (const std::exception &) {
    }
}

// The new generation makes late playlist reports of the old queue void, and the opening still
// waiting is dropped, so its step finds nothing to do.
QCoro::Task<> Lettore::fermaTutto()
{
    _ripresa.annulla();
    _guardia.azzera();
    ++_generazioneCoda;
    _aperturaInAttesa.reset();
    return inCatena([this] { return passoFerma(); });
}

QCoro::Task<> Lettore::svuota()
{
    // The number fermaTutto is about to assign. From 4 it expects 5; if a play during the wait has
    // made it 6, that queue must not be emptied.
    const quint64 g = _generazioneCoda + 1;
    co_await fermaTutto();
    if (g != _generazioneCoda)
        co_return; // a newer queue was started meanwhile
    codaVuota();
}

void Lettore::codaVuota()
{
    // There is no queue left to reopen.
    impostaFermo(false);
    _indice = -1;
    nuovaCoda({});
    impostaStaSuonando(false);
    impostaSecondi(0);
}

// Set once the engine reports a position inside a track that has a length.
std::shared_ptr<bool> Lettore::segnaPartenza(QObject *contesto, bool inPausa)
{
    auto partito = std::make_shared<bool>(false);
    // Counts positions from 1 to 4999 ms, and 0 as well when starting paused, where time does not
    // advance. The flag is shared because the connection and the caller both hold it; the
    // connection ends with `contesto`.
    connect(_motore.get(), &Motore::posizione, contesto, [partito, inPausa](qint64 ms, double durata) {
        *partito = *partito || ((ms > 0 || (inPausa && ms == 0)) && ms < 5000 && durata > 0);
    });
    return partito;
}

QCoro::Task<> Lettore::attendiPartenza(bool inPausa)
{
    if (_simulato)
        co_return;
    QTimer limite;
    limite.setSingleShot(true);
    limite.start(_tempi.limitePartenza);
    QObject ascolto;
    const std::shared_ptr<bool> partito = segnaPartenza(&ascolto, inPausa);
    // Wakes at least every 50 ms, so the limit is noticed even if the engine reports no position.
    // After a start or a timeout alike, the pause below follows.
    while (!*partito && limite.isActive())
        co_await asincrono::prossimoSegnale(_motore.get(), &Motore::posizione, std::chrono::milliseconds(50));
    co_await asincrono::pausa(this, _tempi.dopoPartenza);
}

void Lettore::suPlaylist(const QStringList &indirizzi, int i)
{
    // A start reported while the engine still holds an older queue, or before
    // the latest opening ran, belongs to that older list.
    if (inSpecchio() || _aperturaInAttesa || _generazioneMotore != _generazioneCoda)
        return;
    if (indirizzi.isEmpty() || _fermo || i < 0 || i >= indirizzi.size())
        return;
    // If the address the guard was following has left the list, the track was replaced, which the
    // guard must tell apart from a failure.
    const bool sostituito = _guardia.indirizzo() && !indirizzi.contains(*_guardia.indirizzo());
    // Milliseconds, widened to 64 bits before multiplying: 215 s gives 215000. An index beyond the
    // queue gives 0.
    const std::int64_t attesoMs = i < _coda.size() ? std::int64_t(_coda.brano(i)->durataSecondi) * 1000 : 0;
    const EsitoGuardia esito = _guardia.cambio(indirizzi[i], i, adessoMs(), attesoMs, sostituito);
    if (i < _coda.size() && i != _indice) {
        _indice = i;
        impostaSecondi(0);
        const BranoRef b = _coda.brano(i);
        annota(u"brano %1/%2: %3 - %4"_s.arg(i + 1).arg(_coda.size()).arg(b->titolo, b->artista));
        emit cambiato();
        avvisaCambio();
    }
    // Comes last, so recovery acting on the verdict reads the updated _indice.
    _ripresa.dopoEsito(esito);
}

void Lettore::suSuonando(bool attivo)
{
    if (inSpecchio())
        return;
    // Sound from the engine means its list is in use again, except during a recovery, which
    // handles that state itself.
    if (attivo && _fermo && !_ripresa.attiva())
        impostaFermo(false);
    impostaStaSuonando(attivo);
}

void Lettore::suPosizione(qint64 ms, double)
{
    if (inSpecchio())
        return;
    // Below zero for a moment at a gapless join, while the output still
    // sounds the end of the previous track: the guard counts that as heard,
    // the views show the new one's start.
    _guardia.posizione(ms, adessoMs());
    _ripresa.suPosizione();
    const double fine = std::max<qint64>(ms, 0) / 1000.0;
    impostaSecondi(std::floor(fine));
    // Limits the signals: after 12.30, a report of 12.35 is skipped and 12.45 is shown. The
    // absolute difference lets backward jumps through.
    if (std::abs(fine - _tempoFine) >= 0.1)
        impostaTempoFine(fine);
}

void Lettore::suErrore(const QString &testo)
{
    _guardia.errore(adessoMs());
    // The guard counts the error in any case, but no notice appears while recovery is working or
    // playback is already stopped.
    const bool silenzioso = _ripresa.attiva() || _fermo;
    if (Api::flussoNonAperto(testo)) {
        if (!silenzioso)
            impostaAvviso(u"Non riesco ad aprire il brano dal server."_s);
        // Asked for even when the notice was withheld.
        if (controllaSessione)
            controllaSessione();
        return;
    }
    if (!silenzioso)
        impostaAvviso(erroreLeggibile(testo));
}

void Lettore::suRegistro(const QString &prefisso, const QString &livello, const QString &testo)
{
    annota(u"mpv %1 %2: %3"_s.arg(prefisso, livello, testo));
    if (livello == u"error") {
        // Kept for Ripresa, which reads it through ultimoErrore and clears it with
        // dimenticaErrore.
        _ultimoErrore = prefisso + u": "_s + testo;
        // mpv logs its audio output under "ao"; such errors also count as evidence that a track
        // failed.
        if (prefisso.startsWith(u"ao"))
            _guardia.errore(adessoMs());
    }
}

void Lettore::suParametriAudio(const QString &frequenza, const QString &formato, const QString &canali)
{
    // Missing frequency or format becomes "?", and trimming removes the space left by empty
    // channels.
    const QString testo = ((frequenza.isNull() ? u"?"_s : frequenza) + u" Hz "_s + (formato.isNull() ? u"?"_s : formato)
                           + u' ' + canali)
                              .trimmed();
    if (testo == _formatoAudio)
        return;
    _formatoAudio = testo;
    annota(u"formato audio: "_s + testo);
}

// The current item stands at its end. With "stop at the end of the track"
// the next one is made current, paused at its start; after the last item
// the queue is over.
void Lettore::suCompletato(bool fine)
{
    if (!fine || inSpecchio() || _fermo || _aperturaInAttesa || _generazioneMotore != _generazioneCoda)
        return;
    const bool ultimo = _indice + 1 >= _coda.size();
    if (_fineBrano) {
        // The stop serves once: flag and engine setting are both cleared before moving on, or the
        // next track would halt at its end too.
        _fineBrano = false;
        _motore->fermaAFineVoce(false);
        annota(u"fermo alla fine del brano"_s);
        emit cambiato();
        if (!ultimo) {
            _motore->salta(_indice + 1, false);
            return;
        }
    }
    // With more entries the engine goes on by itself. A requested stop on the last track falls
    // through to here and ends the queue.
    if (!ultimo)
        return;
    // It reached its end, so it played: no verdict of the guard is needed.
    annota(u"coda finita (ultimo brano arrivato alla fine)"_s);
    _guardia.ferma();
    fermaAllaFine(EsitoGuardia::bene, QString());
}

// A good verdict leaves the queue stopped, to be reopened by the next play; any other starts
// recovery with the given reason.
void Lettore::fermaAllaFine(EsitoGuardia esito, const QString &motivo)
{
    if (esito == EsitoGuardia::bene) {
        impostaFermo(true);
        impostaStaSuonando(false);
    } else {
        _ripresa.avvia(motivo);
    }
}

// The wait is a timer of ours, not a suspended coroutine: one still waiting
// when the player goes would never end, and its frame would be lost.
void Lettore::suRiposo()
{
    // Starting the timer again restarts it, so several idle reports close together lead to one
    // check.
    if (!inSpecchio() && !_fermo && !_coda.isEmpty())
        _attesaRiposo.start(_tempi.attesaRiposo);
}

QCoro::Task<> Lettore::controlloRiposo()
{
    if (inSpecchio() || _fermo || _coda.isEmpty() || _aperture >= 1)
        co_return;
    bool riposo = false;
    try {
        riposo = co_await _motore->aRiposo();
    } catch (const std::exception &) {
        co_return;
    }
    // The conditions are tested again because a command may have changed them while the engine was
    // answering.
    if (!riposo || inSpecchio() || _fermo || _aperture >= 1)
        co_return;
    // The followed track is no longer in the engine's list, so the guard stops following it before
    // finito gives its verdict.
    if (_guardia.indirizzo() && !_motore->playlist().contains(*_guardia.indirizzo()))
        _guardia.ferma();
    const EsitoGuardia esito = _guardia.finito(adessoMs());
    annota(u"mpv a riposo con la coda caricata (brano %1/%2)"_s.arg(_indice + 1).arg(_coda.size()));
    fermaAllaFine(esito, u"l'ultimo brano non e' partito"_s);
}
