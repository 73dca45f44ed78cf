/*
 * Turns remote-control arrows into focus moves over the Qt Quick item tree. A key press first
 * checks whether the focused item is a usable place; if not, the focus restarts at the top-left
 * control of the outermost scope. Otherwise the controls under the nearest enclosing scope are
 * collected, their scene rectangles go to geometriaTv, and the index that comes back picks the
 * item to focus and scroll into view. New pages and controls about to go away reuse the same
 * search. The scroll animations are shared state, one per axis, so a later move replaces an
 * earlier one.
 */
#include "tv/frecce_tv.h"

#include "prova/fuoco.h"
#include "scorrimento/scorrimento.h"

#include <QJSEngine>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QTimer>

#include <cmath>
#include <memory>

Q_LOGGING_CATEGORY(logFrecce, "ondalia.frecce")

using namespace Qt::StringLiterals;
using geometriaTv::Direzione;

namespace {

// Milliseconds; a further move on the same axis cuts a running scroll short, so held arrows do not
// queue up.
constexpr int durataScorrimento = 220;

// Null gives false, so callers can pass a possibly missing item before reading its properties.
bool montato(const QQuickItem *x)
{
    return x && x->window() && x->isVisible() && x->isEnabled();
}

bool eScopo(const QQuickItem *x)
{
    // An item without a `scopoTv` property yields an invalid variant, which reads as false. The
    // window's content item ends the upward walk when nothing nearer matches.
    return x->inherits("QQuickPopupItem") || x->property("scopoTv").toBool()
        || (x->window() && x == x->window()->contentItem());
}

QQuickItem *scopoDi(QQuickItem *nodo)
{
    // The walk starts at the node itself, so a scope is its own scope.
    for (QQuickItem *x = nodo; x; x = x->parentItem())
        if (eScopo(x))
            return x;
    return nullptr;
}

// A page of a navigator that another page covers (during a push the old
// page is still drawn, but no longer the current one).
bool coperta(const QQuickItem *figlio)
{
    const QQuickItem *genitore = figlio->parentItem();
    return genitore && genitore->inherits("QQuickStackView")
        && qvariant_cast<QQuickItem *>(genitore->property("currentItem")) != figlio;
}

bool inPaginaCoperta(const QQuickItem *nodo)
{
    // Checked at every level, because a control may sit deep inside a page and navigators can be
    // nested.
    for (const QQuickItem *x = nodo; x; x = x->parentItem())
        if (coperta(x))
            return true;
    return false;
}

QRectF rettangolo(const QQuickItem *x)
{
    // Scene coordinates make controls under different, separately scrolled parents comparable.
    return x->mapRectToScene(QRectF(0, 0, x->width(), x->height()));
}

bool campoDiTesto(const QQuickItem *x)
{
    return x->inherits("QQuickTextInput") || x->inherits("QQuickTextEdit");
}

// Something the user operates: in the tab chain, or a text field (a plain
// text input is left out of the tab chain, yet typed into).
bool controllo(const QQuickItem *x)
{
    return x->activeFocusOnTab() || (campoDiTesto(x) && !x->property("readOnly").toBool());
}

// The controls under `scopo` in traversal order: shown, switched on, not in
// a covered page, with a rectangle; `senzaScopi` leaves scopes themselves out.
void raccogli(QQuickItem *x, const QQuickItem *escluso, bool senzaScopi, QList<QQuickItem *> &fuori)
{
    for (QQuickItem *figlio : x->childItems()) {
        // A hidden, disabled or covered item drops out with its whole subtree. One that merely
        // fails the next test (excluded, a scope, or without area) still has its children
        // searched.
        if (!figlio->isVisible() || !figlio->isEnabled() || coperta(figlio))
            continue;
        if (figlio != escluso && controllo(figlio) && !(senzaScopi && eScopo(figlio))
            && !rettangolo(figlio).isEmpty())
            fuori << figlio;
        raccogli(figlio, escluso, senzaScopi, fuori);
    }
}

// Controls that move by the arrows of their own axis (a slider), or by all
// of them (the night page).
bool usaLaFreccia(const QQuickItem *x, Direzione d)
{
    const bool orizzontale = d == Direzione::sinistra || d == Direzione::destra;
    if (x->property("frecceProprie").toBool())
        return true;
    // Left and right belong to the text cursor, so up and down remain the way out of a field.
    if (campoDiTesto(x))
        return orizzontale;
    // A horizontal slider keeps left and right while up and down still move the focus; a vertical
    // one does the reverse.
    if (x->inherits("QQuickSlider") || x->inherits("QQuickRangeSlider"))
        return (x->property("orientation").toInt() == Qt::Horizontal) == orizzontale;
    return false;
}

QQuickItem *listaOrizzontale(QQuickItem *nodo)
{
    // Starts at the parent, so a focused list is not taken for its own container.
    for (QQuickItem *x = nodo->parentItem(); x; x = x->parentItem()) {
        if (!x->inherits("QQuickFlickable"))
            continue;
        if (x->inherits("QQuickListView") ? x->property("orientation").toInt() == Qt::Horizontal
                                          : x->property("flickableDirection").toInt() == 1)
            return x;
    }
    return nullptr;
}

QQuickItem *listaVerticaleDi(QQuickItem *nodo)
{
    // The extra orientation test passes over horizontal rows, so the walk continues to the
    // vertical list around them.
    for (QQuickItem *x = nodo->parentItem(); x; x = x->parentItem())
        if (scorrimento::listaVerticale(x) && !(x->inherits("QQuickListView") && x->property("orientation").toInt() == Qt::Horizontal))
            return x;
    return nullptr;
}

void focalizza(QQuickItem *x)
{
    x->forceActiveFocus(Qt::TabFocusReason); // the controls' visual focus wants a keyboard reason
}

// Once, on the window's next frame.
void alProssimoFotogramma(QQuickWindow *finestra, QObject *contesto, std::function<void()> poi)
{
    // The holder exists before `connect` returns, which lets the callback find its own connection
    // and drop it on the first run. With `contesto` as receiver, the callback is cancelled if that
    // object dies first.
    auto connessione = std::make_shared<QMetaObject::Connection>();
    *connessione = QObject::connect(finestra, &QQuickWindow::frameSwapped, contesto, [connessione, poi] {
        QObject::disconnect(*connessione);
        poi();
    });
    // Asks for a frame, since a still scene might not draw one and the callback would keep
    // waiting.
    finestra->update();
}

} // namespace

