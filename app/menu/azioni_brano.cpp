/*
 * Turns the state of player, store, archive and online flag into what the views draw, and turns
 * the strings they send back into calls on those services. Any change in the four reaches
 * cambiata, whose new version tells the views to ask again. Each question gathers its facts
 * afresh, so nothing about a track is cached here. Choices that need a coroutine are started
 * through inSottofondo and not awaited. The services are held by reference and must outlive this
 * object.
 */
#include "menu/azioni_brano.h"

#include "archivio/archivio.h"
#include "archivio/in_linea.h"
#include "menu/aspetto_riga.h"
#include "menu/informazioni.h"
#include "player/lettore.h"
#include "radio/radio.h"
#include "sample/album.h"
#include "sample/formati.h"
#include "stato/stato.h"
#include "viste/elenco_brani.h"

#include <QDateTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Lets a coroutine run without a caller waiting for it. The empty callback discards the result;
// `contesto` only bounds the callback, so destroying it does not cancel the work.
void inSottofondo(QCoro::Task<> compito, QObject *contesto)
{
    QCoro::connect(std::move(compito), contesto, [] {});
}

// The playlist first, then the track, only once the server made it.
QCoro::Task<> creaPoiAggiungi(Stato &stato, QString nome, BranoRef brano)
{
    // Name and track are parameters by value because the coroutine outlives the caller's
    // arguments; `stato` is a reference and must still exist on resuming. A null playlist ends the
    // task with nothing added.
    const PlaylistRef nuova = co_await stato.creaPlaylist(std::move(nome));
    if (nuova)
        co_await stato.aggiungi(nuova, std::move(brano));
}

// Null when no playlist has the id, for instance once it was deleted with a menu still open;
// callers then do nothing.
PlaylistRef primaCon(const Stato &stato, const QString &id)
{
    for (const PlaylistRef &p : stato.elencoPlaylist())
        if (p->id == id)
            return p;
    return nullptr;
}

// Prefers the artist of the assembled album and falls back on the track's own field while there is
// none.
QString artistaDellAlbum(const Brano &b)
{
    const auto album = b.albumSeAssemblato();
    return album ? album->artista : b.artistaAlbum;
}

} // namespace

AzioniBrano::AzioniBrano(ServiziAzioni servizi, QObject *parent)
    : QObject(parent)
    , _s(std::move(servizi))
{
    connect(&_s.lettore, &Lettore::cambiato, this, &AzioniBrano::cambiata);
    connect(&_s.archivio, &Archivio::cambiato, this, &AzioniBrano::cambiata);
    connect(&_s.inLinea, &InLinea::cambiato, this, &AzioniBrano::cambiata);
    connect(&_s.stato, &Stato::cambiato, this, &AzioniBrano::cambiata);
}

void AzioniBrano::cambiata()
{
    // Advanced before the signal, so whoever reads the version in response gets the new one.
    ++_versione;
    emit versioneCambiata();
}

void AzioniBrano::avvisa(const std::optional<QString> &testo)
{
    if (testo)
        _s.stato.mostraAvviso(*testo);
}

QVariantMap AzioniBrano::riga(const BranoQml &brano, bool conCopertina) const
{
    const BranoRef &b = brano.ref();
    if (!b)
        return {};
    // May be null with nothing loaded. The match below is by id, so another object for the same
    // track is marked as current too.
    const BranoRef corrente = _s.lettore.corrente();
    // Filled by position, in the field order of riga::Fatti: swapping two of the flags would still
    // compile and show the wrong icon.
    const riga::Aspetto a = riga::aspetto({conCopertina, b->locale(), _s.archivio.scaricato(b->id),
                                          _s.archivio.inFila(b->id), b->artista, artistaDellAlbum(*b)});
    return {{u"corrente"_s, corrente && corrente->id == b->id},
            {u"riproducibile"_s, _s.archivio.riproducibile(*b)},
            {u"mostraArtista"_s, a.mostraArtista},
            {u"iconaStato"_s, a.iconaStato},
            {u"statoAccento"_s, a.statoAccento},
            {u"durata"_s, durata(b->durataSecondi)},
            {u"posizione"_s, QString::number(b->posizione)}};
}

bool AzioniBrano::riproducibile(const BranoQml &brano) const
{
    return brano.valido() && _s.archivio.riproducibile(*brano.ref());
}

