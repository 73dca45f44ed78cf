/*
 * Describes the window's focused control in one report line: its label, its place in the scene,
 * the focus scope around it and how many controls Tab can stop at in that scope. It walks the item
 * tree down for the label and the count, up for the scope, and leaves the wording to
 * passiProva::rigaFuoco.
 */
#include "prova/fuoco.h"

#include "prova/passi_prova.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTextDocumentFragment>

using namespace Qt::StringLiterals;

namespace fuoco {

namespace {

// QQuickText's textFormat values.
enum { testoSemplice = 0, testoRicco = 1, testoAuto = 2, testoStilizzato = 4 };

QString testoProprio(const QQuickItem *elemento)
{
    const QVariant valore = elemento->property("text");
    if (valore.typeId() != QMetaType::QString)
        return {};
    QString testo = valore.toString();
    const int formato = elemento->property("textFormat").isValid() ? elemento->property("textFormat").toInt()
                                                                    : testoSemplice;
    // Markup is reduced to the text the user sees. In automatic mode Qt's own guess on the string
    // decides whether it is markup.
    if (formato == testoRicco || formato == testoStilizzato || (formato == testoAuto && Qt::mightBeRichText(testo)))
        testo = QTextDocumentFragment::fromHtml(testo).toPlainText();
    testo = testo.trimmed();
    if (testo.size() == 1 && testo.at(0).unicode() >= 0xE000)
        return {};
    return testo;
}

int focalizzabili(const QQuickItem *scopo)
{
    int n = 0;
    for (const QQuickItem *figlio : scopo->childItems()) {
        // A hidden or disabled item is skipped together with its whole subtree.
        if (!figlio->isVisible() || !figlio->isEnabled())
            continue;
        if (figlio->activeFocusOnTab())
            ++n;
        n += focalizzabili(figlio);
    }
    return n;
}

} // namespace

QString testoDi(const QQuickItem *elemento)
{
    if (!elemento)
        return u"?"_s;
    if (const QString testo = testoProprio(elemento); !testo.isEmpty())
        return testo;
    // "?" is also the recursion's answer for "nothing here", so a child that gives it sends the
    // search on to the next sibling.
    for (const QQuickItem *figlio : elemento->childItems())
        if (const QString testo = testoDi(figlio); testo != u"?")
            return testo;
    return u"?"_s;
}

QString tipoDi(const QQuickItem *elemento)
{
    // Types made from QML carry a generated ending: "Premibile_QMLTYPE_12" becomes "Premibile".
    static const QRegularExpression suffisso(u"_QML(TYPE)?_\\d+$"_s);
    QString tipo = QString::fromLatin1(elemento->metaObject()->className()).remove(suffisso);
    if (tipo.startsWith(u"QQuick"))
        tipo.remove(0, 6);
    return tipo;
}

QString descrivi(const QQuickWindow &finestra)
{
    const QQuickItem *elemento = finestra.activeFocusItem();
    if (!elemento)
        return {};
    // The search starts at the parent, so a focused item that is itself a scope is reported inside
    // the scope around it.
    const QQuickItem *scopo = elemento->parentItem();
    while (scopo && !scopo->isFocusScope())
        scopo = scopo->parentItem();
    const QRectF r = elemento->mapRectToScene(QRectF(0, 0, elemento->width(), elemento->height()));
    return passiProva::rigaFuoco(testoDi(elemento), r, scopo ? tipoDi(scopo) : u"nessuno"_s,
                                 scopo ? focalizzabili(scopo) : 0);
}

} // namespace fuoco