// The slot is held by reference: a function put in or removed later takes effect here, and the
// slot must outlive this object.
FrecceTv::FrecceTv(std::function<void(const QString &)> &registro, QObject *parent)
    : QObject(parent)
    , _registro(registro)
{
}

std::optional<Direzione> FrecceTv::direzione(int tasto)
{
    switch (tasto) {
    case Qt::Key_Up:
        return Direzione::su;
    case Qt::Key_Down:
        return Direzione::giu;
    case Qt::Key_Left:
        return Direzione::sinistra;
    case Qt::Key_Right:
        return Direzione::destra;
    default:
        return std::nullopt;
    }
}

QQuickItem *FrecceTv::radice(const QQuickWindow &finestra)
{
    QQuickItem *radice = finestra.contentItem();
    for (QQuickItem *figlio : radice->childItems()) {
        if (!figlio->inherits("QQuickOverlay"))
            continue;
        const auto sopra = figlio->childItems();
        // Goes from the last child back, so among several visible popups the one latest in child
        // order wins.
        for (auto i = sopra.size() - 1; i >= 0; --i)
            if (sopra[i]->inherits("QQuickPopupItem") && sopra[i]->isVisible())
                return sopra[i];
    }
    return radice;
}

bool FrecceTv::frecceTv(QQuickItem *nodo, const QKeyEvent &evento)
{
    const auto d = direzione(evento.key());
    if (evento.type() != QEvent::KeyPress || !d || !nodo || !nodo->window())
        return false;
    // With the focus nowhere useful there is nothing to measure from, so this press only sets a
    // new starting point and its direction is just logged. The key counts as used even when no
    // control is found.
    if (perso(nodo)) {
        QQuickItem *primo = primoTv(radice(*nodo->window()));
        if (primo) {
            focalizza(primo);
            mostra(primo, nelContenuto(primo));
        }
        registra(geometriaTv::rigaPerso(*d, testoDi(primo)));
        return true;
    }
    // Must come before the search, or a slider or text field would lose the arrows of its own
    // axis.
    if (usaLaFreccia(nodo, *d))
        return false;
    QQuickItem *bersaglio = cercaTv(nodo, evento.key());
    // Written before the focus moves and the list scrolls, so the coordinates are those the choice
    // was based on.
    registra(geometriaTv::rigaPasso(*d, testoDi(nodo), bersaglio ? std::optional(testoDi(bersaglio)) : std::nullopt,
                                    bersaglio ? rettangolo(bersaglio).topLeft() : QPointF()));
    if (bersaglio) {
        focalizza(bersaglio);
        mostra(bersaglio, nelContenuto(bersaglio));
        if (_registro)
            controllaDopo(nodo->window());
    } else if (*d == Direzione::su) {
        // Only up has a fallback. In the other directions nothing moves, yet the key is still
        // reported as used.
        chiamaSuInCima(nodo);
    }
    return true;
}

