#include "aspetto/aspetto.h"
#include "aspetto/tema.h"
#include "motore_qml.h"

#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

class Preparazione : public QObject
{
    Q_OBJECT
public:
    Preparazione() { Tema::registra(&_tema); }

private:
    Aspetto _aspetto;
    Tema _tema{_aspetto};

public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { preparaMotoreQml(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(viste, Preparazione)

#include "main_viste.moc"
