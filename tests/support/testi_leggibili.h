#pragma once

#include <QString>

#include <ostream>

// Readable texts in failed expectations.
inline void PrintTo(const QString &testo, std::ostream *os)
{
    *os << '"' << testo.toStdString() << '"';
}
