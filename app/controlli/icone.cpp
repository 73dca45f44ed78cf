/*
 * Serves SVG icons from the resources as images tinted in one colour. `requestImage` splits the id
 * at its last slash into name and colour, has `icone::percorso` turn the name into a resource
 * path, draws the SVG and then recolours it. An unknown name gives a warning and a transparent
 * image.
 */
#include "controlli/icone.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

Q_LOGGING_CATEGORY(logIcone, "ondalia.icone")

using namespace Qt::StringLiterals;

namespace icone {
QString percorso(const QString &nome)
{
    static const QRegularExpression valido(u"^[a-z0-9-]+$"_s);
    // Slashes and dots don't match, so a name can't lead out of the icon folder.
    if (!valido.match(nome).hasMatch())
        return {};
    QString p = u":/icone/"_s + nome + u".svg"_s;
    return QFile::exists(p) ? p : QString();
}
} // namespace icone

FornitoreIcone::FornitoreIcone()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage FornitoreIcone::requestImage(const QString &id, QSize *size, const QSize &richiesta)
{
    const qsizetype barra = id.lastIndexOf(u'/');
    const QString nome = barra < 0 ? id : id.left(barra);
    // The id "cuore/ff0000" gives the name "cuore" and the colour #ff0000; without a slash the
    // icon is white.
    const QColor colore = barra < 0 ? QColor(Qt::white) : QColor::fromString(u"#"_s + id.mid(barra + 1));
    const QSize lato(richiesta.width() > 0 ? richiesta.width() : 24, richiesta.height() > 0 ? richiesta.height() : 24);
    QImage immagine(lato, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    if (size)
        *size = lato;

    const QString file = icone::percorso(nome);
    QSvgRenderer svg(file);
    if (file.isEmpty() || !svg.isValid()) {
        qCWarning(logIcone) << "icona sconosciuta:" << nome;
        return immagine;
    }
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred, keeping the drawing's proportions.
    QSizeF disegno = svg.viewBoxF().size();
    disegno.scale(QSizeF(lato), Qt::KeepAspectRatio);
    svg.render(&p, QRectF(QPointF((lato.width() - disegno.width()) / 2, (lato.height() - disegno.height()) / 2), disegno));
    // SourceIn keeps only the alpha of what was drawn, so the SVG's own colours give way to
    // `colore`.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(immagine.rect(), colore.isValid() ? colore : QColor(Qt::white));
    p.end();
    return immagine;
}
