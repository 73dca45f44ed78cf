#include "figure/fornitore_figure.h"

#include "figure/cache_figure.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

class RispostaFigura : public QQuickImageResponse
{
    Q_OBJECT
public:
    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(_immagine);
    }
    // The image item has gone or asks for something else.
    void cancel() override { *annullata = true; }

    // Shared, because the request may outlive this response.
    const std::shared_ptr<std::atomic_bool> annullata = std::make_shared<std::atomic_bool>(false);

public slots:
    // Runs for withdrawn requests too, so they also end in finished(); the image is stored first
    // because textureFactory reads it afterwards.
    void consegna(const QImage &immagine)
    {
        _immagine = immagine;
        emit finished();
    }

private:
    QImage _immagine;
};

// Lives on the GUI thread; its signal reaches the response on the reader's
// thread, and goes nowhere once the response is gone.
class Ponte : public QObject
{
    Q_OBJECT
signals:
    void pronta(const QImage &immagine);
};

} // namespace

FornitoreFigure::FornitoreFigure(std::function<CacheFigure *()> cache)
    : _cache(std::move(cache))
{
}

namespace {
// What a view is given for a picture that is not there.
QImage mancante(const FormaFigura &forma)
{
    if (forma.segnaposto)
        return figure::segnaposto(forma);
    QImage vuota(std::max(1, forma.larghezza), std::max(1, forma.altezza), QImage::Format_ARGB32_Premultiplied);
    vuota.fill(Qt::transparent);
    return vuota;
}
} // namespace

QQuickImageResponse *FornitoreFigure::requestImageResponse(const QString &id, const QSize &)
{
    auto *risposta = new RispostaFigura;
    auto *ponte = new Ponte;
    QObject::connect(ponte, &Ponte::pronta, risposta, &RispostaFigura::consegna);
    ponte->moveToThread(QCoreApplication::instance()->thread());
    QMetaObject::invokeMethod(
        ponte,
        [ponte, id, cache = _cache, annullata = CacheFigure::Annullata(risposta->annullata)] {
            const auto richiesta = CacheFigure::daIndirizzo(id);
            CacheFigure *c = cache ? cache() : nullptr;
            const auto consegna = [ponte, annullata, forma = richiesta ? richiesta->second : FormaFigura{}](
                                      const QImage &i) {
                // Nobody will see what a withdrawn request gets.
                emit ponte->pronta(i.isNull() && !*annullata ? mancante(forma) : i);
                ponte->deleteLater();
            };
            if (!richiesta || !c) {
                consegna({});
                return;
            }
            QCoro::connect(c->figura(richiesta->first, richiesta->second, annullata), ponte, consegna);
        },
        Qt::QueuedConnection);
    return risposta;
}

#include "fornitore_figure.moc"
