// The release site's answer: anything it says, a usable release names a
// version that is a plain file name and a page that is a web address.
#include "comune.h"
#include "conferma.h"

#include "aggiornamenti/aggiornamenti.h"
#include "aggiornamenti/versioni.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    const QString predefinita = QStringLiteral("https://ondalia.example/download");
    const std::optional<Versione> v = rilascioDaRisposta(200, ingresso(dati, dimensione), predefinita);
    if (!v)
        return 0;
    CONFERMA(versioneUsabile(v->versione));
    CONFERMA(!v->versione.contains(u'/') && !v->versione.contains(u'\n') && !v->versione.contains(QStringLiteral("..")));
    const QUrl pagina(v->pagina);
    CONFERMA(pagina.scheme() == u"https" || pagina.scheme() == u"http");
    CONFERMA(!pagina.host().isEmpty());
    return 0;
}