menu::FattiRiga AzioniBrano::fattiRiga(const Brano &brano, const QString &playlist) const
{
    // Positional as well. The last fact is whether the row stands in a playlist: an empty id makes
    // it false.
    return {brano.locale(),   _s.stato.preferito(brano), _s.archivio.scaricato(brano.id),
            _s.inLinea.valore(), _s.stato.libreria() != nullptr, !playlist.isEmpty()};
}

menu::FattiInAscolto AzioniBrano::fattiInAscolto(const Brano &brano) const
{
    return {fattiTimer().attivo(), _s.stato.libreria() != nullptr, brano.locale(), _s.archivio.scaricato(brano.id),
            _s.inLinea.valore()};
}

menu::FattiTimer AzioniBrano::fattiTimer() const
{
    menu::FattiTimer f;
    f.fineBrano = _s.lettore.fineBrano();
    // Left unset without a deadline. One that passed 200 ms ago gives 0, not -200.
    if (const auto &fine = _s.lettore.fineTimer())
        f.restante = std::chrono::milliseconds(std::max<qint64>(0, QDateTime::currentDateTime().msecsTo(*fine)));
    return f;
}

QVariantList AzioniBrano::vociRiga(const BranoQml &brano, const QString &playlist) const
{
    return brano.valido() ? menu::mappe(menu::vociRiga(fattiRiga(*brano.ref(), playlist))) : QVariantList();
}

QVariantList AzioniBrano::vociInAscolto(const BranoQml &brano) const
{
    return brano.valido() ? menu::mappe(menu::vociInAscolto(fattiInAscolto(*brano.ref()))) : QVariantList();
}

QVariantList AzioniBrano::vociTimer() const
{
    return menu::mappe(menu::vociTimer(fattiTimer()));
}

QVariantList AzioniBrano::vociPlaylist() const
{
    QList<menu::VocePlaylist> voci;
    // Entries carry the id instead of the playlist itself, so aggiungiAPlaylist looks it up again
    // when chosen.
    for (const PlaylistRef &p : _s.stato.elencoPlaylist())
        voci.append({p->id, p->titolo});
    return menu::mappe(menu::vociPlaylist(voci));
}

QVariantList AzioniBrano::informazioni(const BranoQml &brano) const
{
    const BranoRef &b = brano.ref();
    if (!b)
        return {};
    return informazioni::mappe(informazioni::righe(*b, _s.lettore.guadagnoDb(*b), _s.archivio.scaricato(b->id)));
}

void AzioniBrano::riproduci(QObject *lista, const BranoQml &brano, int indice)
{
    const BranoRef &b = brano.ref();
    if (!b || !_s.archivio.riproducibile(*b))
        return;
    const auto *elenco = qobject_cast<ElencoBrani *>(lista);
    qsizetype da = -1;
    // The row's place counts only if this track is still there; otherwise the first copy is taken.
    // In a list A, B, A, row 2 starts at 2, while indexOf alone would give 0.
    if (elenco)
        da = indice >= 0 && indice < elenco->count() && elenco->brani().at(indice) == b ? indice
                                                                                      : elenco->brani().indexOf(b);
    // Reached without a list, or when the list no longer holds the track: it then plays as a queue
    // of one.
    if (da < 0)
        _s.lettore.riproduci({b}, 0);
    else
        _s.lettore.riproduci(elenco->brani(), int(da));
}

