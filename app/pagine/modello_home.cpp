/*
 * Keeps the home page's contents in step with a library, a Stato and a calendar. Every setter and
 * every source signal ends in aggiorna, which compares each part's remembered inputs with the
 * present ones and remakes only the parts that differ. Results are then compared with the old
 * values, and cambiato goes out at most once per pass.
 */
#include "pagine/modello_home.h"

#include "pagine/griglie.h"
#include "pagine/home.h"
#include "pagine/segui.h"
#include "pagine/voci_qml.h"
#include "stato/stato.h"

#include <algorithm>

Stato *ModelloHome::stato() const
{
    return _stato;
}

ModelloHome::ModelloHome(QObject *parent)
    : QObject(parent)
    , _calendario(&_proprio)
{
    connect(&_proprio, &Calendario::oraCambiata, this, &ModelloHome::aggiorna);
    aggiorna();
}

void ModelloHome::impostaLibreria(const LibreriaQml &libreria)
{
    if (libreria == _libreria)
        return;
    _libreria = libreria;
    emit fontiCambiate();
    aggiorna();
}

void ModelloHome::impostaStato(Stato *stato)
{
    if (!segui(_stato, stato, &Stato::cambiato, this, &ModelloHome::aggiorna))
        return;
    emit fontiCambiate();
    aggiorna();
}

void ModelloHome::impostaCalendario(Calendario *calendario)
{
    // Null is turned into the page's own calendar before the comparison, so passing null twice
    // changes nothing.
    if (!segui(_calendario, calendario ? calendario : &_proprio, &Calendario::oraCambiata, this,
               &ModelloHome::aggiorna))
        return;
    aggiorna();
}

void ModelloHome::aggiorna()
{
    const std::shared_ptr<const Libreria> &libreria = _libreria.ref();
    // The QPointer clears itself if an outside calendar is destroyed; the page's own clock then
    // gives the time.
    const QDateTime adesso = (_calendario ? _calendario.get() : &_proprio)->adesso();
    bool cambiati = false;
    // Only real changes reach the page.
    const auto imposta = [&](auto &campo, auto valore) {
        if (campo == valore)
            return;
        campo = std::move(valore);
        cambiati = true;
    };

    imposta(_saluto, ::saluto(adesso.time().hour()));
    // Libraries are compared by pointer, so a new object counts as a change even with equal
    // contents.
    if (libreria != _listeDi) {
        _listeDi = libreria;
        ++_calcoli.liste;
        const ListeHome l = libreria ? listeHome(*libreria) : ListeHome{};
        imposta(_inEvidenza, AlbumQml(l.inEvidenza));
        imposta(_testoEvidenza, l.inEvidenza ? ::testoEvidenza(*l.inEvidenza) : QString());
        imposta(_titoloPrimaFila, l.titoloPrimaFila);
        imposta(_primaFila, vociQml::album(l.primaFila));
        imposta(_novita, vociQml::album(l.novita));
        imposta(_mix, vociQml::mix(l.mix));
        imposta(_artisti, vociQml::artisti(l.artisti));
    }
    // _giorno starts as an invalid date, so the first pass runs this part even without a library:
    // after construction the counters read liste 0, delGiorno 1, perTe 1.
    if (libreria != _giornoDi || adesso.date() != _giorno) {
        _giornoDi = libreria;
        _giorno = adesso.date();
        ++_calcoli.delGiorno;
        imposta(_delGiorno,
                vociQml::album(libreria ? albumDelGiorno(albumBase(*libreria), _giorno) : QList<AlbumRef>()));
    }
    const QStringList preferiti = _stato ? _stato->idPreferiti() : QStringList();
    if (libreria != _perTeDi || adesso.date() != _giornoPerTe || preferiti != _preferitiPerTe) {
        _perTeDi = libreria;
        _giornoPerTe = adesso.date();
        _preferitiPerTe = preferiti;
        ++_calcoli.perTe;
        QList<BranoRef> brani;
        if (libreria) {
            QList<BranoRef> recentiPrima = braniNoti(*libreria, preferiti);
            std::reverse(recentiPrima.begin(), recentiPrima.end()); // the latest favourite first
            brani = ::perTe(IndiceRadio::di(*libreria), recentiPrima, adesso);
        }
        // perTe is a constant property whose object announces its own changes, so this part leaves
        // cambiati alone.
        if (brani != _perTe.brani())
            _perTe.imposta(brani);
    }
    if (cambiati)
        emit cambiato();
}
