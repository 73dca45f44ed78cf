#pragma once

#include <QObject>
#include <QStringList>

#include <chrono>

class QLocalServer;
class QLocalSocket;

// Only one copy of the program runs for each user. The first holds a lock
// (released by the system however the process ends) and listens on a local
// socket beside it; a later copy hands its arguments over there and leaves.
class IstanzaUnica : public QObject
{
    Q_OBJECT
public:
    // `cartella` must be one only this user can enter (the runtime folder):
    // whoever reaches the socket can raise the window and pass arguments.
    // Empty: this copy runs on its own, not knowing of others.
    explicit IstanzaUnica(const QString &cartella, QObject *parent = nullptr);
    ~IstanzaUnica() override;

    // True when no other copy holds the instance: from now on this one does.
    bool prendi();
    // From a later copy: hands `argomenti` to the copy that holds the
    // instance; false when it did not take them within `limite`.
    bool consegna(const QStringList &argomenti, std::chrono::milliseconds limite) const;
    // How long a peer may take to send its line before it is dropped.
    void impostaAttesa(std::chrono::milliseconds attesa) { _attesa = attesa; }
    QString percorsoSocket() const;

signals:
    void argomentiRicevuti(const QStringList &argomenti);

private:
    void accogli(QLocalSocket *peer);

    QString _cartella;
    int _blocco = -1;
    QLocalServer *_server = nullptr;
    std::chrono::milliseconds _attesa{std::chrono::seconds(2)};
};
