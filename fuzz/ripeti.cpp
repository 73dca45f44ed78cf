// The entry point of a fuzz target as an ordinary program: every file
// below the folders given is fed once, in name order. Fails when the seed
// folder (the first) holds nothing, so a target never passes on no input.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione);

int main(int argc, char **argv)
{
    int passati = 0;
    for (int i = 1; i < argc; ++i) {
        QStringList file;
        QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            file.append(it.next());
        std::sort(file.begin(), file.end());
        if (i == 1 && file.isEmpty()) {
            std::fprintf(stderr, "nessun seme in %s\n", argv[i]);
            return 1;
        }
        for (const QString &nome : file) {
            QFile f(nome);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "non leggo %s\n", qPrintable(nome));
                return 1;
            }
            const QByteArray dati = f.readAll();
            std::fprintf(stderr, "%s\n", qPrintable(nome));
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(dati.constData()), size_t(dati.size()));
            ++passati;
        }
    }
    std::printf("%d ingressi\n", passati);
    return 0;
}
