#include "radio/radio.h"

#include "radio/coda_radio.h"

namespace {

QCoro::Task<> fatto()
{
    co_return;
}

} // namespace

Radio::Radio(Lettore &lettore, std::function<std::shared_ptr<const Libreria>()> libreria, QObject *parent)
    : QObject(parent)
    , _lettore(lettore)
    , _libreria(std::move(libreria))
{
}

Radio::~Radio() = default;

Radio::Indicizzata Radio::indicizzata()
{
    std::shared_ptr<const Libreria> l = _libreria ? _libreria() : nullptr;
    if (!l)
        return {};
    const IndiceRadio *indice = &IndiceRadio::di(*l);
    return {std::move(l), indice};
}

QSet<QString> Radio::ultimi15(const BranoRef &brano) const
{
    QSet<QString> r;
    for (const QString &id : _idRecenti.mid(0, 15))
        if (id != brano->id)
            r.insert(id);
    return r;
}

// What the queue still holds from the current track on: never offered twice.
QSet<QString> Radio::daQuiInPoi() const
{
    QSet<QString> r;
    const QList<BranoRef> &coda = _lettore.coda();
    for (int i = std::max(_lettore.indice(), 0); i < coda.size(); ++i)
        r.insert(coda[i]->id);
    return r;
}

// Without the tracks heard last, unless that leaves fewer than 5.
QList<BranoRef> Radio::codaConRipiego(const IndiceRadio &indice, const BranoRef &seme, int limite, QSet<QString> sempre)
{
    QList<BranoRef> lista = ::codaRadio(indice, *seme, generatore, ultimi15(seme) | sempre, limite);
    if (lista.size() < 5)
        lista = ::codaRadio(indice, *seme, generatore, sempre, limite);
    return lista;
}

void Radio::avviaRadio(const BranoRef &seme)
{
    const Indicizzata li = indicizzata();
    if (!li || !seme)
        return;
    const QList<BranoRef> lista = codaConRipiego(*li.indice, seme, 50, {});
    _seme = seme;
    _suonati.clear();
    _accodati = QStringList{seme->id} + idDi(lista);
    _generazione = -1; // the first track change of the new queue is the radio's
    const quint64 prima = _lettore.generazioneCoda();
    _lettore.riproduci(QList<BranoRef>{seme} + lista);
    // Unchanged: nothing was playable, or another device plays it.
    _generazione = _lettore.generazioneCoda() != prima ? qint64(_lettore.generazioneCoda()) : -1;
}

void Radio::avviaMix(const QString &chiave)
{
    _seme = nullptr;
    const Indicizzata li = indicizzata();
    if (!li)
        return;
    const QList<BranoRef> brani = braniDellaFamiglia(*li.indice, chiave);
    if (!brani.isEmpty())
        _lettore.riproduci(brani, 0, true);
}

void Radio::radioSuBrano(const BranoRef &brano)
{
    if (!brano)
        return;
    _idRecenti.removeOne(brano->id);
    _idRecenti.prepend(brano->id);
    if (_idRecenti.size() > 40)
        _idRecenti.removeLast();

    if (!_seme)
        return;
    const Indicizzata li = indicizzata();
    if (!li)
        return;
    // A queue the radio did not make (an album the user played, even one
    // starting on a track the radio had queued) switches it off. Its own
    // queue is adopted only when the radio had none yet: just started, or
    // started while mirroring.
    const qint64 generazione = qint64(_lettore.generazioneCoda());
    if (generazione != _generazione && (_generazione != -1 || !_accodati.contains(brano->id))) {
        _seme = nullptr;
        return;
    }
    _generazione = generazione;
    if (_accodati.contains(brano->id))
        _suonati.insert(brano->id);
    if (_lettore.coda().size() - _lettore.indice() > 3)
        return;
    QSet<QString> escludi = _suonati | daQuiInPoi();
    for (const QString &id : std::as_const(_accodati))
        escludi.insert(id);
    const QList<BranoRef> lista = ::codaRadio(*li.indice, *_seme, generatore, escludi, 25);
    if (lista.isEmpty())
        return;
    _accodati += idDi(lista);
    // The queue grows at once; the engine follows through the player's chain.
    _lettore.aggiungiInCoda(lista, true);
}

QCoro::Task<> Radio::casualeORadio()
{
    const BranoRef corrente = _lettore.corrente();
    if (!corrente)
        return fatto();
    // The output device holds the queue: the command goes on to it, and it
    // shuffles or extends its own.
    if (_lettore.inSpecchio())
        return _lettore.mescolaProssimi();
    if (_lettore.coda().size() - _lettore.indice() - 1 >= 2)
        return _lettore.mescolaProssimi();
    const Indicizzata li = indicizzata();
    if (!li)
        return fatto();
    const QList<BranoRef> lista = codaConRipiego(*li.indice, corrente, 30, daQuiInPoi());
    if (lista.isEmpty())
        return fatto();
    _seme = corrente;
    _suonati.clear();
    _generazione = qint64(_lettore.generazioneCoda());
    _accodati = QStringList{corrente->id} + idDi(lista);
    return _lettore.aggiungiInCoda(lista, true);
}

QList<BranoRef> Radio::codaRadio(const BranoRef &seme, const QSet<QString> &escludi, int limite)
{
    const Indicizzata li = indicizzata();
    if (!li || !seme)
        return {};
    return ::codaRadio(*li.indice, *seme, generatore, escludi, limite);
}

QList<FamigliaConBrani> Radio::famiglieDi()
{
    const Indicizzata li = indicizzata();
    return li ? ::famiglieDi(*li.indice) : QList<FamigliaConBrani>();
}

QList<BranoRef> Radio::nuoveAggiunte()
{
    const Indicizzata li = indicizzata();
    return li ? ::nuoveAggiunte(*li.libreria, adesso()) : QList<BranoRef>();
}

QList<BranoRef> Radio::perTe(const QList<BranoRef> &brani)
{
    const Indicizzata li = indicizzata();
    return li ? ::perTe(*li.indice, brani, adesso()) : QList<BranoRef>();
}

ContenutiRadio Radio::contenuti(const QList<BranoRef> &preferiti)
{
    const Indicizzata li = indicizzata();
    return li ? contenutiRadio(*li.indice, preferiti) : ContenutiRadio{};
}

BranoRef Radio::semeArtista(const QString &nome)
{
    const Indicizzata li = indicizzata();
    return li ? ::semeArtista(*li.libreria, nome, generatore) : nullptr;
}
