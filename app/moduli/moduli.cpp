/*
 * Reads preferences from Stato as typed values and builds the settings that other parts need from
 * them. The valore overloads pair a key's type with the matching TipoPreferenza and fall back on
 * the key table when Stato returns nothing; the remaining functions go through them. Only
 * ricordaRicerca writes.
 */
#include "moduli/moduli.h"

#include "json/json_tipizzato.h"
#include "locali/locali.h"
#include "stato/stato.h"

namespace moduli {

bool valore(const Stato &stato, const preferenze::Booleana &p)
{
    const auto v = stato.leggi(p.chiave.toString(), TipoPreferenza::booleano);
    return v ? v->toBool() : p.predefinito;
}

// The default is itself optional, so a key such as notteMinuti can come back as "not set" instead
// of a number.
std::optional<qint64> valore(const Stato &stato, const preferenze::Intera &p)
{
    const auto v = stato.leggi(p.chiave.toString(), TipoPreferenza::intero);
    return v ? std::optional<qint64>(v->toLongLong()) : p.predefinito;
}

std::optional<QString> valore(const Stato &stato, const preferenze::Testo &p)
{
    const auto v = stato.leggi(p.chiave.toString(), TipoPreferenza::testo);
    return v ? std::optional<QString>(v->toString()) : std::nullopt;
}

QStringList valore(const Stato &stato, const preferenze::ListaTesti &p)
{
    QStringList r;
    if (const auto v = stato.leggi(p.chiave.toString(), TipoPreferenza::lista))
        for (const QVariant &e : v->toList())
            r.append(jsonTipizzato::testoDi(e));
    return r;
}

ImpostazioniLocali impostazioniLocali(const Stato &stato, const QProcessEnvironment &ambiente)
{
    ImpostazioniLocali i;
    i.attivo = valore(stato, preferenze::localiAttivo);
    i.cartelle = valore(stato, preferenze::localiCartelle);
    const QString prova = ambiente.value(QStringLiteral("ONDALIA_LOCALI_PROVA"));
    // Replaces the stored folders instead of adding to them; `attivo` still comes from the
    // preferences.
    if (!prova.isEmpty())
        i.cartelle = {prova};
    return i;
}

void impostaLocali(const Stato &stato, Locali &locali, const QProcessEnvironment &ambiente)
{
    locali.imposta(impostazioniLocali(stato, ambiente));
}

bool finestraAttiva(const Stato &stato)
{
    return valore(stato, preferenze::offlineFinestra);
}

QStringList ricercheRecenti(const Stato &stato)
{
    return valore(stato, preferenze::ricercheRecenti);
}

namespace {
// Outside the coroutine: g++ 12 mishandles braced lists inside one.
QVariantList conRicerca(const QStringList &recenti, const QString &ricerca)
{
    // The new search goes first and counts towards the 15. Older spellings that differ only in
    // case are dropped: "Roma" added to "roma", "jazz" gives "Roma", "jazz".
    QVariantList nuove{ricerca};
    for (const QString &vecchia : recenti)
        if (nuove.size() < 15 && vecchia.toLower() != ricerca.toLower())
            nuove.append(vecchia);
    return nuove;
}
} // namespace

// Takes the text by value so that the coroutine owns it; `stato` is a reference and must outlive
// the suspended write. Searches under two characters after trimming are not kept.
QCoro::Task<> ricordaRicerca(Stato &stato, QString ricerca)
{
    ricerca = ricerca.trimmed();
    if (ricerca.size() < 2)
        co_return;
    const QVariant nuove = conRicerca(ricercheRecenti(stato), ricerca);
    const QString chiave = preferenze::ricercheRecenti.chiave.toString();
    co_await stato.scrivi(chiave, nuove);
}

} // namespace moduli
