/*
 * Joins version and log into one text, hands it to the sharing callback and reports whether it was
 * taken.
 */
#include "impostazioni/assistenza.h"

#include "versione.h"

using namespace Qt::StringLiterals;

Assistenza::Assistenza(Servizi servizi, QObject *parent)
    : QObject(parent)
    , _s(std::move(servizi))
{
}

QString Assistenza::testoDaInviare(const QString &versione, const QString &registro)
{
    return u"Registro del lettore Ondalia "_s + versione + u"\n\n"_s + registro;
}

bool Assistenza::inviaRegistro()
{
    const QString testo = testoDaInviare(QString::fromUtf8(ondaliaVersione), _s.registro ? _s.registro() : QString());
    // A missing callback counts as a refusal: false is returned and no notice appears.
    if (!_s.condividi || !_s.condividi(testo))
        return false;
    if (_s.avvisa)
        _s.avvisa(u"Registro copiato negli appunti."_s);
    return true;
}
