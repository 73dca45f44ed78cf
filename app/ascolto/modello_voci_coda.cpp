/*
 * Keeps the upcoming queue as list rows and turns each player change into row operations. aggiorna
 * builds the new rows and tries the cheapest explanation first: same keys, then only additions or
 * only removals, then one moved row, and a full reset when none fits. Each attempt leaves the rows
 * untouched when it returns false, so the next one starts from the same list. Row actions go the
 * other way: they call the player, whose change signal then brings the rows up to date.
 */
#include "ascolto/modello_voci_coda.h"

#include "ascolto/regole_ascolto.h"
#include "player/lettore.h"
#include "player/spostamento_righe.h"

using namespace Qt::StringLiterals;
using vociCoda::Voce;

namespace {

// Compares keys only, so rows whose other data differ still match. The caller guarantees that both
// ranges lie within their lists.
bool stesseChiavi(const QList<Voce> &a, qsizetype da, const QList<Voce> &b, qsizetype daB, qsizetype quante)
{
    for (qsizetype i = 0; i < quante; ++i)
        if (a[da + i].chiave != b[daB + i].chiave)
            return false;
    return true;
}

} // namespace

ModelloVociCoda::ModelloVociCoda(Lettore &lettore, QObject *parent)
    : QAbstractListModel(parent)
    , _lettore(lettore)
{
    connect(&_lettore, &Lettore::cambiato, this, &ModelloVociCoda::aggiorna);
    aggiorna();
}

int ModelloVociCoda::rowCount(const QModelIndex &genitore) const
{
    // A flat list: a valid parent is itself a row, and rows have no children.
    return genitore.isValid() ? 0 : int(_voci.size());
}

QVariant ModelloVociCoda::data(const QModelIndex &indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= _voci.size())
        return {};
    const Voce &v = _voci[indice.row()];
    switch (ruolo) {
    case ruoloChiave: return v.chiave;
    case ruoloIntestazione: return v.intestazione;
    case ruoloMio: return v.mio;
    case ruoloNumero: return v.numero;
    case ruoloIndice: return v.indice;
    case Qt::DisplayRole:
    case ruoloTitolo:
        // A heading carries no track, so it must be answered before the title is read through the
        // track pointer. The roles below test the pointer instead and give an empty value.
        if (v.intestazione)
            return v.mio ? u"In coda"_s : u"A seguire"_s;
        return v.brano->titolo;
    case ruoloArtista: return v.brano ? v.brano->artista : QString();
    case ruoloCopertina: return v.brano ? BranoQml::copertinaDi(*v.brano) : QString();
    case ruoloDurata: return v.brano ? v.brano->durataSecondi : 0;
    default: return {};
    }
}

QHash<int, QByteArray> ModelloVociCoda::roleNames() const
{
    return {{ruoloChiave, "chiave"},   {ruoloIntestazione, "intestazione"},
            {ruoloMio, "mio"},         {ruoloNumero, "numero"},             {ruoloIndice, "indice"},
            {ruoloTitolo, "titolo"},   {ruoloArtista, "artista"},           {ruoloCopertina, "copertina"},
            {ruoloDurata, "durata"}};
}

bool ModelloVociCoda::mescolabile() const
{
    return regoleAscolto::mescolabile(_lettore.indice(), int(_lettore.voci().size()));
}

bool ModelloVociCoda::modificabile() const
{
    return !_lettore.inSpecchio();
}

int ModelloVociCoda::dove(int numero, int indice) const
{
    return vociCoda::dove(_lettore.voci(), _lettore.indice(), numero, indice);
}

void ModelloVociCoda::salta(int numero, int indice)
{
    // The row may be older than the queue; an entry that has been played or removed gives -1 and
    // the click does nothing.
    if (const int p = dove(numero, indice); p >= 0)
        _lettore.salta(p);
}

void ModelloVociCoda::togli(int numero, int indice)
{
    if (const int p = dove(numero, indice); p >= 0)
        _lettore.togliDallaCoda(p);
}

void ModelloVociCoda::riordina(int da, int a)
{
    // No value means the drop was refused, such as a dragged heading. An unset group is passed on
    // as an invalid QVariant.
    if (const auto s = vociCoda::riordina(_voci, _lettore.voci(), _lettore.indice(), da, a))
        _lettore.spostaNellaCoda(s->da, s->a, s->mio ? QVariant(*s->mio) : QVariant());
}

void ModelloVociCoda::mescola()
{
    if (mescolabile())
        _lettore.mescolaLaCoda();
}