QQuickItem *FrecceTv::cercaTv(QQuickItem *nodo, int tasto) const
{
    const auto d = direzione(tasto);
    if (!d || !nodo)
        return nullptr;
    // The search stays under this scope, so an arrow pressed inside a popup cannot reach the page
    // beneath it.
    QQuickItem *scopo = scopoDi(nodo);
    if (!scopo || !montato(scopo))
        return nullptr;
    QList<QQuickItem *> candidati;
    // The node itself is excluded but its children are not, which lets a focusable card be
    // entered.
    raccogli(scopo, nodo, false, candidati);
    QList<QRectF> rettangoli;
    rettangoli.reserve(candidati.size());
    // This list must stay parallel to `candidati`: the index chosen from the rectangles is used to
    // pick the item.
    for (const QQuickItem *c : candidati)
        rettangoli << rettangolo(c);
    const int i = geometriaTv::scegli(rettangolo(nodo), *d, rettangoli);
    return i < 0 ? nullptr : candidati[i];
}

QQuickItem *FrecceTv::primoTv(QQuickItem *scopo) const
{
    if (!montato(scopo))
        return nullptr;
    QList<QQuickItem *> candidati;
    // Scopes are left out because perso() treats focus on one as lost, and the next arrow would
    // start over.
    raccogli(scopo, nullptr, true, candidati);
    QList<QRectF> rettangoli;
    for (const QQuickItem *c : candidati)
        rettangoli << rettangolo(c);
    const int i = geometriaTv::primo(rettangoli);
    return i < 0 ? nullptr : candidati[i];
}

// A null node counts as lost; montato() has to come first because the later tests dereference it.
bool FrecceTv::perso(QQuickItem *nodo) const
{
    // Items that merely hold the focus for their children (a list, the
    // root, a page) are no place to be, nor is a hidden or covered control.
    return !montato(nodo) || !controllo(nodo) || nodo->isFocusScope() || eScopo(nodo)
        || inPaginaCoperta(nodo);
}

QString FrecceTv::testoDi(QQuickItem *nodo)
{
    return fuoco::testoDi(nodo);
}

// Scrolls up to two lists: the nearest horizontal one to centre the node, then the nearest
// vertical one to bring it into the reading band.
void FrecceTv::mostra(QQuickItem *nodo, bool inContenuto)
{
    if (!nodo || !nodo->window() || nodo->width() <= 0 || nodo->height() <= 0)
        return;
    QQuickItem *orizzontale = listaOrizzontale(nodo);
    if (orizzontale) {
        auto *dentro = qvariant_cast<QQuickItem *>(orizzontale->property("contentItem"));
        if (dentro) {
            // Measured within the content item, the position does not depend on the current
            // scroll, so a running animation does not skew the target.
            const QRectF r = nodo->mapRectToItem(dentro, QRectF(0, 0, nodo->width(), nodo->height()));
            // The scroll range follows the list's origin, which need not be 0. With origin 0,
            // margins of 20, content 2000 wide and a list 800 wide, it runs from -20 to 1220.
            const double origine = orizzontale->property("originX").toDouble();
            const double minimo = origine - orizzontale->property("leftMargin").toDouble();
            const double massimo = origine + orizzontale->property("contentWidth").toDouble()
                + orizzontale->property("rightMargin").toDouble() - orizzontale->width();
            const double x = geometriaTv::offsetCentrato(r.left(), r.width(), orizzontale->width(), minimo, massimo);
            if (std::abs(x - orizzontale->property("contentX").toDouble()) >= 1)
                scorri(orizzontale, "contentX", x);
        }
    }
    QQuickItem *verticale = listaVerticaleDi(nodo);
    if (!verticale)
        return;
    // For a row inside a vertical list the whole row is placed, so moving along it leaves the
    // vertical position alone.
    QQuickItem *elemento = orizzontale && verticale->isAncestorOf(orizzontale) ? orizzontale : nodo;
    auto *dentro = qvariant_cast<QQuickItem *>(verticale->property("contentItem"));
    if (!dentro)
        return;
    const QRectF r = elemento->mapRectToItem(dentro, QRectF(0, 0, elemento->width(), elemento->height()));
    const double origine = verticale->property("originY").toDouble();
    const double minimo = origine - verticale->property("topMargin").toDouble();
    const double massimo = origine + verticale->property("contentHeight").toDouble()
        + verticale->property("bottomMargin").toDouble() - verticale->height();
    const double y = geometriaTv::offsetBanda(r.top(), r.height(), verticale->height(), inContenuto, minimo, massimo);
    if (std::abs(y - verticale->property("contentY").toDouble()) >= 1)
        scorri(verticale, "contentY", y);
}

