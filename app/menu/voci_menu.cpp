/*
 * Decides which entries each track menu holds, and the wording of the notices that follow a
 * choice. Each menu function is pure: it takes a struct of facts or a list and returns Azione
 * values in display order, which mappe converts to variant maps for QML. The `valore` of an entry
 * is the contract with whoever handles the choice, so renaming one here breaks that handling,
 * while icons and labels can change freely.
 */
#include "menu/voci_menu.h"

using namespace Qt::StringLiterals;

namespace menu {

namespace {

Azione voce(QString valore, QString icona, QString etichetta, QString colore = {}, bool attiva = true)
{
    return {std::move(valore), std::move(icona), std::move(etichetta), std::move(colore), attiva};
}

} // namespace

QVariantMap Azione::mappa() const
{
    return {{u"valore"_s, valore}, {u"icona"_s, icona}, {u"etichetta"_s, etichetta}, {u"colore"_s, colore},
            {u"attiva"_s, attiva}};
}

QVariantList mappe(const QList<Azione> &azioni)
{
    QVariantList l;
    l.reserve(azioni.size());
    for (const Azione &a : azioni)
        l.append(a.mappa());
    return l;
}

QList<Azione> vociRiga(const FattiRiga &f)
{
    QList<Azione> v{voce(u"play"_s, u"play"_s, u"Riproduci"_s), voce(u"dopo"_s, u"dopo"_s, u"Riproduci dopo"_s),
                    voce(u"coda"_s, u"coda"_s, u"Aggiungi in coda"_s),
                    voce(u"radio"_s, u"radio"_s, u"Avvia radio dal brano"_s)};
    // Favourites, playlists and downloads are left out for a local track.
    if (!f.locale) {
        if (f.preferito)
            v.append(voce(u"pref"_s, u"cuore-spezzato"_s, u"Togli dai preferiti"_s));
        else
            v.append(voce(u"pref"_s, u"cuore"_s, u"Aggiungi ai preferiti"_s));
        v.append(voce(u"pl"_s, u"playlist"_s, u"Aggiungi a una playlist…"_s));
        // Removing a download needs no connection, so it is offered offline too; starting one is
        // left out when offline.
        if (f.scaricato)
            v.append(voce(u"nonscaricare"_s, u"scarica-piena"_s, u"Togli il download"_s));
        else if (f.inLinea)
            v.append(voce(u"scarica"_s, u"scarica"_s, u"Scarica"_s));
    }
    if (f.libreria)
        v.append(voce(u"album"_s, u"disco"_s, u"Vai all'album"_s));
    if (f.inPlaylist)
        v.append(voce(u"togli"_s, u"meno-cerchio"_s, u"Togli da questa playlist"_s, rosso));
    return v;
}

QList<Azione> vociInAscolto(const FattiInAscolto &f)
{
    QList<Azione> v{voce(u"timer"_s, u"timer"_s,
                         f.timerAttivo ? u"Timer di spegnimento (attivo)"_s : u"Timer di spegnimento…"_s),
                    voce(u"radio"_s, u"radio"_s, u"Avvia radio dal brano"_s)};
    if (f.libreria) {
        v.append(voce(u"album"_s, u"disco"_s, u"Vai all'album"_s));
        v.append(voce(u"artista"_s, u"microfono"_s, u"Vai all'artista"_s));
    }
    // Unlike the row menu, this one keeps the download entry when offline but disabled, so the
    // menu does not change length with the connection.
    if (!f.locale) {
        if (f.scaricato)
            v.append(voce(u"nonscaricare"_s, u"scarica-piena"_s, u"Togli il download"_s));
        else
            v.append(voce(u"scarica"_s, u"scarica"_s, u"Scarica"_s, {}, f.inLinea));
    }
    v.append(voce(u"condividi"_s, u"condividi"_s, u"Condividi"_s));
    v.append(voce(u"info"_s, u"info"_s, u"Informazioni"_s));
    return v;
}

QList<Azione> vociTimer(const FattiTimer &f)
{
    QList<Azione> v;
    // Stopping at the end of the track wins over a time left when both are set. The line is
    // disabled because it only reports the state.
    if (f.fineBrano)
        v.append(voce(u"stato"_s, u"luna"_s, u"Si ferma alla fine del brano"_s, accento, false));
    else if (f.restante) {
        // The cast drops the seconds, and the 1 makes up for the started minute: 4 min 59 s left
        // shows 5, and the last 30 seconds show 1 rather than 0.
        const auto minuti = std::chrono::duration_cast<std::chrono::minutes>(*f.restante).count() + 1;
        v.append(voce(u"stato"_s, u"luna"_s, u"Si ferma fra %1 min"_s.arg(minuti), accento, false));
    }
    // The value is the bare number of minutes, "15" for 15, so the handler can read the duration
    // back from the choice itself.
    for (const int m : minutiTimer)
        v.append(voce(QString::number(m), u"timer"_s, u"%1 minuti"_s.arg(m)));
    v.append(voce(u"fine"_s, u"nota"_s, u"Alla fine del brano"_s));
    if (f.attivo())
        v.append(voce(u"no"_s, u"croce"_s, u"Annulla il timer"_s, rosso));
    return v;
}

// Playlist ids share the `valore` space with "+", which marks the new-playlist entry; an id equal
// to "+" could not be told from it.
QList<Azione> vociPlaylist(const QList<VocePlaylist> &playlist)
{
    QList<Azione> v{voce(u"+"_s, u"piu"_s, u"Nuova playlist…"_s, accento)};
    for (const VocePlaylist &p : playlist)
        v.append(voce(p.id, u"playlist"_s, p.titolo));
    return v;
}

std::optional<QString> avvisoDopo(bool suonava, bool specchio, const QString &titolo)
{
    if (!suonava || specchio)
        return std::nullopt;
    return u"Suona dopo questo brano: "_s + titolo;
}

std::optional<QString> avvisoCoda(bool suonava, bool specchio, const QString &titolo, int mieiInAttesa)
{
    if (!suonava || specchio)
        return std::nullopt;
    // The count includes the track just added, so 1 means it comes next. With 2 one other track
    // goes first ("un altro brano"); with 4 the text says "3 brani".
    if (mieiInAttesa <= 1)
        return u"Suona dopo questo brano: "_s + titolo;
    const QString prima = mieiInAttesa == 2 ? u"un altro brano"_s : u"%1 brani"_s.arg(mieiInAttesa - 1);
    return u"In coda: "_s + titolo + u" (dopo "_s + prima + u" che hai aggiunto)"_s;
}

QString avvisoTimer(int minuti)
{
    return u"Riproduzione in pausa tra %1 minuti."_s.arg(minuti);
}

QString avvisoFineBrano()
{
    return u"La musica si ferma alla fine del brano."_s;
}

QString avvisoCopiato(const QString &titolo)
{
    return u"Copiato: "_s + titolo;
}

QString testoCondivisione(const QString &titolo, const QString &artista, const QString &sito)
{
    return u"🎵 "_s + titolo + u" — "_s + artista + u" · su Ondalia\n"_s + sito + u"/apps/ondalia"_s;
}

} // namespace menu
