// genera-libreria N FILE: writes a synthetic track list of N tracks.
#include "generatore_libreria.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

// Exits with 2 for bad arguments and 1 when the file can't be written.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: genera-libreria NUMERO_BRANI FILE\n");
        return 2;
    }
    OpzioniGeneratore opzioni;
    // atoi gives 0 for text that doesn't start with a number, so the check below turns away words
    // as well as zero and negative counts.
    opzioni.brani = std::atoi(argv[1]);
    if (opzioni.brani <= 0) {
        std::fprintf(stderr, "genera-libreria: numero di brani non valido: %s\n", argv[1]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(generaLibreria(opzioni)) < 0) {
        std::fprintf(stderr, "genera-libreria: impossibile scrivere %s\n", argv[2]);
        return 1;
    }
    return 0;
}
