/*
 * Sets up a QML engine with the app's import path and image providers, and hosts one root item
 * inside an existing window. VistaFinestra prepares its engine on construction, carica creates or
 * replaces the root, and adatta copies the window's size to it on each resize.
 */
#include "motore_qml.h"

#include "controlli/icone.h"
#include "figure/fornitore_figure.h"
#include "servizi_qml.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(logVista, "ondalia.vista")

void preparaMotoreQml(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The engine takes ownership of the providers, hence no delete here.
    engine.addImageProvider(QStringLiteral("icone"), new FornitoreIcone);
    // The cache is the composition root's; it may be registered after this.
    engine.addImageProvider(QStringLiteral("figura"), new FornitoreFigure([] { return serviziQml::istanza<CacheFigure>; }));
}

VistaFinestra::VistaFinestra(QQuickWindow *finestra)
    : QObject(finestra)
    , _finestra(finestra)
{
    preparaMotoreQml(_motore);
    connect(finestra, &QWindow::widthChanged, this, &VistaFinestra::adatta);
    connect(finestra, &QWindow::heightChanged, this, &VistaFinestra::adatta);
}

VistaFinestra::~VistaFinestra()
{
    // The body runs before the members are destroyed, so the item goes while _motore still exists.
    delete _radice;
}

bool VistaFinestra::carica(const QUrl &radice)
{
    QQmlComponent componente(&_motore, radice);
    QObject *oggetto = componente.beginCreate(_motore.rootContext());
    // Null both when creation failed and when the root is not an Item; the error state below tells
    // them apart for the log.
    auto *elemento = qobject_cast<QQuickItem *>(oggetto);
    if (!elemento) {
        delete oggetto;
        if (componente.isError())
            qCCritical(logVista).noquote() << componente.errorString();
        else
            qCCritical(logVista).noquote() << radice.toString() << "non è un Item";
        return false;
    }
    // In the window before it completes, so that its bindings see the window.
    elemento->setParentItem(_finestra->contentItem());
    componente.completeCreate();
    if (componente.isError()) {
        qCCritical(logVista).noquote() << componente.errorString();
        delete elemento;
        return false;
    }
    // The old root goes only once the new one is complete, so a failed load leaves the former view
    // in place.
    delete _radice;
    _radice = elemento;
    _radice->setFocus(true);
    // The size signals report only later changes, so the first size is set by hand.
    adatta();
    return true;
}

void VistaFinestra::adatta()
{
    if (_radice)
        _radice->setSize(_finestra->size());
}
