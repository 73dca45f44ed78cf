#pragma once

#include "locali/impostazioni_locali.h"
#include "moduli/chiavi_preferenze.h"

#include <QProcessEnvironment>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

class Locali;
class Stato;

namespace moduli {

// Typed reads of the preference map with the defaults of the key table.
bool valore(const Stato &stato, const preferenze::Booleana &p);
std::optional<qint64> valore(const Stato &stato, const preferenze::Intera &p);
std::optional<QString> valore(const Stato &stato, const preferenze::Testo &p);
QStringList valore(const Stato &stato, const preferenze::ListaTesti &p);

// The local-files settings; "ONDALIA_LOCALI_PROVA" names the only folder.
ImpostazioniLocali impostazioniLocali(const Stato &stato, const QProcessEnvironment &ambiente);
void impostaLocali(const Stato &stato, Locali &locali,
                   const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment());
bool finestraAttiva(const Stato &stato);
QStringList ricercheRecenti(const Stato &stato);
QCoro::Task<> ricordaRicerca(Stato &stato, QString ricerca);

} // namespace moduli
