/*
 * Turns the store's playlists into a list of maps for QML. A new store and a change signal from
 * the current one both lead to the same full rebuild, and the fresh list replaces the old one only
 * if its content differs. Creating a playlist is asynchronous: the new id comes back later through
 * a signal.
 */
#include "guscio/playlist_laterali.h"

#include "sample/album.h"
#include "stato/stato.h"

#include <QUrl>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

QString copertinaDi(const Stato &stato, const Playlist &playlist)
{
    if (playlist.brani.isEmpty())
        return {};
    const BranoRef primo = stato.brano(playlist.brani.first());
    if (!primo)
        return {};
    // An empty cover text counts as no cover, so the album's is tried next.
    if (primo->copertina && !primo->copertina->isEmpty())
        return *primo->copertina;
    const auto album = primo->album();
    return album ? album->copertina : QString();
}

} // namespace

void PlaylistLaterali::impostaStato(Stato *stato)
{
    if (stato == _stato)
        return;
    // Otherwise the old store's changes would still trigger rebuilds here.
    if (_stato)
        disconnect(_stato, nullptr, this, nullptr);
    _stato = stato;
    if (stato)
        connect(stato, &Stato::cambiato, this, &PlaylistLaterali::ricostruisci);
    ricostruisci();
}

void PlaylistLaterali::crea(const QString &nome)
{
    if (!_stato)
        return;
    QCoro::connect(_stato->creaPlaylist(nome), this, [this](const PlaylistRef &nuova) {
        // A null result means no playlist was made, so there is no id to announce.
        if (nuova)
            emit creata(nuova->id);
    });
}

QString PlaylistLaterali::indirizzoImmagine(const QString &copertina)
{
    if (copertina.startsWith(u'/'))
        return QUrl::fromLocalFile(copertina).toString();
    return copertina;
}

void PlaylistLaterali::ricostruisci()
{
    QVariantList voci;
    if (_stato) {
        for (const PlaylistRef &p : _stato->elencoPlaylist())
            voci.append(QVariantMap{{u"id"_s, p->id},
                                    {u"titolo"_s, p->titolo},
                                    {u"immagine"_s, indirizzoImmagine(copertinaDi(*_stato, *p))}});
    }
    if (voci == _voci)
        return;
    _voci = voci;
    emit cambiate();
}
