#pragma once

#include "sample/libreria.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <memory>

// A library as the views hold it: a page keeps the library it was opened
// with, also after a reload has replaced the state store's.
class LibreriaQml
{
    Q_GADGET
    QML_VALUE_TYPE(libreria)
    Q_PROPERTY(bool valida READ valida CONSTANT)
    Q_PROPERTY(int numeroBrani READ numeroBrani CONSTANT)

public:
    LibreriaQml() = default;
    explicit LibreriaQml(std::shared_ptr<const Libreria> libreria)
        : _libreria(std::move(libreria))
    {
    }

    const std::shared_ptr<const Libreria> &ref() const { return _libreria; }

    bool valida() const { return _libreria != nullptr; }
    int numeroBrani() const { return _libreria ? int(_libreria->brani.size()) : 0; }

    friend bool operator==(const LibreriaQml &a, const LibreriaQml &b) { return a._libreria == b._libreria; }

private:
    std::shared_ptr<const Libreria> _libreria;
};
