#include "ascolto/modello_voci_coda.h"

#include "ascolto/regole_ascolto.h"
#include "player/lettore.h"

using namespace Qt::StringLiterals;
using vociCoda::Voce;

namespace {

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
        if (v.intestazione)
            return v.mio ? u"In coda"_s : u"A seguire"_s;
        return v.brano->titolo;
    case ruoloArtista: return v.brano ? v.brano->artista : QString();
    case ruoloCopertina: return v.brano ? v.brano->copertina.value_or(QString()) : QString();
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
    if (const auto s = vociCoda::riordina(_voci, _lettore.voci(), _lettore.indice(), da, a))
        _lettore.spostaNellaCoda(s->da, s->a, s->mio ? QVariant(*s->mio) : QVariant());
}

void ModelloVociCoda::mescola()
{
    if (mescolabile() || _lettore.inSpecchio())
        _lettore.mescolaLaCoda();
}

void ModelloVociCoda::aggiorna()
{
    const bool specchio = _lettore.inSpecchio();
    if (_versione == _lettore.versioneCoda() && _corrente == _lettore.indice() && _specchio == specchio)
        return;
    _versione = _lettore.versioneCoda();
    _corrente = _lettore.indice();
    _specchio = specchio;
    QList<Voce> nuove = vociCoda::voci(_lettore.voci(), _corrente);
    if (!cambiaSoloDati(nuove) && !unBlocco(nuove) && !unoSpostato(nuove)) {
        beginResetModel();
        _voci = nuove;
        endResetModel();
    }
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

// Rows added or taken away in one place, the others in the same order.
bool ModelloVociCoda::unBlocco(const QList<Voce> &nuove)
{
    qsizetype inizio = 0;
    const qsizetype minimo = std::min(_voci.size(), nuove.size());
    while (inizio < minimo && _voci[inizio].chiave == nuove[inizio].chiave)
        ++inizio;
    qsizetype fine = 0;
    while (fine < minimo - inizio && _voci[_voci.size() - 1 - fine].chiave == nuove[nuove.size() - 1 - fine].chiave)
        ++fine;
    const qsizetype via = _voci.size() - inizio - fine;
    const qsizetype nuoveIn = nuove.size() - inizio - fine;
    if (via > 0 && nuoveIn > 0)
        return false;
    if (via > 0) {
        beginRemoveRows({}, int(inizio), int(inizio + via - 1));
        _voci.remove(inizio, via);
        endRemoveRows();
    } else if (nuoveIn > 0) {
        beginInsertRows({}, int(inizio), int(inizio + nuoveIn - 1));
        _voci.insert(inizio, nuoveIn, Voce{});
        std::copy(nuove.begin() + inizio, nuove.begin() + inizio + nuoveIn, _voci.begin() + inizio);
        endInsertRows();
    }
    allinea(nuove);
    return true;
}

bool ModelloVociCoda::unoSpostato(const QList<Voce> &nuove)
{
    if (nuove.size() != _voci.size())
        return false;
    qsizetype inizio = 0;
    while (inizio < nuove.size() && _voci[inizio].chiave == nuove[inizio].chiave)
        ++inizio;
    qsizetype fine = nuove.size();
    while (fine > inizio && _voci[fine - 1].chiave == nuove[fine - 1].chiave)
        --fine;
    if (fine - inizio < 2)
        return false;
    qsizetype da = -1, a = -1;
    if (_voci[inizio].chiave == nuove[fine - 1].chiave) {
        da = inizio;
        a = fine - 1;
    } else if (_voci[fine - 1].chiave == nuove[inizio].chiave) {
        da = fine - 1;
        a = inizio;
    } else {
        return false;
    }
    QList<Voce> prova = _voci;
    prova.move(da, a);
    if (!stesseChiavi(prova, 0, nuove, 0, nuove.size()))
        return false;
    beginMoveRows({}, int(da), int(da), {}, int(a > da ? a + 1 : a));
    _voci = std::move(prova);
    endMoveRows();
    allinea(nuove);
    return true;
}

void ModelloVociCoda::allinea(const QList<Voce> &nuove)
{
    for (qsizetype i = 0; i < nuove.size(); ++i)
        if (!(_voci[i] == nuove[i])) {
            _voci[i] = nuove[i];
            emit dataChanged(index(int(i)), index(int(i)));
        }
}
