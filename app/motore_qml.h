#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

class QQuickItem;
class QQuickWindow;
class QUrl;

// Lets an engine find the app's QML module, which lives in app.so's
// resources under qrc:/Ondalia. Every engine (the window's, the view tests')
// goes through here.
void preparaMotoreQml(QQmlEngine &engine);

// The app's QML engine and its root item, placed in the runner's window and
// kept at its size. A child of the window: it goes with it, dropping the
// item before the engine that made it.
class VistaFinestra : public QObject
{
public:
    explicit VistaFinestra(QQuickWindow *finestra);
    ~VistaFinestra() override;

    QQmlEngine &motore() { return _motore; }
    // Creates the root (an Item) from `radice`; false with the errors logged.
    bool carica(const QUrl &radice);

private:
    void adatta();

    QQmlEngine _motore;
    QQuickWindow *_finestra;
    QPointer<QQuickItem> _radice;
};
