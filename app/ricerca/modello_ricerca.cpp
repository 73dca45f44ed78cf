/*
 * Keeps the results of the current query in step with the state store and tells the page only
 * about what changed. A new query, library or set of favourites leads to ricostruisci, which
 * computes everything anew, compares it with what is shown and emits signals after the new values
 * are in place. The copies of the library and favourites last used let a state change that touches
 * neither pass without a search. A single-shot timer, restarted by each new query, hands the query
 * to the recent searches.
 */
#include "ricerca/modello_ricerca.h"

#include "archivio/in_linea.h"
#include "moduli/moduli.h"
#include "ricerca/ricerca.h"
#include "stato/stato.h"
#include "viste/album_qml.h"
#include "viste/artista_qml.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

ModelloRicerca::ModelloRicerca(Stato &stato, InLinea &inLinea, TempiRicerca tempi, QObject *parent)
    : QObject(parent)
    , _stato(stato)
    , _inLinea(inLinea)
    , _libreria(stato.libreria())
    , _preferiti(stato.idPreferiti())
    , _recenti(moduli::ricercheRecenti(stato))
{
    _attesa.setSingleShot(true);
    _attesa.setInterval(tempi.memoria);
    connect(&_attesa, &QTimer::timeout, this, &ModelloRicerca::ricorda);
    connect(&_stato, &Stato::cambiato, this, &ModelloRicerca::allaModificaDelloStato);
    connect(&_inLinea, &InLinea::cambiato, this, &ModelloRicerca::onlineCambiato);
}

// Setting the same query again returns before the timer is touched, so it does not extend the
// wait. queryCambiata goes out before the search runs: its listeners still see the previous
// results.
void ModelloRicerca::impostaQuery(const QString &query)
{
    if (query == _query)
        return;
    _query = query;
    _daRicordare = query;
    _attesa.start();
    emit queryCambiata();
    ricostruisci();
}

namespace {

QString testoNessunRisultato(bool conGettoni, bool trovato, const QString &query)
{
    return conGettoni && !trovato ? u"Nessun brano per \""_s + query + u"\"."_s : QString();
}

} // namespace

void ModelloRicerca::ricostruisci()
{
    // Taken before any early return, so that allaModificaDelloStato compares the next change with
    // what this run used.
    _libreria = _stato.libreria();
    _preferiti = _stato.idPreferiti();
    const QStringList gettoni = ricerca::gettoni(_query);
    const bool conGettoni = !gettoni.isEmpty();
    QList<Artista> artisti;
    QList<AlbumRef> album;
    QList<BranoRef> brani;
    if (conGettoni && _libreria) {
        artisti = ricerca::cercaArtisti(*_libreria, gettoni);
        album = ricerca::cercaAlbum(*_libreria, gettoni);
        brani = ricerca::cercaBrani(*_libreria, _query, QSet<QString>(_preferiti.begin(), _preferiti.end()));
    }
    const QString nessuno =
        testoNessunRisultato(conGettoni, !artisti.isEmpty() || !album.isEmpty() || !brani.isEmpty(), _query);
    // Order and length count too: the same artists in another order are a change.
    const bool stessiArtisti = std::equal(artisti.begin(), artisti.end(), _artisti.begin(), _artisti.end(),
                                          [](const Artista &a, const Artista &b) {
                                              return a.chiave == b.chiave && a.nome == b.nome
                                                     && a.copertina == b.copertina;
                                          });
    // The message is compared apart because it quotes the query: going from one query without
    // matches to another leaves the lists equal but changes the text, so risultatiCambiati is due
    // and onlineCambiato is not.
    const bool stessi = conGettoni == _conGettoni && stessiArtisti && album == _album && brani == this->brani();
    if (stessi && nessuno == _nessunRisultato)
        return;
    // Must be read before _conGettoni is overwritten, since mostraRecenti depends on it; the first
    // token typed hides a non-empty recent list, and only this comparison reveals that.
    const bool recentiVisibili = mostraRecenti();
    _conGettoni = conGettoni;
    _artisti = std::move(artisti);
    _album = std::move(album);
    _elenco.imposta(std::move(brani));
    _nessunRisultato = nessuno;
    emit risultatiCambiati();
    if (!stessi)
        emit onlineCambiato();
    if (mostraRecenti() != recentiVisibili)
        emit recentiCambiate();
}

void ModelloRicerca::allaModificaDelloStato()
{
    // One rebuild covers both cases below, as ricostruisci reads the library and the favourites
    // afresh.
    aggiornaRecenti();
    if (_stato.libreria() != _libreria) {
        ricostruisci();
    } else if (_stato.idPreferiti() != _preferiti) {
        ricostruisci();
    }
}

void ModelloRicerca::aggiornaRecenti()
{
    QStringList recenti = moduli::ricercheRecenti(_stato);
    if (recenti == _recenti)
        return;
    _recenti = std::move(recenti);
    emit recentiCambiate();
}

void ModelloRicerca::ricorda()
{
    // The write tells the state store's listeners, this one included.
    moduli::ricordaRicerca(_stato, _daRicordare);
}

// The wrappers are made anew on each read, so a caller that loops should keep the list.
QVariantList ModelloRicerca::artistiQml() const
{
    QVariantList r;
    for (const Artista &a : _artisti)
        r.append(QVariant::fromValue(ArtistaQml(a)));
    return r;
}

QVariantList ModelloRicerca::albumQml() const
{
    QVariantList r;
    for (const AlbumRef &a : _album)
        r.append(QVariant::fromValue(AlbumQml(a)));
    return r;
}

bool ModelloRicerca::mostraOnline() const
{
    return _conGettoni && _inLinea.valore();
}

// The wording depends on tracks alone: with matching artists or albums but no track, the stronger
// text is still chosen.
QString ModelloRicerca::testoOnline() const
{
    return onlineEvidenziato() ? u"Cercala online e aggiungila"_s : u"Non è questa? Cercala online"_s;
}
