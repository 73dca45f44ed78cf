#include "player/lettore.h"

#include "player/testi_errore.h"
#include "registro/registro.h"

#include "asincrono/orologio.h"
#include "asincrono/prossimo_segnale.h"

#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

Lettore::Lettore(std::function<std::unique_ptr<Motore>()> fabbricaMotore, TempiLettore tempi, QObject *parent)
    : QObject(parent)
    , adessoMs(orologioConSospensioneMs)
    , _fabbricaMotore(std::move(fabbricaMotore))
    , _tempi(tempi)
{
    _orologio.setInterval(_tempi.orologioSimulato);
    connect(&_orologio, &QTimer::timeout, this, &Lettore::tic);
    _timerProva.setSingleShot(true);
    connect(&_timerProva, &QTimer::timeout, this, &Lettore::provaScaduta);
    _timerSpegnimento.setSingleShot(true);
    connect(&_timerSpegnimento, &QTimer::timeout, this, &Lettore::timerScaduto);
}

Lettore::~Lettore() = default;

BranoRef Lettore::corrente() const
{
    return _indice >= 0 && _indice < _coda.size() ? _coda[_indice] : nullptr;
}

double Lettore::avanzamento() const
{
    const BranoRef b = corrente();
    if (!b || b->durataSecondi == 0)
        return 0;
    return std::clamp(_secondi / b->durataSecondi, 0.0, 1.0);
}

