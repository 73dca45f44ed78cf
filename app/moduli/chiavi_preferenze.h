#pragma once

#include <QStringView>

#include <optional>

// Every key of the preference map, with its type and default, in one place.
namespace preferenze {

struct Booleana
{
    QStringView chiave;
    bool predefinito;
};
struct Intera
{
    QStringView chiave;
    std::optional<qint64> predefinito;
};
struct Testo
{
    QStringView chiave;
};
struct ListaTesti // absent or of another type: an empty list
{
    QStringView chiave;
};

inline constexpr Booleana offlineFinestra{u"offline.finestra", false};
inline constexpr Booleana localiAttivo{u"locali.attivo", true};
inline constexpr ListaTesti localiCartelle{u"locali.cartelle"};
inline constexpr Intera audioBassi{u"audio.bassi", 0};
inline constexpr Intera audioAria{u"audio.aria", 0};
inline constexpr Intera audioSpazialita{u"audio.spazialita", 0};
inline constexpr Booleana audioEsclusivo{u"audio.esclusivo", false};
inline constexpr Booleana aggiornamentiAvvisi{u"aggiornamenti.avvisi", true};
inline constexpr Testo aggiornamentiIgnorata{u"aggiornamenti.ignorata"};
inline constexpr ListaTesti ricercheRecenti{u"ricerche.recenti"};
inline constexpr Intera notteMinuti{u"notte.minuti", std::nullopt};

} // namespace preferenze
