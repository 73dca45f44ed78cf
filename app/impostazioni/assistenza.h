#pragma once

#include <QObject>
#include <QString>

#include <functional>

// "Invia il registro del lettore": the player log, headed by the version, on
// the clipboard for whoever helps the user.
class Assistenza : public QObject
{
    Q_OBJECT

public:
    struct Servizi
    {
        std::function<QString()> registro;              // the log's text
        std::function<bool(const QString &)> condividi; // true once it is on the clipboard
        std::function<void(const QString &)> avvisa;    // a notice for the user
    };

    explicit Assistenza(Servizi servizi, QObject *parent = nullptr);

    static QString testoDaInviare(const QString &versione, const QString &registro);

    // The notice only when the clipboard took it.
    Q_INVOKABLE bool inviaRegistro();

private:
    Servizi _s;
};
