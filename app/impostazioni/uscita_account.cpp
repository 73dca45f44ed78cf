/*
 * Builds the texts of the question asked before leaving the account; only leaving without another
 * account is marked "distruttiva".
 */
#include "impostazioni/uscita_account.h"

using namespace Qt::StringLiterals;

QVariantMap UscitaAccount::conferma(bool altro)
{
    return {{u"titolo"_s, altro ? u"Entrare con un altro account?"_s : u"Uscire dall'account?"_s},
            {u"testo"_s, u"La musica si ferma. I brani scaricati restano sul dispositivo."_s},
            {u"etichetta"_s, altro ? u"Continua"_s : u"Esci"_s},
            {u"distruttiva"_s, !altro}};
}
