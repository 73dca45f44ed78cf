/*
 * Sorts command-line words into cleaned local paths and Italian messages for those it cannot use;
 * whether a path exists is not checked here.
 */
#include "sistema/argomenti_file.h"

#include <QDir>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace argomentiFile {

Esito percorsi(const QStringList &argomenti)
{
    Esito esito;
    for (const QString &a : argomenti) {
        if (a.isEmpty() || a.startsWith(u'-'))
            continue;
        if (QDir::isAbsolutePath(a)) {
            esito.percorsi << QDir::cleanPath(a);
            continue;
        }
        const QUrl url(a, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile() && url.host().isEmpty() && !url.toLocalFile().isEmpty())
            esito.percorsi << QDir::cleanPath(url.toLocalFile());
        else if (url.isValid() && url.scheme().size() > 1)
            esito.problemi << u"Apro solo file di questo computer, non «%1»."_s.arg(a);
        else
            esito.problemi << u"Non trovo «%1»."_s.arg(a);
    }
    return esito;
}

} // namespace argomentiFile
