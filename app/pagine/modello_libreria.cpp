#include "pagine/modello_libreria.h"

#include "pagine/griglie.h"
#include "pagine/mosaico.h"
#include "pagine/segui.h"
#include "stato/stato.h"

#include <QCoro/QCoroTask>

Stato *ModelloLibreria::stato() const
{
    return _stato;
}

QList<ModelloLibreria::Riga> ModelloLibreria::righeDi(const Stato &stato)
{
    QList<Riga> righe;
    righe.reserve(stato.elencoPlaylist().size());
    for (const PlaylistRef &p : stato.elencoPlaylist())
        righe.append({p->id, p->titolo, testoConteggio(p->brani.size()), figureMosaico(stato.braniDi(*p))});
    return righe;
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
    QList<Riga> righe = _stato ? righeDi(*_stato) : QList<Riga>();
    if (righe.size() == _righe.size()) {
        // Same rows: tell only the ones that changed, so delegates stay.
        for (qsizetype i = 0; i < righe.size(); ++i) {
            if (righe.at(i) == _righe.at(i))
                continue;
            _righe[i] = std::move(righe[i]);
            emit dataChanged(index(int(i)), index(int(i)));
        }
        return;
    }
    beginResetModel();
    _righe = std::move(righe);
    endResetModel();
    emit countChanged();
}
