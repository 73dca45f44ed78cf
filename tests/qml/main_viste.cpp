#include "aspetto/aspetto.h"
#include "aspetto/tema.h"
#include "controlli/modo_fuoco.h"
#include "motore_qml.h"
#include "servizi_qml.h"
#include "sistema/sistema.h"
#include "stato/riduci_trasparenza.h"

#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <memory>

class Preparazione : public QObject
{
    Q_OBJECT
public:
    Preparazione()
    {
        Tema::registra(&_tema);
        serviziQml::istanza<Piattaforma> = &_piattaforma;
        serviziQml::istanza<RiduciTrasparenza> = &_trasparenza;
    }

private:
    Aspetto _aspetto;
    Tema _tema{_aspetto};
    Piattaforma _piattaforma{QProcessEnvironment()};
    // Watches the application's events: made once the application exists.
    std::unique_ptr<ModoFuoco> _modoFuoco;
    RiduciTrasparenza _trasparenza;

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        if (!_modoFuoco) {
            _modoFuoco = std::make_unique<ModoFuoco>();
            serviziQml::istanza<ModoFuoco> = _modoFuoco.get();
        }
        preparaMotoreQml(*engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(viste, Preparazione)

#include "main_viste.moc"
