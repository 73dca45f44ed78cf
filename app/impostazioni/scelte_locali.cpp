/*
 * Lets the panel show and change which folders on the device are read for music. Each change of
 * folder or switch is written to Stato first, then handed to Locali through moduli::impostaLocali,
 * and ends with a scan or, when the switch goes off, with svuota. The values shown are mostly read
 * back from Locali, whose cambiato signal is passed on as cambiate, so no copy of the folder list
 * is kept here.
 */
#include "impostazioni/scelte_locali.h"

#include "locali/locali.h"
#include "moduli/moduli.h"
#include "sample/formati.h"
#include "stato/stato.h"

#include <QDir>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

ScelteLocali::ScelteLocali(Stato &stato, Locali &locali, QProcessEnvironment ambiente, QObject *parent)
    : QObject(parent)
    , _stato(stato)
    , _locali(locali)
    , _ambiente(std::move(ambiente))
    , _sceltaFissa(_ambiente.value(u"ONDALIA_PROVA_CARTELLA"_s))
{
    connect(&_locali, &Locali::cambiato, this, &ScelteLocali::cambiate);
}

bool ScelteLocali::attivo() const
{
    return _locali.attivo();
}

QStringList ScelteLocali::proprie() const
{
    return moduli::valore(_stato, preferenze::localiCartelle);
}

QVariantList ScelteLocali::cartelle() const
{
    // Only own folders can go, and only those read: the test seam's folder stays.
    const QStringList mie = proprie();
    // One flag for the whole list: the own folders must equal the ones Locali holds, order
    // included. With no own folders saved it is false for every row.
    const bool rimovibili = !mie.isEmpty() && _locali.cartelle() == mie;
    QVariantList r;
    for (const QString &c : _locali.daLeggere())
        r.append(QVariantMap{{u"percorso"_s, QDir::toNativeSeparators(c)}, {u"rimovibile"_s, rimovibili}});
    return r;
}

QString ScelteLocali::testoRileggi() const
{
    return _locali.scansione() ? u"Lettura in corso…"_s : u"Rileggi i file"_s;
}

bool ScelteLocali::rileggibile() const
{
    return !_locali.scansione();
}

QString ScelteLocali::numero() const
{
    return nBrani(_locali.numeroBrani());
}

QString ScelteLocali::nota()
{
    return u"MP3, FLAC, M4A, OGG, OPUS e WAV. Suonano anche senza rete; il server non li vede."_s;
}

void ScelteLocali::impostaSceltaFissa(const QString &cartella)
{
    if (cartella == _sceltaFissa)
        return;
    _sceltaFissa = cartella;
    emit cambiate();
}

QStringList ScelteLocali::conAggiunta(const QStringList &proprie, const QStringList &predefinite, const QString &cartella)
{
    // Both separators and a trailing slash are evened out, so "/a/b/" and "/a/b" count as the same
    // folder. The comparison is case-sensitive.
    const auto pulita = [](const QString &c) { return QDir::cleanPath(QDir::fromNativeSeparators(c)); };
    // With no own folders and "/m" as the default, adding "/m/x/" gives "/m", "/m/x"; adding "/m/"
    // gives back just "/m".
    QStringList r = proprie.isEmpty() ? predefinite : proprie;
    const QString nuova = pulita(cartella);
    if (nuova.isEmpty() || std::any_of(r.cbegin(), r.cend(), [&](const QString &c) { return pulita(c) == nuova; }))
        return r;
    r.append(nuova);
    return r;
}

void ScelteLocali::scriviCartelle(const QStringList &cartelle, bool chiediPermesso)
{
    _stato.scrivi(preferenze::localiCartelle.chiave.toString(), cartelle); // set before this returns
    // Locali has to receive the new settings before the scan starts, or the scan would run with
    // the earlier folders.
    moduli::impostaLocali(_stato, _locali, _ambiente);
    _locali.scansiona(chiediPermesso);
}

void ScelteLocali::impostaAttivo(bool attivo)
{
    _stato.scrivi(preferenze::localiAttivo.chiave.toString(), attivo);
    moduli::impostaLocali(_stato, _locali, _ambiente);
    if (attivo)
        _locali.scansiona(true);
    else
        _locali.svuota();
}

void ScelteLocali::aggiungi(const QString &cartella)
{
    const QUrl url(cartella);
    const QString percorso = url.isLocalFile() ? url.toLocalFile() : cartella;
    if (percorso.isEmpty())
        return;
    // The whole resulting list is saved, so the first addition also turns the default folders into
    // own ones.
    scriviCartelle(conAggiunta(proprie(), _locali.cartelleDiSerie(), percorso), true);
}

void ScelteLocali::togli(int indice)
{
    QStringList cartelle = proprie();
    // The index counts within the own folders; anything outside them is ignored, since removeAt
    // needs a valid position.
    if (indice < 0 || indice >= cartelle.size())
        return;
    cartelle.removeAt(indice);
    // Removing the last own folder saves an empty list, and a later addition then starts from the
    // defaults again.
    scriviCartelle(cartelle, false);
}

void ScelteLocali::rileggi()
{
    if (!_locali.scansione())
        _locali.scansiona(true);
}