QStringList Lettore::playlistMpv() const
{
    return _motore ? _motore->playlist() : QStringList();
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

// Set when the engine is created: gapless playback with prefetch and a
// stream cache in memory.
QList<std::pair<QString, QString>> Lettore::proprietaDiAvvio()
{
    return {{u"vid"_s, u"no"_s},           {u"audio-display"_s, u"no"_s}, {u"gapless-audio"_s, u"yes"_s},
            {u"prefetch-playlist"_s, u"yes"_s}, {u"cache"_s, u"yes"_s},        {u"cache-on-disk"_s, u"no"_s},
            {u"demuxer-max-bytes"_s, u"150MiB"_s}};
}

QCoro::Task<> Lettore::collega(std::shared_ptr<const Api> api)
{
    _api = std::move(api);
    if (_motore)
        co_return;
    creaMotore();
    const QList<std::pair<QString, QString>> proprieta = proprietaDiAvvio();
    for (const auto &[nome, valore] : proprieta) {
        try {
            co_await _motore->impostaProprieta(nome, valore);
        } catch (const ErroreMotore &) {
        }
    }
    ascoltaMotore();
    if (esclusivo)
        co_await impostaEsclusivo(true);
}

void Lettore::creaMotore()
{
    _motore = _fabbricaMotore();
    annota(u"--- lettore collegato (mpv, "_s + QSysInfo::productType().toLower() + u") ---"_s);
}

void Lettore::ascoltaMotore()
{
    _motore->osserva(u"idle-active"_s);
    _motore->impostaVolume(_volume * 100);
    applicaFiltri();

    Motore *m = _motore.get();
    connect(m, &Motore::playlistCambiata, this, &Lettore::suPlaylist);
    connect(m, &Motore::suonando, this, &Lettore::suSuonando);
    connect(m, &Motore::posizione, this, &Lettore::suPosizione);
    connect(m, &Motore::errore, this, &Lettore::suErrore);
    connect(m, &Motore::registro, this, &Lettore::suRegistro);
    connect(m, &Motore::parametriAudio, this, &Lettore::suParametriAudio);
    connect(m, &Motore::dispositivoAudio, this,
            [](const QString &nome) { annota(u"mpv uscita audio: "_s + nome); });
    connect(m, &Motore::completato, this, [](bool fine) {
        if (fine)
            annota(u"coda finita (ultimo brano arrivato alla fine)"_s);
    });
    connect(m, &Motore::proprieta, this, [this](const QString &nome, const QString &valore) {
        if (nome == u"idle-active" && valore == u"yes")
            controlloRiposo();
    });
}

bool Lettore::riproducibile(const Brano &b) const
{
    return b.locale() || inLinea() || fileScaricato(b.id).has_value();
}

VoceMotore Lettore::voce(const Brano &b)
{
    VoceMotore v;
    if (b.percorso)
        v.indirizzo = *b.percorso;
    else if (const auto copia = fileScaricato(b.id))
        v.indirizzo = *copia;
    else
        v = {_api->flusso(b.id, qualita), _api->intestazioni(), {}};
    v.filtri = filtriPer(b);
    _filtriCaricati.insert(v.indirizzo, v.filtri);
    return v;
}

QList<VoceMotore> Lettore::mediaDellaCoda()
{
    _filtriCaricati.clear();
    QList<VoceMotore> voci;
    voci.reserve(_coda.size());
    for (const BranoRef &b : _coda)
        voci.append(voce(*b));
    return voci;
}

// Every change of the engine's playlist runs here, one step after the other.
// Not a coroutine itself: g++ 12 garbles some temporaries (member pointers,
// lambdas, braced lists) inside coroutine bodies, so the scheduling stays
// out of them.
QCoro::Task<> Lettore::inCatena(std::function<QCoro::Task<>()> passo)
{
    const quint64 mio = ++_passiAccodati;
    _passi.enqueue({mio, std::move(passo)});
    if (!_catenaAttiva) {
        // Steps start from the event loop, never inside the caller: requests
        // made together (two queues in a row) are all known by then.
        _catenaAttiva = true;
        QTimer::singleShot(0, this, &Lettore::avviaCatena);
    }
    return attendiPasso(mio);
}

QCoro::Task<> Lettore::attendiPasso(quint64 passo)
{
    while (_passiFiniti < passo)
        co_await asincrono::prossimoSegnale(this, &Lettore::passoFinito);
}

void Lettore::avviaCatena()
{
    eseguiCatena();
}

QCoro::Task<> Lettore::eseguiCatena()
{
    while (!_passi.isEmpty()) {
        auto [numero, passo] = _passi.dequeue();
        try {
            co_await passo();
        } catch (...) {
            // a failed step does not hold up the next
        }
        _passiFiniti = numero;
        emit passoFinito();
    }
    _catenaAttiva = false;
}

void Lettore::apri(int inizio)
{
    _aperturaInAttesa = {inizio, _generazioneCoda};
    ++_aperture;
    inCatena([this]() -> QCoro::Task<> {
        if (_motore && _aperturaInAttesa) {
            const auto [inizio, generazione] = *_aperturaInAttesa;
            _aperturaInAttesa.reset();
            _generazioneMotore = generazione;
            _fermo = false;
            annota(u"apro la coda: %1 brani, dal %2"_s.arg(_coda.size()).arg(inizio + 1));
            try {
                co_await _motore->apri(mediaDellaCoda(), inizio);
            } catch (const std::exception &e) {
                annota(u"apertura non riuscita: "_s + QString::fromUtf8(e.what()));
            }
        }
        --_aperture;
    });
}

QCoro::Task<> Lettore::fermaMpv()
{
    if (!_motore)
        return attendiPasso(0);
    _fermo = true;
    return inCatena([this]() -> QCoro::Task<> {
        try {
            _motore->pausa();
            const QStringList ferma{u"stop"_s, u"keep-playlist"_s};
            co_await _motore->comando(ferma);
        } catch (const std::exception &e) {
            annota(u"stop non riuscito: "_s + QString::fromUtf8(e.what()));
        }
    });
}

void Lettore::riparti(int i)
{
    if (_coda.isEmpty())
        return;
    i = std::clamp<int>(i, 0, int(_coda.size()) - 1);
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

void Lettore::avvisaCambio()
{
    if (alCambioBrano && _indice >= 0)
        alCambioBrano(_coda.mid(_indice));
}

void Lettore::riproduci(const QList<BranoRef> &brani, int da, bool casuale)
{
    if (brani.isEmpty())
        return;
    const BranoRef scelto = brani[std::clamp<qsizetype>(da, 0, brani.size() - 1)];
    QList<BranoRef> tenuti;
    for (const BranoRef &b : brani)
        if (riproducibile(*b))
            tenuti.append(b);
    if (tenuti.isEmpty()) {
        impostaAvviso(u"Senza connessione: questo brano non è scaricato."_s);
        return;
    }
    int inizio = std::max<int>(0, int(tenuti.indexOf(scelto)));
    if (casuale) {
        std::shuffle(tenuti.begin(), tenuti.end(), *QRandomGenerator::global());
        inizio = 0;
    }
    _coda = tenuti;
    _miei.clear();
    ++_idCoda;
    ++_generazioneCoda;
    _indice = inizio;
    impostaSecondi(0);
    impostaAvviso(QString());

    if (senzaMotore()) {
        avviaOrologio();
        return;
    }
    annullaRipresa();
    _guardia.comandoUtente(adessoMs());
    annota(u"comando: riproduci %1 brani dal %2%3"_s.arg(_coda.size()).arg(inizio + 1).arg(casuale ? u" (casuale)"_s : QString()));
    apri(inizio); // each item carries its own gain from its first sample
    _staSuonando = true;
    emit cambiato();
    avvisaCambio();
}

void Lettore::comandoSalto(const QString &testo)
{
    annullaRipresa();
    _guardia.comandoUtente(adessoMs());
    annota(u"comando: "_s + testo);
}

void Lettore::salta(int i)
{
    if (i < 0 || i >= _coda.size())
        return;
    if (senzaMotore()) {
        _indice = i;
        impostaSecondi(0);
        emit cambiato();
        return;
    }
    comandoSalto(u"salta al %1"_s.arg(i + 1));
    if (_fermo)
        riparti(i);
    else
        _motore->salta(i);
}

void Lettore::avanti()
{
    if (_coda.isEmpty())
        return;
    if (senzaMotore()) {
        _indice = int((_indice + 1) % _coda.size());
        impostaSecondi(0);
        emit cambiato();
        return;
    }
    comandoSalto(u"avanti"_s);
    if (_fermo) {
        if (_indice + 1 < _coda.size())
            riparti(_indice + 1);
    } else {
        _motore->avanti();
    }
}

void Lettore::indietro()
{
    if (_coda.isEmpty())
        return;
    if (senzaMotore()) {
        if (_secondi <= 3)
            _indice = int((_indice + _coda.size() - 1) % _coda.size());
        impostaSecondi(0);
        emit cambiato();
        return;
    }
    comandoSalto(u"indietro"_s);
    if (_fermo)
        riparti(_secondi > 3 ? _indice : std::max(_indice - 1, 0));
    else if (_secondi > 3)
        _motore->cerca(0);
    else
        _motore->indietro();
}

void Lettore::vaiA(double frazione)
{
    const BranoRef b = corrente();
    if (!b)
        return;
    const double x = b->durataSecondi * std::clamp(frazione, 0.0, 1.0);
    impostaSecondi(std::floor(x));
    impostaTempoFine(x);
    if (senzaMotore())
        return;
    _guardia.comandoUtente(adessoMs());
    _motore->cerca(std::round(x * 1000) / 1000);
}

void Lettore::vaiASecondi(double secondi)
{
    const BranoRef b = corrente();
    if (b && b->durataSecondi != 0)
        vaiA(secondi / b->durataSecondi);
}

void Lettore::suonaComando()
{
    annullaRipresa();
    _guardia.comandoUtente(adessoMs());
    annota(u"comando: play"_s);
    if (_fermo)
        riparti(_indice);
    else
        _motore->suona();
}

void Lettore::playPausa()
{
    if (!corrente())
        return;
    if (senzaMotore()) {
        if (_staSuonando)
            fermaOrologio();
        else
            avviaOrologio();
        return;
    }
    if (_staSuonando)
        pausa();
    else
        suonaComando();
}

void Lettore::pausa()
{
    if (senzaMotore()) {
        if (_staSuonando)
            fermaOrologio();
        return;
    }
    if (_staSuonando || ripresaInCorso()) {
        annullaRipresa();
        annota(u"comando: pausa"_s);
        _motore->pausa();
    }
}

void Lettore::riprendi()
{
    if (senzaMotore() || _staSuonando)
        return;
    suonaComando();
}

void Lettore::impostaVolume(double volume)
{
    _volume = std::clamp(volume, 0.0, 1.0);
    if (_motore)
        _motore->impostaVolume(_volume * 100);
    emit cambiato();
}

QCoro::Task<> Lettore::svuota()
{
    annullaRipresa();
    _guardia.azzera();
    ++_generazioneCoda;
    fermaOrologio();
    if (_motore) {
        const std::function<QCoro::Task<>()> passo = [this]() -> QCoro::Task<> {
            try {
                co_await _motore->ferma();
            } catch (const std::exception &) {
            }
        };
        co_await inCatena(passo);
    }
    _fermo = false;
    _coda.clear();
    _miei.clear();
    ++_idCoda;
    _indice = -1;
    _staSuonando = false;
    impostaSecondi(0);
    emit cambiato();
}

QCoro::Task<> Lettore::attendiPartenza()
{
    if (!_motore)
        co_return;
    QTimer limite;
    limite.setSingleShot(true);
    limite.start(_tempi.limitePartenza);
    bool partito = false;
    const auto connessione = connect(_motore.get(), &Motore::posizione, this, [&](qint64 ms, double durata) {
        partito = partito || (ms > 0 && ms < 5000 && durata > 0);
    });
    while (!partito && limite.isActive())
        co_await asincrono::prossimoSegnale(_motore.get(), &Motore::posizione, std::chrono::milliseconds(50));
    disconnect(connessione);
    co_await asincrono::pausa(this, _tempi.dopoPartenza);
}

void Lettore::avviaOrologio()
{
    _staSuonando = true;
    _orologio.start();
    emit cambiato();
}

void Lettore::fermaOrologio()
{
    const bool cambiato = _staSuonando || _orologio.isActive();
    _staSuonando = false;
    _orologio.stop();
    if (cambiato)
        emit this->cambiato();
}

void Lettore::tic()
{
    const BranoRef b = corrente();
    if (!b)
        return;
    const double x = _secondi + 1;
    if (x >= b->durataSecondi) {
        avanti();
        return;
    }
    impostaSecondi(x);
    impostaTempoFine(_secondi);
}

void Lettore::suPlaylist(const QStringList &indirizzi, int i)
{
    if (inSpecchio() || indirizzi.isEmpty() || _fermo || i < 0 || i >= indirizzi.size())
        return;
    const bool sostituito = _guardia.indirizzo() && !indirizzi.contains(*_guardia.indirizzo());
    const std::int64_t attesoMs = i < _coda.size() ? std::int64_t(_coda[i]->durataSecondi) * 1000 : 0;
    const EsitoGuardia esito = _guardia.cambio(indirizzi[i], i, adessoMs(), attesoMs, sostituito);
    if (i < _coda.size() && i != _indice) {
        const bool consecutivo = _indice >= 0 && i == _indice + 1;
        _indice = i;
        impostaSecondi(0);
        applicaGuadagno();
        if (_fineBrano && consecutivo) {
            _fineBrano = false;
            _motore->pausa();
            _motore->cerca(0);
        }
        const BranoRef b = _coda[i];
        annota(u"brano %1/%2: %3 - %4"_s.arg(i + 1).arg(_coda.size()).arg(b->titolo, b->artista));
        emit cambiato();
        avvisaCambio();
    }
    dopoEsito(esito);
}

void Lettore::suSuonando(bool attivo)
{
    if (inSpecchio())
        return;
    if (attivo && _fermo && !ripresaInCorso())
        _fermo = false;
    if (attivo != _staSuonando) {
        _staSuonando = attivo;
        emit cambiato();
    }
}

void Lettore::suPosizione(qint64 ms, double)
{
    if (inSpecchio())
        return;
    _guardia.posizione(ms, adessoMs());
    if (_statoRipresa == Ripresa::inProva && _guardia.suonato())
        ripresaRiuscita();
    impostaSecondi(std::floor(ms / 1000.0));
    const double fine = ms / 1000.0;
    if (std::abs(fine - _tempoFine) >= 0.1)
        impostaTempoFine(fine);
}

void Lettore::suErrore(const QString &testo)
{
    _guardia.errore(adessoMs());
    const bool silenzioso = ripresaInCorso() || _fermo;
    if (testo.toLower().contains(u"failed to open") && testo.contains(u"/api/library/stream")) {
        if (!silenzioso)
            impostaAvviso(u"Non riesco ad aprire il brano dal server."_s);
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
        _ultimoErrore = prefisso + u": "_s + testo;
        if (prefisso.startsWith(u"ao"))
            _guardia.errore(adessoMs());
    }
}

void Lettore::suParametriAudio(const QVariantMap &p)
{
    const QString frequenza = p.value(u"samplerate"_s).isValid() ? p.value(u"samplerate"_s).toString() : u"?"_s;
    const QString formato = p.value(u"format"_s).isValid() ? p.value(u"format"_s).toString() : u"?"_s;
    const QString canali = p.value(u"hr-channels"_s, p.value(u"channels"_s)).toString();
    const QString testo = (frequenza + u" Hz "_s + formato + u' ' + canali).trimmed();
    if (testo == _formatoAudio)
        return;
    _formatoAudio = testo;
    annota(u"formato audio: "_s + testo);
}

QCoro::Task<> Lettore::controlloRiposo()
{
    if (inSpecchio() || _fermo || _coda.isEmpty())
        co_return;
    co_await asincrono::pausa(this, _tempi.attesaRiposo);
    if (!_motore || inSpecchio() || _fermo || _coda.isEmpty() || _aperture >= 1)
        co_return;
    QString riposo;
    try {
        riposo = co_await _motore->leggiProprieta(u"idle-active"_s);
    } catch (const std::exception &) {
        co_return;
    }
    if (riposo != u"yes" || inSpecchio() || _fermo || _aperture >= 1)
        co_return;
    if (_guardia.indirizzo() && !_motore->playlist().contains(*_guardia.indirizzo()))
        _guardia.ferma();
    const EsitoGuardia esito = _guardia.finito(adessoMs());
    annota(u"mpv a riposo con la coda caricata (brano %1/%2)"_s.arg(_indice + 1).arg(_coda.size()));
    if (esito == EsitoGuardia::bene) {
        _fermo = true;
        if (_staSuonando) {
            _staSuonando = false;
            emit cambiato();
        }
    } else {
        avviaRipresa(u"l'ultimo brano non e' partito"_s);
    }
}