void FrecceTv::scorri(QQuickItem *lista, const char *proprieta, double valore)
{
    QPointer<QPropertyAnimation> &animazione = qstrcmp(proprieta, "contentX") == 0 ? _orizzontale : _verticale;
    // Two animations writing the same property would fight, so the old one stops where it is. The
    // slot is per axis, not per list: this also halts a scroll still running in another list.
    if (animazione)
        animazione->stop();
    // No start value is set, so the movement begins from the current offset. The list owns the
    // animation, and the QPointer clears itself once the stopped animation is deleted.
    animazione = new QPropertyAnimation(lista, proprieta, lista);
    animazione->setDuration(durataScorrimento);
    animazione->setEasingCurve(QEasingCurve::OutCubic);
    animazione->setEndValue(valore);
    animazione->start(QAbstractAnimation::DeleteWhenStopped);
}

void FrecceTv::sistema(QQuickItem *navigatore)
{
    if (!navigatore || !navigatore->window())
        return;
    QPointer<QQuickItem> nav(navigatore);
    // Waits for a drawn frame and then 60 ms more, so the new page has geometry to search. The
    // navigator is the context of both waits, so its destruction cancels them.
    alProssimoFotogramma(navigatore->window(), navigatore, [this, nav] {
        QTimer::singleShot(60, nav, [this, nav] {
            QQuickItem *lasciato = nav && nav->window() ? nav->window()->activeFocusItem() : nullptr;
            // Checked only now, so a page that has meanwhile focused a usable control of its own
            // is left alone.
            if (!nav || !nav->window() || !perso(lasciato))
                return;
            auto *pagina = qvariant_cast<QQuickItem *>(nav->property("currentItem"));
            QQuickItem *primo = primoTv(pagina ? pagina : nav.data());
            if (!primo) {
                // A page with nothing to operate: the focus waits on its tab.
                if (lasciato)
                    chiamaSuInCima(lasciato);
                return;
            }
            focalizza(primo);
            mostra(primo, nelContenuto(primo));
            registra(geometriaTv::rigaPaginaNuova(testoDi(primo)));
        });
    });
}

bool FrecceTv::passaOltre(QQuickItem *nodo)
{
    // Call it while `nodo` is still in the scene, because its scope and rectangle drive the
    // search. False means neither direction had a control and the focus was not moved.
    QQuickItem *altro = cercaTv(nodo, Qt::Key_Down);
    if (!altro)
        altro = cercaTv(nodo, Qt::Key_Up);
    if (!altro)
        return false;
    focalizza(altro);
    mostra(altro, nelContenuto(altro));
    return true;
}

void FrecceTv::impostaContenuto(QQuickItem *contenuto)
{
    if (_contenuto == contenuto)
        return;
    _contenuto = contenuto;
    emit contenutoCambiato();
}

void FrecceTv::impostaSuInCima(const QJSValue &f)
{
    // Functions compare by identity, so a new closure with the same body counts as a change.
    if (f.strictlyEquals(_suInCima))
        return;
    _suInCima = f;
    emit suInCimaCambiato();
}

bool FrecceTv::nelContenuto(QQuickItem *nodo) const
{
    // The page area does not contain itself; without one set, the answer is false and mostra()
    // uses the smaller top margin.
    return _contenuto && nodo && _contenuto->isAncestorOf(nodo);
}

bool FrecceTv::chiamaSuInCima(QQuickItem *nodo)
{
    QJSEngine *motore = qjsEngine(nodo);
    // False when no handler is set or the node has no QML engine, which is needed to wrap the node
    // as an argument.
    if (!_suInCima.isCallable() || !motore)
        return false;
    return _suInCima.call({motore->toScriptValue(nodo)}).toBool();
}

void FrecceTv::registra(const QString &riga) const
{
    qCDebug(logFrecce).noquote() << riga;
    if (_registro)
        _registro(riga);
}

void FrecceTv::controllaDopo(QQuickWindow *finestra)
{
    QPointer<QQuickWindow> f(finestra);
    // Reports the focus at three later moments, so a move undone by something else shows up as a
    // differing name. Nothing is written if the window is gone by then.
    const auto riga = [this, f](const QString &quando) {
        if (f)
            registra(geometriaTv::rigaControllo(quando, testoDi(f->activeFocusItem())));
    };
    QTimer::singleShot(0, this, [riga] { riga(u"dopo il microtask"_s); });
    alProssimoFotogramma(finestra, this, [riga] { riga(u"dopo un fotogramma"_s); });
    QTimer::singleShot(300, this, [riga] { riga(u"dopo 300 ms"_s); });
}
