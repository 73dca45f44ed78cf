// Renders the application icon into a hicolor theme folder at the sizes
// desktops look for: icone <svg> <cartella>/hicolor
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    // Built before the arguments are counted, since Qt takes the options it knows, such as
    // -platform, out of argc and argv.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s <icona.svg> <cartella hicolor>\n", argv[0]);
        return 2;
    }
    const QString sorgente = QString::fromLocal8Bit(argv[1]);
    const QDir tema(QString::fromLocal8Bit(argv[2]));
    QSvgRenderer svg(sorgente);
    if (!svg.isValid()) {
        std::fprintf(stderr, "icona illeggibile: %s\n", argv[1]);
        return 1;
    }
    for (const int lato : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        // arg() fills both places at once: 16 gives 16x16/apps.
        const QString cartella = QStringLiteral("%1x%1/apps").arg(lato);
        QImage immagine(lato, lato, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, so without this the parts the drawing leaves
        // bare would show noise.
        immagine.fill(Qt::transparent);
        QPainter pittore(&immagine);
        pittore.setRenderHint(QPainter::Antialiasing);
        svg.render(&pittore);
        pittore.end();
        if (!tema.mkpath(cartella) || !immagine.save(tema.filePath(cartella + QStringLiteral("/ondalia.png")))) {
            std::fprintf(stderr, "non riesco a scrivere %s\n", qPrintable(tema.filePath(cartella)));
            return 1;
        }
    }
    const QString scalabile = QStringLiteral("scalable/apps");
    // The result is not looked at here: without the folder the copy below fails and the program
    // returns 1.
    tema.mkpath(scalabile);
    // QFile::copy never overwrites, so a second run into the same theme would fail if the earlier
    // icon stayed.
    QFile::remove(tema.filePath(scalabile + QStringLiteral("/ondalia.svg")));
    return QFile::copy(sorgente, tema.filePath(scalabile + QStringLiteral("/ondalia.svg"))) ? 0 : 1;
}
