/*
 * Chooses focus targets and scroll offsets by arithmetic on rectangles, and words the trace lines.
 * A choice first discards containers, then may enter the container the focus is on, and finally
 * takes the lowest score in the pressed direction. The functions keep no state, and results are
 * indices into the caller's list, with -1 for no choice.
 */
#include "tv/geometria_tv.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace geometriaTv {

namespace {

constexpr double tolleranza = 2;        // a neighbour may touch or overlap this much
constexpr double sovrapposizione = 0.4; // of the shorter height, for left and right

bool sovrapposti(const QRectF &a, const QRectF &b)
{
    // Negative when the two are apart vertically. Spans 0 to 100 and 70 to 120 share 30, above the
    // 20 needed (0.4 of 50), so they count as side by side.
    const double comune = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return comune >= sovrapposizione * std::min(a.height(), b.height());
}

QRectF cresciuto(const QRectF &r)
{
    return r.adjusted(-1, -1, 1, 1);
}

bool contiene(const QRectF &fuori, const QRectF &dentro)
{
    // Two opposite corners are enough for upright rectangles.
    return fuori.contains(dentro.topLeft()) && fuori.contains(dentro.bottomRight());
}

QString tra(const QString &testo)
{
    return u'"' + testo + u'"';
}

} // namespace

QString nome(Direzione d)
{
    switch (d) {
    case Direzione::su:
        return u"su"_s;
    case Direzione::giu:
        return u"giu"_s;
    case Direzione::sinistra:
        return u"sinistra"_s;
    case Direzione::destra:
        return u"destra"_s;
    }
    return {};
}

std::optional<double> punteggio(const QRectF &r, const QRectF &c, Direzione d)
{
    const double dx = std::abs(c.center().x() - r.center().x());
    const double dy = std::abs(c.center().y() - r.center().y());
    switch (d) {
    case Direzione::su:
        if (c.bottom() > r.top() + tolleranza)
            return std::nullopt;
        // The weight favours the nearer row over the straighter column: a gap of 20 with 50
        // sideways scores 130 and beats a gap of 40 straight above, 160.
        return 4 * (r.top() - c.bottom()) + dx;
    case Direzione::giu:
        if (c.top() < r.bottom() - tolleranza)
            return std::nullopt;
        return 4 * (c.top() - r.bottom()) + dx;
    case Direzione::destra:
        if (c.left() < r.right() - tolleranza || !sovrapposti(r, c))
            return std::nullopt;
        // A gap of 30 with centres 10 apart in height scores 50.
        return (c.left() - r.right()) + 2 * dy;
    case Direzione::sinistra:
        if (c.right() > r.left() + tolleranza || !sovrapposti(r, c))
            return std::nullopt;
        return (r.left() - c.right()) + 2 * dy;
    }
    return std::nullopt;
}

int scegli(const QRectF &nodo, Direzione d, const QList<QRectF> &candidati)
{
    QList<int> validi;
    for (int i = 0; i < candidati.size(); ++i) {
        const QRectF fuori = cresciuto(candidati[i]);
        bool contenitore = false;
        // Growing by 1 lets a child that fills its container to the edge, or sticks out by a
        // rounding error, still count as inside.
        for (int j = 0; j < candidati.size() && !contenitore; ++j)
            contenitore = j != i && contiene(fuori, candidati[j]);
        if (!contenitore)
            validi << i;
    }

    // Controls inside the current rectangle lie neither below nor to the right of it, so
    // punteggio() would refuse them; they are picked here before any scoring.
    if (d == Direzione::giu || d == Direzione::destra) {
        const QRectF dentro = cresciuto(nodo);
        int scelto = -1;
        for (int i : validi) {
            if (!contiene(dentro, candidati[i]))
                continue;
            if (scelto < 0)
                scelto = i;
            else {
                const QRectF &a = candidati[i], &b = candidati[scelto];
                if (a.top() < b.top() || (a.top() == b.top() && a.left() < b.left()))
                    scelto = i;
            }
        }
        if (scelto >= 0)
            return scelto;
    }

    int scelto = -1;
    double migliore = 0;
    for (int i : validi) {
        const auto p = punteggio(nodo, candidati[i], d);
        // The `scelto < 0` test is needed because permitted overlap can make scores negative, so 0
        // is no usable starting bound. Strict less-than keeps the earlier candidate on a tie.
        if (p && (scelto < 0 || *p < migliore)) {
            scelto = i;
            migliore = *p;
        }
    }
    return scelto;
}

int primo(const QList<QRectF> &candidati)
{
    int scelto = -1;
    for (int i = 0; i < candidati.size(); ++i) {
        if (scelto < 0) {
            scelto = i;
            continue;
        }
        const QRectF &a = candidati[i], &b = candidati[scelto];
        // Tops of 100 and 103 count as one row, so with lefts of 300 and 40 the second one wins.
        const bool prima = std::abs(a.top() - b.top()) > 4 ? a.top() < b.top() : a.left() < b.left();
        if (prima)
            scelto = i;
    }
    return scelto;
}

double offsetBanda(double cima, double altezza, double altezzaVista, bool inContenuto, double minimo, double massimo)
{
    const double margineAlto = inContenuto ? 100 : 24;
    const double margineBasso = 28;
    // For a top of 900, height 100 and view 700 in the page area, the spare half is (700 - 100 -
    // 128) / 2 = 236 and the offset 564. An element too tall for the band gets 0 and sits at the
    // top margin.
    const double banda = std::max(0.0, (altezzaVista - altezza - margineAlto - margineBasso) / 2);
    // Content shorter than the view can put the maximum below the minimum, and std::clamp requires
    // ordered bounds.
    return std::clamp(cima - margineAlto - banda, minimo, std::max(minimo, massimo));
}

double offsetCentrato(double sinistra, double larghezza, double larghezzaVista, double minimo, double massimo)
{
    return std::clamp(sinistra + larghezza / 2 - larghezzaVista / 2, minimo, std::max(minimo, massimo));
}

QString rigaPerso(Direzione d, const QString &nuovo)
{
    return u"freccia "_s + nome(d) + u": fuoco perso, riparto da "_s + tra(nuovo);
}

QString rigaPasso(Direzione d, const QString &vecchio, const std::optional<QString> &nuovo, QPointF angolo)
{
    QString riga = u"freccia "_s + nome(d) + u": "_s + tra(vecchio) + u" -> "_s + tra(nuovo.value_or(u"(niente)"_s));
    // The position is appended only for a real target; without one the `angolo` argument is
    // ignored.
    if (nuovo)
        riga += u' ' + u"(%1, %2)"_s.arg(std::round(angolo.x())).arg(std::round(angolo.y()));
    return riga;
}

QString rigaControllo(const QString &quando, const QString &fuoco)
{
    return u"  "_s + quando + u": "_s + tra(fuoco);
}

QString rigaPaginaNuova(const QString &fuoco)
{
    return u"  pagina nuova: fuoco su "_s + tra(fuoco);
}

} // namespace geometriaTv
