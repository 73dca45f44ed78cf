#pragma once

#include <QQuickImageProvider>

// The icon set as images "image://icone/<name>/<rrggbb>": the named SVG of
// the built-in set drawn at the requested size in that colour.
class FornitoreIcone : public QQuickImageProvider
{
public:
    FornitoreIcone();
    QImage requestImage(const QString &id, QSize *size, const QSize &richiesta) override;
};

namespace icone {
// The path of an icon in the resources, or empty for an unknown name.
QString percorso(const QString &nome);
} // namespace icone
