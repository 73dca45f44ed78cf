#pragma once

#include <QQuickAsyncImageProvider>

#include <functional>

class CacheFigure;

// The program's pictures for Image items, "image://figura/…" as
// CacheFigure::indirizzo writes it. Requests arrive on the image reader's
// thread; the cache is asked on the GUI thread. A picture that cannot be
// had is the placeholder, so a view never shows a broken image.
class FornitoreFigure : public QQuickAsyncImageProvider
{
public:
    explicit FornitoreFigure(std::function<CacheFigure *()> cache);
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &richiesta) override;

private:
    std::function<CacheFigure *()> _cache;
};
