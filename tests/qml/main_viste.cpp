#include "motore_qml.h"

#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

class Preparazione : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { preparaMotoreQml(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(viste, Preparazione)

#include "main_viste.moc"
