/*
 * Presents the updater's state as texts and switches for the settings panel. It keeps no copies:
 * the getters ask Aggiornamenti or Stato at each read, and changes in either arrive through the
 * single signal cambiate. The actions test the same conditions the panel reads before they reach
 * the updater.
 */
#include "impostazioni/scelte_aggiornamenti.h"

#include "aggiornamenti/aggiornamenti.h"
#include "moduli/moduli.h"
#include "stato/stato.h"

#include <cmath>

using namespace Qt::StringLiterals;

ScelteAggiornamenti::ScelteAggiornamenti(Stato &stato, Aggiornamenti &aggiornamenti, QObject *parent)
    : QObject(parent)
    , _stato(stato)
    , _aggiornamenti(aggiornamenti)
{
    connect(&_aggiornamenti, &Aggiornamenti::cambiato, this, &ScelteAggiornamenti::cambiate);
    connect(&_stato, &Stato::cambiato, this, &ScelteAggiornamenti::cambiate);
}

QString ScelteAggiornamenti::versione() const
{
    return _aggiornamenti.versioneAttuale().isEmpty() ? u"—"_s : _aggiornamenti.versioneAttuale();
}

bool ScelteAggiornamenti::conNuova() const
{
    return _aggiornamenti.disponibile().has_value();
}

QString ScelteAggiornamenti::testoControlla() const
{
    return _aggiornamenti.controllando() ? u"Controllo…"_s : u"Controlla aggiornamenti"_s;
}

bool ScelteAggiornamenti::controllabile() const
{
    return !_aggiornamenti.controllando();
}

QString ScelteAggiornamenti::testoInstalla() const
{
    const auto nuova = _aggiornamenti.disponibile();
    if (!nuova)
        return {};
    // The progress is a fraction, so 0.424 reads "Scarico… 42%". It is looked at only when a new
    // version is present.
    if (const auto p = _aggiornamenti.progresso())
        return u"Scarico… "_s + QString::number(std::lround(*p * 100)) + u'%';
    return u"Installa Ondalia "_s + nuova->versione;
}

bool ScelteAggiornamenti::installabile() const
{
    // A download under way has a progress value, which keeps installa from starting a second one.
    return conNuova() && !_aggiornamenti.progresso();
}

bool ScelteAggiornamenti::avvisi() const
{
    // Read through the same preference whose key impostaAvvisi writes, so the two must stay
    // paired.
    return moduli::valore(_stato, preferenze::aggiornamentiAvvisi);
}

QString ScelteAggiornamenti::nota() const
{
    return _aggiornamenti.messaggio();
}

void ScelteAggiornamenti::controlla()
{
    // Tested again here because QML can call this whatever its button shows.
    if (controllabile())
        _aggiornamenti.avviaControllo();
}

void ScelteAggiornamenti::installa()
{
    if (installabile())
        _aggiornamenti.installa();
}

void ScelteAggiornamenti::impostaAvvisi(bool attivi)
{
    _stato.scrivi(preferenze::aggiornamentiAvvisi.chiave.toString(), attivi); // the key is set before this returns
    emit cambiate();
}
