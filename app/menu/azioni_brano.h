#pragma once

#include "menu/voci_menu.h"
#include "viste/brano_qml.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class Archivio;
class ElencoBrani;
class InLinea;
class Lettore;
class Radio;
class Stato;

struct ServiziAzioni
{
    Lettore &lettore;
    Stato &stato;
    Archivio &archivio;
    InLinea &inLinea;
    Radio &radio;
    QString sitoProdotto; // the maker's web site
    std::function<bool(const QString &)> condividi;
};

// What a track row shows and what the track menus offer and do: the
// entries from the player, the store, the archive and the online flag, and
// each choice carried out through those services. The menus themselves, the
// name dialog and the pages are the views'.
class AzioniBrano : public QObject
{
    Q_OBJECT
    // Advances whenever something a row or a menu shows may have changed.
    Q_PROPERTY(int versione READ versione NOTIFY versioneCambiata)

public:
    explicit AzioniBrano(ServiziAzioni servizi, QObject *parent = nullptr);

    int versione() const { return _versione; }

    // A row: "corrente", "riproducibile", "mostraArtista", "iconaStato"
    // (an icon name or ""), "statoAccento", "durata", "posizione".
    Q_INVOKABLE QVariantMap riga(const BranoQml &brano, bool conCopertina) const;
    // The track can be played now (a card's rule, as a row's).
    Q_INVOKABLE bool riproducibile(const BranoQml &brano) const;

    Q_INVOKABLE QVariantList vociRiga(const BranoQml &brano, const QString &playlist) const;
    Q_INVOKABLE QVariantList vociInAscolto(const BranoQml &brano) const;
    Q_INVOKABLE QVariantList vociTimer() const;
    Q_INVOKABLE QVariantList vociPlaylist() const;
    Q_INVOKABLE QVariantList informazioni(const BranoQml &brano) const;

    // Plays `lista` (an ElencoBrani; without one, the track alone) from the
    // track, when it can be played now. `indice` is the row's place, which
    // tells apart two copies of one track in a list.
    Q_INVOKABLE void riproduci(QObject *lista, const BranoQml &brano, int indice = -1);
    // A choice of the row menu, except "pl", which the view answers with the
    // playlist menu.
    Q_INVOKABLE void sceltaRiga(const QString &valore, const BranoQml &brano, QObject *lista, const QString &playlist,
                                int indice = -1);
    // A choice of the now-playing menu, except "timer" and "info".
    Q_INVOKABLE void sceltaInAscolto(const QString &valore, const BranoQml &brano);
    Q_INVOKABLE void sceltaTimer(const QString &valore);
    // A playlist of the playlist menu, by id: the first with that id.
    Q_INVOKABLE void aggiungiAPlaylist(const QString &id, const BranoQml &brano);
    // Creates the playlist and, once the server made it, adds the track.
    Q_INVOKABLE void creaEAggiungi(const QString &nome, const BranoQml &brano);
    // The key of the first library artist among the track's artists, or "".
    Q_INVOKABLE QString artistaDi(const BranoQml &brano) const;
    // A name typed in the name dialog: trimmed; "" stands for none.
    Q_INVOKABLE static QString nomeScelto(const QString &testo) { return testo.trimmed(); }

signals:
    void versioneCambiata();
    // The pages open these; the now-playing view closes first when it can.
    void apriAlbum(const BranoQml &brano);
    void apriArtista(const QString &chiave);

private:
    menu::FattiRiga fattiRiga(const Brano &brano, const QString &playlist) const;
    menu::FattiInAscolto fattiInAscolto(const Brano &brano) const;
    menu::FattiTimer fattiTimer() const;
    void cambiata();
    void avvisa(const std::optional<QString> &testo);

    ServiziAzioni _s;
    int _versione = 0;
};