void AzioniBrano::sceltaRiga(const QString &valore, const BranoQml &brano, QObject *lista, const QString &playlist,
                             int indice)
{
    const BranoRef &b = brano.ref();
    if (!b)
        return;
    // Read before any action, since the calls below can change all three and the notices describe
    // the moment of the choice.
    const bool suonava = _s.lettore.staSuonando();
    const bool specchio = _s.lettore.inSpecchio();
    const quint64 versioneCoda = _s.lettore.versioneCoda();
    // The favourite and download branches test their conditions again, as these may have changed
    // since the menu was built. A value failing its test matches no later branch and does nothing.
    if (valore == u"play")
        riproduci(lista, brano, indice);
    else if (valore == u"dopo") {
        // A QCoro task runs at once up to its first suspension, so the version compared below
        // already reflects a change made in that stretch; a later one would bring no notice.
        inSottofondo(_s.lettore.inserisciDopo({b}), this);
        // A track that cannot play now is left out of the queue: nothing to tell.
        if (_s.lettore.versioneCoda() != versioneCoda)
            avvisa(menu::avvisoDopo(suonava, specchio, b->titolo));
    } else if (valore == u"coda") {
        inSottofondo(_s.lettore.aggiungiInCoda({b}), this);
        if (_s.lettore.versioneCoda() != versioneCoda)
            avvisa(menu::avvisoCoda(suonava, specchio, b->titolo, _s.lettore.mieiInAttesa()));
    } else if (valore == u"radio")
        _s.radio.avviaRadio(b);
    else if (valore == u"pref" && !b->locale())
        inSottofondo(_s.stato.cambiaPreferito(b), this);
    else if (valore == u"nonscaricare")
        _s.archivio.rimuovi({b});
    else if (valore == u"scarica" && !b->locale() && _s.inLinea.valore())
        _s.archivio.scarica({b}, true);
    else if (valore == u"album")
        emit apriAlbum(brano);
    else if (valore == u"togli") {
        if (const PlaylistRef p = primaCon(_s.stato, playlist))
            inSottofondo(_s.stato.togli(p, b), this);
    }
}

void AzioniBrano::sceltaInAscolto(const QString &valore, const BranoQml &brano)
{
    const BranoRef &b = brano.ref();
    if (!b)
        return;
    // These four branches of sceltaRiga use neither list nor playlist, so null and empty are
    // enough. Another value added here must hold to that.
    if (valore == u"radio" || valore == u"nonscaricare" || valore == u"scarica" || valore == u"album")
        sceltaRiga(valore, brano, nullptr, {});
    else if (valore == u"artista") {
        const auto libreria = _s.stato.libreria();
        if (!libreria)
            return;
        const QStringList &suoi = b->artistiMinuscoli();
        // The library's order decides, not the credit's: for a track by B and A, with A listed
        // first, A opens. artistaDi searches the same way, and the two should stay in step.
        for (const Artista &a : libreria->artisti)
            if (suoi.contains(a.chiave)) {
                emit apriArtista(a.chiave);
                return;
            }
    } else if (valore == u"condividi") {
        // An empty function is tested first because calling it would throw. The notice appears
        // only when sharing reports success.
        if (_s.condividi && _s.condividi(menu::testoCondivisione(b->titolo, b->artista, _s.sitoProdotto)))
            _s.stato.mostraAvviso(menu::avvisoCopiato(b->titolo));
    }
}

void AzioniBrano::sceltaTimer(const QString &valore)
{
    bool numero = false;
    const int minuti = valore.toInt(&numero);
    // Only durations listed in menu::minutiTimer are accepted; any other number falls through to
    // the word comparisons and changes nothing.
    if (numero && std::find(std::begin(menu::minutiTimer), std::end(menu::minutiTimer), minuti) != std::end(menu::minutiTimer)) {
        _s.lettore.impostaTimer(std::chrono::minutes(minuti));
        _s.stato.mostraAvviso(menu::avvisoTimer(minuti));
    } else if (valore == u"fine") {
        _s.lettore.impostaFineBrano();
        _s.stato.mostraAvviso(menu::avvisoFineBrano());
    } else if (valore == u"no")
        _s.lettore.impostaTimer(std::nullopt);
}

void AzioniBrano::aggiungiAPlaylist(const QString &id, const BranoQml &brano)
{
    const PlaylistRef p = primaCon(_s.stato, id);
    if (p && brano.valido())
        inSottofondo(_s.stato.aggiungi(p, brano.ref()), this);
}

void AzioniBrano::creaEAggiungi(const QString &nome, const BranoQml &brano)
{
    // Tested after trimming, so a name of spaces creates nothing and "  Estate " becomes "Estate".
    if (brano.valido() && !nome.trimmed().isEmpty())
        inSottofondo(creaPoiAggiungi(_s.stato, nome.trimmed(), brano.ref()), this);
}

QString AzioniBrano::artistaDi(const BranoQml &brano) const
{
    const auto libreria = _s.stato.libreria();
    if (!libreria || !brano.valido())
        return {};
    const QStringList &suoi = brano.ref()->artistiMinuscoli();
    for (const Artista &a : libreria->artisti)
        if (suoi.contains(a.chiave))
            return a.chiave;
    return {};
}
