/*
 * Builds the radio page's contents from a library and the store's favourites, and starts the radio
 * from its cards. ricostruisci filters twice: first on the inputs, to avoid the work, then on the
 * results, to avoid a needless cambiato. The Radio plays no part in the contents; avviaRadio and
 * avviaArtista only hand it a seed track.
 */
#include "pagine/modello_radio.h"

#include "pagine/griglie.h"
#include "pagine/segui.h"
#include "pagine/voci_qml.h"
#include "radio/radio.h"
#include "stato/stato.h"
#include "viste/artista_qml.h"

Stato *ModelloRadio::stato() const
{
    return _stato;
}

Radio *ModelloRadio::radio() const
{
    return _radio;
}

using namespace Qt::StringLiterals;

void ModelloRadio::impostaLibreria(const LibreriaQml &libreria)
{
    if (libreria == _libreria)
        return;
    _libreria = libreria;
    emit fontiCambiate();
    ricostruisci();
}

void ModelloRadio::impostaStato(Stato *stato)
{
    if (!segui(_stato, stato, &Stato::cambiato, this, &ModelloRadio::ricostruisci))
        return;
    emit fontiCambiate();
    ricostruisci();
}

void ModelloRadio::impostaRadio(Radio *radio)
{
    // No signal of the Radio is followed and nothing is rebuilt, because the contents do not
    // depend on it.
    if (radio == _radio)
        return;
    _radio = radio;
    emit fontiCambiate();
}

void ModelloRadio::ricostruisci()
{
    const std::shared_ptr<const Libreria> &libreria = _libreria.ref();
    const QStringList preferiti = _stato ? _stato->idPreferiti() : QStringList();
    // Before any library or favourite is set, both sides are empty and this returns at once,
    // leaving the initial empty contents.
    if (libreria == _fatteDi && preferiti == _preferitiDi)
        return; // the store's other changes leave the page as it is
    _fatteDi = libreria;
    _preferitiDi = preferiti;
    const ContenutiRadio c =
        libreria ? contenutiRadio(IndiceRadio::di(*libreria), braniNoti(*libreria, preferiti)) : ContenutiRadio{};
    QVariantList artisti;
    for (const Artista &a : c.artisti)
        artisti.append(QVariantMap{{u"artista"_s, QVariant::fromValue(ArtistaQml(a))},
                                   {u"etichetta"_s, testoRadioDi(a.nome)}});
    const BranoQml seme(c.semePersonale);
    const QString testoSeme = c.semePersonale ? testoSemePersonale(c.semePersonale->titolo) : QString();
    const QVariantList mix = vociQml::mix(c.mix);
    const QVariantList ripartiDa = vociQml::brani(c.ripartiDa);
    // A new library object or another favourite can still give the same cards; the page then hears
    // nothing.
    if (seme == _seme && testoSeme == _testoSeme && mix == _mix && artisti == _artisti && ripartiDa == _ripartiDa)
        return;
    _seme = seme;
    _testoSeme = testoSeme;
    _mix = mix;
    _artisti = artisti;
    _ripartiDa = ripartiDa;
    emit cambiato();
}

void ModelloRadio::avviaRadio(const BranoQml &seme)
{
    // A card may carry a BranoQml without a track, which starts nothing.
    if (_radio && seme.ref())
        _radio->avviaRadio(seme.ref());
}

void ModelloRadio::avviaArtista(const QString &nome)
{
    if (!_radio || !_libreria.ref())
        return;
    // The seed is looked up at the moment of the click, in the current library; a null one starts
    // nothing.
    if (const BranoRef seme = ::semeArtista(*_libreria.ref(), nome, _radio->generatore))
        _radio->avviaRadio(seme);
}
