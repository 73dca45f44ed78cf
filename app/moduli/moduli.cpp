#include "moduli/moduli.h"

#include "json/json_tipizzato.h"
#include "stato/stato.h"


#include <algorithm>

namespace moduli {

bool valore(const Stato &stato, const preferenze::Booleana &p)
{
    const auto v = stato.leggi(p.chiave.toString(), TipoPreferenza::booleano);
    return v ? v->toBool() : p.predefinito;
}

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

void impostaAudio(const Stato &stato, EffettiAudio &effetti)
{
    // A slider's value; anything stored outside its range is brought back in.
    const auto cursore = [&](const preferenze::Intera &p) { return int(std::clamp<qint64>(valore(stato, p).value_or(0), 0, 100)); };
    effetti.bassi = cursore(preferenze::audioBassi);
    effetti.aria = cursore(preferenze::audioAria);
    effetti.spazialita = cursore(preferenze::audioSpazialita);
    effetti.esclusivo = valore(stato, preferenze::audioEsclusivo);
}

void impostaLocali(const Stato &stato, ImpostazioniLocali &locali, const QProcessEnvironment &ambiente)
{
    locali.attivo = valore(stato, preferenze::localiAttivo);
    locali.cartelle = valore(stato, preferenze::localiCartelle);
    const QString prova = ambiente.value(QStringLiteral("ONDALIA_LOCALI_PROVA"));
    if (!prova.isEmpty())
        locali.cartelle = {prova};
}

bool finestraAttiva(const Stato &stato)
{
    return valore(stato, preferenze::offlineFinestra);
}

QStringList ricercheRecenti(const Stato &stato)
{
    return valore(stato, preferenze::ricercheRecenti);
}

QCoro::Task<> ricordaRicerca(Stato &stato, QString ricerca)
{
    ricerca = ricerca.trimmed();
    if (ricerca.size() < 2)
        co_return;
    QVariantList nuove{ricerca};
    for (const QString &vecchia : ricercheRecenti(stato))
        if (nuove.size() < 15 && vecchia.toLower() != ricerca.toLower())
            nuove.append(vecchia);
    co_await stato.scrivi(preferenze::ricercheRecenti.chiave.toString(), nuove);
}

} // namespace moduli