void ModelloVociCoda::aggiorna()
{
    const bool specchio = _lettore.inSpecchio();
    // The player signals for more than its queue, so nothing is rebuilt unless the version, the
    // current index or mirroring changed. The index starts at -2, which lets the constructor's
    // call through even for an empty player at version 0 and index -1.
    if (_versione == _lettore.versioneCoda() && _corrente == _lettore.indice() && _specchio == specchio)
        return;
    _versione = _lettore.versioneCoda();
    _corrente = _lettore.indice();
    _specchio = specchio;
    QList<Voce> nuove = vociCoda::voci(_lettore.voci(), _corrente);
    // The order matters: each attempt relies on the cases before it having been ruled out, and the
    // chain stops at the first that succeeds.
    if (!cambiaSoloDati(nuove) && !soloAggiunteOTolte(nuove) && !unoSpostato(nuove)) {
        beginResetModel();
        _voci = nuove;
        endResetModel();
    }
    // Counted from the player's queue, since the rows also hold headings. With 10 entries and
    // index 3 this gives 10 - 4 = 6; with index -1 it gives all 10.
    _brani = std::max(0, int(_lettore.voci().size()) - std::max(0, _corrente + 1));
    emit cambiato();
}

bool ModelloVociCoda::cambiaSoloDati(const QList<Voce> &nuove)
{
    if (nuove.size() != _voci.size() || !stesseChiavi(_voci, 0, nuove, 0, nuove.size()))
        return false;
    allinea(nuove);
    return true;
}

// Rows added (headings appearing, tracks queued) or taken away, the others
// in the same order: each run told as one insertion or removal.
bool ModelloVociCoda::soloAggiunteOTolte(const QList<Voce> &nuove)
{
    const bool aggiunte = nuove.size() > _voci.size();
    const QList<Voce> &lunga = aggiunte ? nuove : _voci;
    const QList<Voce> &corta = aggiunte ? _voci : nuove;
    // The shorter list must be the longer one with runs left out.
    QList<std::pair<qsizetype, qsizetype>> tratti; // in the longer list: start, length
    // j is the next row of the shorter list still to be found. A row of the longer list that does
    // not match it belongs to a run.
    qsizetype j = 0;
    for (qsizetype i = 0; i < lunga.size(); ++i) {
        if (j < corta.size() && lunga[i].chiave == corta[j].chiave) {
            ++j;
            continue;
        }
        // Extends the last run when this row directly follows it, so neighbours are told as one
        // change.
        if (!tratti.isEmpty() && tratti.last().first + tratti.last().second == i)
            ++tratti.last().second;
        else
            tratti.append({i, 1});
    }
    // An unfound row in the shorter list means something was moved or replaced, not just added or
    // removed.
    if (j != corta.size() || tratti.isEmpty())
        return false;
    if (aggiunte) {
        // Front to back, so each start is already the final position. From A B to A x B y the runs
        // are (1, 1) and (3, 1): after x goes in, row 3 is the end of A x B.
        for (const auto &[inizio, quante] : tratti) {
            beginInsertRows({}, int(inizio), int(inizio + quante - 1));
            // Blank rows make the room and are filled before endInsertRows, when views may start
            // reading them.
            _voci.insert(inizio, quante, Voce{});
            std::copy(nuove.begin() + inizio, nuove.begin() + inizio + quante, _voci.begin() + inizio);
            endInsertRows();
        }
    } else {
        // Back to front, so removing one run does not shift the starts of those still to go.
        for (qsizetype t = tratti.size() - 1; t >= 0; --t) {
            const auto [inizio, quante] = tratti[t];
            beginRemoveRows({}, int(inizio), int(inizio + quante - 1));
            _voci.remove(inizio, quante);
            endRemoveRows();
        }
    }
    // The keys now agree row by row, but kept rows may hold an old queue index or group.
    allinea(nuove);
    return true;
}

bool ModelloVociCoda::unoSpostato(const QList<Voce> &nuove)
{
    const auto spostata = spostamentoUnico(_voci, nuove, [](const Voce &v) { return v.chiave; });
    if (!spostata)
        return false;
    const auto [da, a] = *spostata;
    // Qt wants the row to insert before, numbered as before the move, while QList::move takes the
    // final index. Moving 2 to 5 is told as 6; moving 5 to 2 stays 2.
    beginMoveRows({}, int(da), int(da), {}, int(a > da ? a + 1 : a));
    _voci.move(da, a);
    endMoveRows();
    allinea(nuove);
    return true;
}

void ModelloVociCoda::allinea(const QList<Voce> &nuove)
{
    allineaRighe(*this, _voci, nuove);
}
