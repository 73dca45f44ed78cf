// Queue editing: the queue changes at once and the engine's playlist follows
// edit by edit, so playback goes on without a gap.
#include "player/lettore.h"

#include "registro/registro.h"

#include <QHash>
#include <QRandomGenerator>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
QCoro::Task<> fatto()
{
    co_return;
}
} // namespace

QList<bool> Lettore::segni() const
{
    QList<bool> s = _miei.mid(0, _coda.size());
    while (s.size() < _coda.size())
        s.append(false);
    return s;
}

int Lettore::mieiInAttesa() const
{
    int n = 0;
    for (int i = _indice + 1; i < _coda.size() && eMio(i); ++i)
        ++n;
    return n;
}

QList<int> Lettore::numeriCoda()
{
    if (_idCodaDeiNumeri == _idCoda)
        return _numeri;
    // A track keeps its number across queues; copies of one track are told
    // apart by their order.
    QHash<QString, int> occorrenze;
    QHash<std::pair<QString, int>, int> vecchi;
    for (qsizetype i = 0; i < _codaDeiNumeri.size() && i < _numeri.size(); ++i) {
        const QString &id = _codaDeiNumeri[i]->id;
        vecchi.insert({id, occorrenze[id]++}, _numeri[i]);
    }
    occorrenze.clear();
    QList<int> numeri;
    numeri.reserve(_coda.size());
    for (const BranoRef &b : std::as_const(_coda)) {
        const auto chiave = std::pair{b->id, occorrenze[b->id]++};
        numeri.append(vecchi.contains(chiave) ? vecchi.value(chiave) : ++_ultimoNumero);
    }
    _numeri = numeri;
    _codaDeiNumeri = _coda;
    _idCodaDeiNumeri = _idCoda;
    return _numeri;
}

int Lettore::numeroVoce(int indice)
{
    const QList<int> n = numeriCoda();
    return indice >= 0 && indice < n.size() ? n[indice] : -1;
}

int Lettore::posizioneVoce(int numero)
{
    return int(numeriCoda().indexOf(numero));
}

void Lettore::nuovaCoda(QList<BranoRef> coda, QList<bool> segni, QList<int> numeri)
{
    _coda = std::move(coda);
    _miei = std::move(segni);
    _numeri = std::move(numeri);
    _codaDeiNumeri = _coda;
    _idCodaDeiNumeri = ++_idCoda;
    emit cambiato();
}

QCoro::Task<> Lettore::aggiungiInCoda(const QList<BranoRef> &brani, bool daApp)
{
    return inserisci(brani, daApp ? Dove::inFondo : Dove::dopoIMiei);
}

QCoro::Task<> Lettore::inserisciDopo(const QList<BranoRef> &brani)
{
    return inserisci(brani, Dove::subito);
}

QCoro::Task<> Lettore::inserisci(QList<BranoRef> brani, Dove dove)
{
    QList<BranoRef> tenuti;
    for (const BranoRef &b : brani)
        if (riproducibile(*b))
            tenuti.append(b);
    if (tenuti.isEmpty())
        return fatto();
    if (!corrente()) {
        riproduci(tenuti);
        if (dove != Dove::inFondo) {
            _miei = QList<bool>(_coda.size(), true);
            emit cambiato();
        }
        return fatto();
    }
    const int m = int(_coda.size());
    const int k = int(tenuti.size());
    const int p = dove == Dove::inFondo ? m : dove == Dove::dopoIMiei ? _indice + mieiInAttesa() + 1 : _indice + 1;

    QList<BranoRef> coda = _coda.mid(0, p) + tenuti + _coda.mid(p);
    const QList<bool> vecchiSegni = segni();
    QList<bool> nuoviSegni = vecchiSegni.mid(0, p) + QList<bool>(k, dove != Dove::inFondo) + vecchiSegni.mid(p);
    const QList<int> vecchiNumeri = numeriCoda();
    QList<int> freschi;
    for (int j = 0; j < k; ++j)
        freschi.append(++_ultimoNumero);
    nuovaCoda(std::move(coda), std::move(nuoviSegni), vecchiNumeri.mid(0, p) + freschi + vecchiNumeri.mid(p));

    QList<Modifica> modifiche;
    for (int j = 0; j < k; ++j) {
        modifiche.append({Modifica::aggiungi, tenuti[j], 0, 0});
        if (p < m)
            modifiche.append({Modifica::sposta, nullptr, m + j, p + j});
    }
    return inFila(std::move(modifiche));
}

