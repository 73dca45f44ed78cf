#pragma once

#include <QObject>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

class QWindow;

// The window's close button goes through here: the first close request is
// held while `prima` runs (at most `limite`), then the window really closes.
class Chiusura : public QObject
{
    Q_OBJECT

public:
    Chiusura(QWindow &finestra, std::function<QCoro::Task<>()> prima,
             std::chrono::milliseconds limite = std::chrono::seconds(3));

    bool eventFilter(QObject *oggetto, QEvent *evento) override;

signals:
    void pronta(); // `prima` finished or its time ran out

private:
    QCoro::Task<> chiudi();
    QCoro::Task<> esegui();
    void chiudiDavvero();

    QWindow &_finestra;
    std::function<QCoro::Task<>()> _prima;
    std::chrono::milliseconds _limite;
    bool _chiudendo = false; // a close request is being held
    bool _fermato = false;   // `prima` has finished
    bool _libera = false;    // the next close goes through
};
