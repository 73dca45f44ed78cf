#pragma once

#include <QObject>
#include <QString>

#include <optional>

// What the notices need of the update service: the version found, the
// download's progress and the way to install it. The service implements it
// when it exists; until then there is no source and nothing is offered.
class FonteAggiornamenti : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual std::optional<QString> versioneDisponibile() const = 0;
    virtual std::optional<double> progresso() const = 0; // while the installer downloads, 0 to 1
    virtual void installa() = 0;

signals:
    void cambiato();
};
