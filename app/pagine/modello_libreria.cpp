/*
 * Mirrors the store's playlists as list rows while telling views as little as possible. A change
 * in the store runs ricostruisci, which walks the old rows and the new playlists with one index
 * and turns the differences into row removals, insertions or updates. Only a changed order resets
 * the whole model. Each row keeps the track ids its texts and pictures came from, so an untouched
 * playlist costs only comparisons.
 */
#include "pagine/modello_libreria.h"

#include "pagine/mosaico.h"
#include "pagine/segui.h"
#include "sample/formati.h"
#include "stato/stato.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <optional>

Stato *ModelloLibreria::stato() const
{
    return _stato;
}

ModelloLibreria::Riga ModelloLibreria::rigaDi(const Playlist &p) const
{
    // Needs _stato to be set. ricostruisci guarantees it, since without a store the list of
    // playlists is empty and no row is built or updated.
    return {p.id, p.titolo, p.brani, nBrani(p.brani.size()), figureMosaico(_stato->braniDi(p))};
}

int ModelloLibreria::rowCount(const QModelIndex &genitore) const
{
    return genitore.isValid() ? 0 : count();
}

QVariant ModelloLibreria::data(const QModelIndex &indice, int ruolo) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Riga &r = _righe.at(indice.row());
    switch (ruolo) {
    case ruoloId:
        return r.id;
    case ruoloTitolo:
    case Qt::DisplayRole:
        return r.titolo;
    case ruoloConteggio:
        return r.conteggio;
    case ruoloFigure:
        return r.figure;
    }
    return {};
}

QHash<int, QByteArray> ModelloLibreria::roleNames() const
{
    return {{ruoloId, "idPlaylist"}, {ruoloTitolo, "titolo"}, {ruoloConteggio, "conteggio"}, {ruoloFigure, "figure"}};
}

void ModelloLibreria::impostaStato(Stato *stato)
{
    if (!segui(_stato, stato, &Stato::cambiato, this, &ModelloLibreria::ricostruisci))
        return;
    emit statoChanged();
    ricostruisci();
}

void ModelloLibreria::crea(const QString &nome)
{
    if (_stato)
        QCoro::connect(_stato->creaPlaylist(nome), this, [](const PlaylistRef &) {});
}

void ModelloLibreria::ricostruisci()
{
    const QList<PlaylistRef> nuove = _stato ? _stato->elencoPlaylist() : QList<PlaylistRef>();
    std::shared_ptr<const Libreria> libreria = _stato ? _stato->libreria() : nullptr;
    // The same track ids can give other pictures under another library, so matching rows must then
    // be remade too.
    const bool altraLibreria = libreria != _libreria;
    _libreria = std::move(libreria);
    const int prima = count();

    // Walk both lists together; the id sets are made only once they differ.
    std::optional<QSet<QString>> idNuovi, idVecchi;
    // Both sets are made once, from the rows as they stand at the first difference. Later removals
    // leave old ids in idVecchi, which does no harm because those ids are not among the new
    // playlists.
    const auto insiemi = [&] {
        if (idNuovi)
            return;
        idNuovi.emplace();
        idVecchi.emplace();
        for (const PlaylistRef &p : nuove)
            idNuovi->insert(p->id);
        for (const Riga &r : std::as_const(_righe))
            idVecchi->insert(r.id);
    };
    qsizetype i = 0;
    // Example: rows A, B, C against playlists A, C, D. A matches, B is removed at row 1, C then
    // matches at row 1, and D is inserted at row 2. The count is 3 before and after, so
    // countChanged stays silent.
    while (i < nuove.size()) {
        const Playlist &p = *nuove.at(i);
        if (i < _righe.size() && _righe.at(i).id == p.id) {
            aggiornaRiga(i, p, altraLibreria);
            ++i;
            continue;
        }
        insiemi();
        // Neighbouring rows that are gone leave in one removal. The index stays put, as the next
        // row has moved up into its place.
        if (i < _righe.size() && !idNuovi->contains(_righe.at(i).id)) {
            qsizetype fine = i + 1;
            while (fine < _righe.size() && !idNuovi->contains(_righe.at(fine).id))
                ++fine;
            beginRemoveRows({}, int(i), int(fine - 1));
            _righe.remove(i, fine - i);
            endRemoveRows();
            continue;
        }
        if (!idVecchi->contains(p.id)) {
            qsizetype fine = i + 1;
            while (fine < nuove.size() && !idVecchi->contains(nuove.at(fine)->id))
                ++fine;
            beginInsertRows({}, int(i), int(fine - 1));
            for (qsizetype k = i; k < fine; ++k)
                _righe.insert(k, rigaDi(*nuove.at(k)));
            endInsertRows();
            i = fine;
            continue;
        }
        // Both ids exist on both sides but in different places, as when A, B becomes B, A.
        azzera(nuove); // the order itself changed
        break;
    }
    // Rows past the last playlist are deleted ones. After a reset the index is still short of the
    // end, so this is skipped.
    if (i < _righe.size() && i == nuove.size()) {
        beginRemoveRows({}, int(i), count() - 1);
        _righe.remove(i, _righe.size() - i);
        endRemoveRows();
    }
    if (prima != count())
        emit countChanged();
}

void ModelloLibreria::aggiornaRiga(qsizetype i, const Playlist &p, bool altraLibreria)
{
    Riga &r = _righe[i];
    QList<int> ruoli;
    if (r.titolo != p.titolo) {
        r.titolo = p.titolo;
        ruoli << ruoloTitolo << Qt::DisplayRole;
    }
    if (altraLibreria || r.idBrani != p.brani) {
        r.idBrani = p.brani;
        QString conteggio = nBrani(p.brani.size());
        // A swap of one track for another changes the ids but not the count, so the count role is
        // announced only when its text differs.
        if (conteggio != r.conteggio) {
            r.conteggio = std::move(conteggio);
            ruoli << ruoloConteggio;
        }
        QStringList figure = figureMosaico(_stato->braniDi(p));
        if (figure != r.figure) {
            r.figure = std::move(figure);
            ruoli << ruoloFigure;
        }
    }
    if (!ruoli.isEmpty())
        emit dataChanged(index(int(i)), index(int(i)), ruoli);
}

void ModelloLibreria::azzera(const QList<PlaylistRef> &playlist)
{
    beginResetModel();
    _righe.clear();
    _righe.reserve(playlist.size());
    for (const PlaylistRef &p : playlist)
        _righe.append(rigaDi(*p));
    endResetModel();
}