QCoro::Task<> Lettore::togli(int i)
{
    if (i <= _indice || i >= _coda.size())
        return fatto();
    QList<BranoRef> coda = _coda;
    QList<bool> s = segni();
    QList<int> n = numeriCoda();
    coda.removeAt(i);
    s.removeAt(i);
    n.removeAt(i);
    nuovaCoda(std::move(coda), std::move(s), std::move(n));
    return inFila({{Modifica::togli, nullptr, i, 0}});
}

QCoro::Task<> Lettore::sposta(int da, int a, std::optional<bool> mio)
{
    const int n = int(_coda.size());
    if (da <= _indice || a <= _indice || da >= n || a >= n)
        return fatto();
    const bool segno = mio.value_or(eMio(da));
    if (da == a) {
        QList<bool> s = segni();
        if (s[da] != segno) {
            s[da] = segno;
            _miei = s;
            emit cambiato();
        }
        return fatto();
    }
    QList<BranoRef> coda = _coda;
    QList<int> numeri = numeriCoda();
    QList<bool> s = segni();
    coda.move(da, a);
    numeri.move(da, a);
    s.removeAt(da);
    s.insert(a, segno);
    nuovaCoda(std::move(coda), std::move(s), std::move(numeri));
    return inFila({{Modifica::sposta, nullptr, da, a > da ? a + 1 : a}});
}

QCoro::Task<> Lettore::mescolaProssimi()
{
    const int n = int(_coda.size());
    if (_indice < 0 || _indice >= n - 2)
        return fatto();
    QList<int> ordine;
    for (int i = 0; i <= _indice; ++i)
        ordine.append(i);
    QList<int> liberi;
    for (int i = _indice + 1; i < n; ++i)
        (eMio(i) ? ordine : liberi).append(i);
    std::shuffle(liberi.begin(), liberi.end(), *QRandomGenerator::global());
    ordine += liberi;

    // Replay the new order on a copy of the engine's playlist, one move at a time.
    QList<int> simulata;
    for (int i = 0; i < n; ++i)
        simulata.append(i);
    QList<Modifica> modifiche;
    for (int j = _indice + 1; j < n; ++j) {
        const int k = int(simulata.indexOf(ordine[j], j));
        if (k != j) {
            modifiche.append({Modifica::sposta, nullptr, k, j});
            simulata.move(k, j);
        }
    }
    const QList<bool> vecchiSegni = segni();
    const QList<int> vecchiNumeri = numeriCoda();
    QList<BranoRef> coda;
    QList<bool> s;
    QList<int> numeri;
    for (int i : std::as_const(ordine)) {
        coda.append(_coda[i]);
        s.append(vecchiSegni[i]);
        numeri.append(vecchiNumeri[i]);
    }
    nuovaCoda(std::move(coda), std::move(s), std::move(numeri));
    return inFila(std::move(modifiche));
}

QCoro::Task<> Lettore::inFila(QList<Modifica> modifiche)
{
    if (modifiche.isEmpty() || senzaMotore() || inSpecchio())
        return fatto();
    const quint64 g = _generazioneCoda;
    // Resolved now: the addresses are those of the queue the edit was made for.
    QList<std::pair<Modifica, VoceMotore>> passi;
    for (const Modifica &m : modifiche)
        passi.append({m, m.tipo == Modifica::aggiungi ? voce(*m.brano) : VoceMotore{}});
    return inCatena([this, g, passi]() -> QCoro::Task<> {
        for (const auto &[m, voce] : passi) {
            // A batch made for a queue that has since been reopened stops here:
            // the new playlist already holds the change.
            if (_generazioneMotore != g || !_motore)
                co_return;
            try {
                switch (m.tipo) {
                case Modifica::aggiungi: co_await _motore->aggiungi(voce); break;
                case Modifica::togli: co_await _motore->rimuovi(m.da); break;
                case Modifica::sposta: co_await _motore->sposta(m.da, m.a); break;
                }
            } catch (const std::exception &e) {
                annota(u"modifica della coda non riuscita: "_s + QString::fromUtf8(e.what()));
                co_return;
            }
        }
    });
}
