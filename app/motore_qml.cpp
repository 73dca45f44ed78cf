#include "motore_qml.h"

#include <QQmlEngine>

void preparaMotoreQml(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
}
