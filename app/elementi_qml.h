#pragma once

// View items whose classes live beside the screens that use them, made
// known to QML under their own names.
#include "schermi/codice_qr.h"

#include <QtQml/qqml.h>

struct CodiceQrQml
{
    Q_GADGET
    QML_FOREIGN(CodiceQr)
    QML_NAMED_ELEMENT(CodiceQr)
};
