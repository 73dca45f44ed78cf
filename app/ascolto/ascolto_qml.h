#pragma once

// The now-playing views' service as a QML singleton, and the types its
// properties hand out.
#include "ascolto/ascolto.h"
#include "servizi_qml.h"
#include "testi/testo_in_vista.h"

struct AscoltoQml
{
    Q_GADGET
    QML_FOREIGN(Ascolto)
    QML_NAMED_ELEMENT(Ascolto)
    QML_SINGLETON

public:
    static Ascolto *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Ascolto>(); }
};

struct ModelloVociCodaQml
{
    Q_GADGET
    QML_FOREIGN(ModelloVociCoda)
    QML_ANONYMOUS
};

struct TestoInVistaQml
{
    Q_GADGET
    QML_FOREIGN(TestoInVista)
    QML_ANONYMOUS
};
