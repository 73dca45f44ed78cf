/*
 * Turns a few settings into the title, tracks, subtitle and pictures of one page. Every setter
 * that changes something ends in ricostruisci, which is also the slot given to segui for the
 * change signals of store and archive. It computes everything afresh, hands the tracks to _elenco
 * and emits cambiata only if one of the other values differs. Renaming and deleting go through the
 * store and do not touch these values directly.
 */
#include "pagine/fonte_elenco.h"

#include "archivio/archivio.h"
#include "pagine/elenco.h"
#include "pagine/mosaico.h"
#include "pagine/segui.h"
#include "radio/famiglie_generi.h"
#include "stato/stato.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// An empty reference means no store or no such id, and callers take it as a playlist that is gone.
PlaylistRef playlistDi(const Stato *stato, const QString &id)
{
    if (!stato)
        return {};
    for (const PlaylistRef &p : stato->elencoPlaylist())
        if (p->id == id)
            return p;
    return {};
}

} // namespace

void FonteElenco::impostaTipo(Tipo tipo)
{
    if (tipo == _tipo)
        return;
    _tipo = tipo;
    emit impostazioniCambiate();
    ricostruisci();
}

void FonteElenco::impostaLibreria(const LibreriaQml &libreria)
{
    if (libreria == _libreria)
        return;
    _libreria = libreria;
    emit impostazioniCambiate();
    ricostruisci();
}

void FonteElenco::impostaChiave(const QString &chiave)
{
    if (chiave == _chiave)
        return;
    _chiave = chiave;
    emit impostazioniCambiate();
    ricostruisci();
}

void FonteElenco::impostaStato(Stato *stato)
{
    if (!segui(_stato, stato, &Stato::cambiato, this, &FonteElenco::ricostruisci))
        return;
    emit impostazioniCambiate();
    ricostruisci();
}

void FonteElenco::impostaArchivio(Archivio *archivio)
{
    if (!segui(_archivio, archivio, &Archivio::cambiato, this, &FonteElenco::ricostruisci))
        return;
    emit impostazioniCambiate();
    ricostruisci();
}

void FonteElenco::rinomina(const QString &nome)
{
    // Looked up at the moment of use, so the call does nothing for a missing playlist, an empty
    // name or the title it already has.
    const PlaylistRef p = playlistDi(_stato, _chiave);
    if (p && !nome.isEmpty() && nome != p->titolo)
        QCoro::connect(_stato->rinomina(p, nome), this, [] {});
}

void FonteElenco::elimina()
{
    const PlaylistRef p = playlistDi(_stato, _chiave);
    if (!p)
        return;
    QCoro::connect(_stato->elimina(p), this, [this] {
        // A refused deletion has put the playlist back: the page stays.
        if (!playlistDi(_stato, _chiave))
            emit eliminata();
    });
}

// With no library set for the page and none in the store, the library pointer is null and the
// lists that depend on it come out empty instead of failing.
void FonteElenco::ricostruisci()
{
    // Pages follow the library they were opened with; the store's lists
    // follow the store's library.
    const Libreria *libreria = _libreria.ref() ? _libreria.ref().get()
                               : _stato && _stato->libreria() ? _stato->libreria().get()
                                                               : nullptr;
    QString titolo;
    QList<BranoRef> brani;
    bool esiste = true;
    switch (_tipo) {
    case Tipo::Brani:
        titolo = u"Brani"_s;
        if (libreria)
            brani = elenco::braniPerTitolo(*libreria);
        break;
    case Tipo::Preferiti:
        titolo = u"Preferiti"_s;
        if (_stato) {
            brani = _stato->braniPreferiti();
            // Shows the store's order backwards: A, B, C becomes C, B, A. Only the local list is
            // turned round.
            std::reverse(brani.begin(), brani.end());
        }
        break;
    case Tipo::Playlist:
        if (const PlaylistRef p = playlistDi(_stato, _chiave)) {
            titolo = p->titolo;
            brani = _stato->braniDi(*p);
        } else {
            esiste = false;
            // The page keeps what it showed while it goes, and if a refused
            // deletion brings the playlist back nothing has moved.
            titolo = _titolo;
            brani = _elenco.brani();
        }
        break;
    case Tipo::Genere:
        // A key that matches no family leaves the title empty.
        if (const Famiglia *f = famiglia(_chiave))
            titolo = f->nome;
        if (libreria)
            brani = elenco::braniDelGenere(*libreria, _chiave);
        break;
    case Tipo::Scaricati:
        titolo = u"Scaricati"_s;
        if (libreria && _archivio)
            brani = elenco::scaricati(*libreria, _archivio->ids());
        break;
    }

    // The number counts downloads found in the library, not the archive's ids, because ids the
    // library does not know have been dropped.
    const QString sottotitolo = _tipo == Tipo::Scaricati
                                    ? elenco::sottotitoloScaricati(brani.size(), _archivio ? _archivio->byte() : 0,
                                                                   _archivio ? _archivio->inArrivo() : 0)
                                    : elenco::sottotitolo(brani);
    // Must come before the next line, which moves the tracks away.
    QStringList figure = figureMosaico(brani);
    // Done before the comparison below, which does not look at the tracks: two lists can differ
    // and still share title, subtitle and pictures.
    _elenco.imposta(std::move(brani));
    if (titolo == _titolo && sottotitolo == _sottotitolo && esiste == _esiste && figure == _figure)
        return;
    // All four are stored before the one signal, so a handler reading any of them never sees a mix
    // of old and new.
    _titolo = titolo;
    _sottotitolo = sottotitolo;
    _esiste = esiste;
    _figure = std::move(figure);
    emit cambiata();
}
