#pragma once

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

// The input as bytes, with room after it as a parser of ours may ask for.
inline QByteArray ingresso(const uint8_t *dati, size_t dimensione)
{
    QByteArray b;
    b.reserve(qsizetype(dimensione) + 64);
    b.append(reinterpret_cast<const char *>(dati), qsizetype(dimensione));
    return b;
}

// A program object for decoders that need one (event loop, locale).
inline void applicazione()
{
    static int argc = 1;
    static char nome[] = "fuzz";
    static char *argv[] = {nome, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}
