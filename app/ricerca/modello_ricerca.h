#pragma once

#include "sample/libreria.h"
#include "viste/elenco_brani.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

#include <chrono>
#include <memory>

class InLinea;
class Stato;

struct TempiRicerca
{
    // A query that stays unchanged this long is remembered.
    std::chrono::milliseconds memoria{2000};
};

// What the search page shows for the query it is given: the artists, albums
// and tracks that match (the tracks as the list each track row plays from),
// the recent searches while there is nothing to look for, and the texts of
// the empty result and of the online-search chip.
// Results are recomputed on every change of the query, of the library and
// of the favourites. A query is remembered once it has stayed unchanged for
// a while, unless the page closes first (chiudi, or the object goes).
class ModelloRicerca : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString query READ query WRITE impostaQuery NOTIFY queryCambiata)
    Q_PROPERTY(bool conGettoni READ conGettoni NOTIFY risultatiCambiati)
    Q_PROPERTY(QVariantList artisti READ artistiQml NOTIFY risultatiCambiati) // of ArtistaQml
    Q_PROPERTY(QVariantList album READ albumQml NOTIFY risultatiCambiati)     // of AlbumQml
    Q_PROPERTY(ElencoBrani *elencoBrani READ elencoBrani CONSTANT)
    Q_PROPERTY(bool mostraArtisti READ mostraArtisti NOTIFY risultatiCambiati)
    Q_PROPERTY(bool mostraAlbum READ mostraAlbum NOTIFY risultatiCambiati)
    Q_PROPERTY(bool mostraBrani READ mostraBrani NOTIFY risultatiCambiati)
    Q_PROPERTY(QString nessunRisultato READ nessunRisultato NOTIFY risultatiCambiati)
    Q_PROPERTY(QStringList recenti READ recenti NOTIFY recentiCambiate)
    Q_PROPERTY(bool mostraRecenti READ mostraRecenti NOTIFY recentiCambiate)
    Q_PROPERTY(bool mostraOnline READ mostraOnline NOTIFY onlineCambiato)
    Q_PROPERTY(bool onlineEvidenziato READ onlineEvidenziato NOTIFY onlineCambiato)
    Q_PROPERTY(QString testoOnline READ testoOnline NOTIFY onlineCambiato)

public:
    ModelloRicerca(Stato &stato, InLinea &inLinea, TempiRicerca tempi = {}, QObject *parent = nullptr);

    QString query() const { return _query; }
    void impostaQuery(const QString &query);

    bool conGettoni() const { return _conGettoni; }
    const QList<Artista> &artisti() const { return _artisti; }
    const QList<AlbumRef> &album() const { return _album; }
    const QList<BranoRef> &brani() const { return _elenco.brani(); }
    ElencoBrani *elencoBrani() { return &_elenco; }
    QVariantList artistiQml() const;
    QVariantList albumQml() const;
    bool mostraArtisti() const { return !_artisti.isEmpty(); }
    bool mostraAlbum() const { return !_album.isEmpty(); }
    bool mostraBrani() const { return !brani().isEmpty(); }
    // "" unless there are tokens and nothing matched.
    QString nessunRisultato() const { return _nessunRisultato; }

    QStringList recenti() const { return _recenti; }
    bool mostraRecenti() const { return !_conGettoni && !_recenti.isEmpty(); }

    bool mostraOnline() const;
    bool onlineEvidenziato() const { return brani().isEmpty(); }
    QString testoOnline() const;

    // The page closes: a query still waiting is not remembered.
    Q_INVOKABLE void chiudi() { _attesa.stop(); }

signals:
    void queryCambiata();
    void risultatiCambiati();
    void recentiCambiate();
    void onlineCambiato();

private:
    void ricostruisci();
    void allaModificaDelloStato();
    void aggiornaRecenti();
    void ricorda();

    Stato &_stato;
    InLinea &_inLinea;
    QString _query;
    QString _daRicordare;
    QTimer _attesa;

    // What the results were computed from.
    std::shared_ptr<const Libreria> _libreria;
    QStringList _preferiti;

    bool _conGettoni = false;
    QList<Artista> _artisti;
    QList<AlbumRef> _album;
    ElencoBrani _elenco;
    QString _nessunRisultato;
    QStringList _recenti;
};
