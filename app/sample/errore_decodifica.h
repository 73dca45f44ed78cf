#pragma once

#include <QString>

#include <stdexcept>

// A JSON document whose shape does not match the record it should become.
// The message names the offending key so a bad server answer can be traced.
class ErroreDecodifica : public std::runtime_error
{
public:
    explicit ErroreDecodifica(const QString &messaggio)
        : std::runtime_error(messaggio.toStdString())
    {
    }

    QString messaggio() const { return QString::fromUtf8(what()); }

    static ErroreDecodifica tipoErrato(QStringView chiave, QStringView atteso)
    {
        return ErroreDecodifica(QStringLiteral("chiave \"%1\": atteso %2").arg(chiave, atteso));
    }
};
