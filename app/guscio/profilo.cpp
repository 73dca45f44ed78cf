/*
 * Derives the displayed name and its initial, with the same fallback for both.
 */
#include "guscio/profilo.h"

#include <QTextBoundaryFinder>

namespace profilo {

QString nomeMostrato(const QString &nome)
{
    return nome.isEmpty() ? QStringLiteral("Account Orbila") : nome;
}

QString iniziale(const QString &nome)
{
    const QString mostrato = nomeMostrato(nome).trimmed();
    QTextBoundaryFinder grafemi(QTextBoundaryFinder::Grapheme, mostrato);
    // A grapheme boundary keeps surrogate pairs and combining accents whole; blank names trim to
    // nothing and give -1 here.
    const qsizetype fine = grafemi.toNextBoundary();
    return mostrato.left(fine > 0 ? fine : 0).toUpper();
}

} // namespace profilo
