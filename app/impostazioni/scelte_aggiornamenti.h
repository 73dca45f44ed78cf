#pragma once

#include <QObject>
#include <QString>

class Aggiornamenti;
class Stato;

// The group "Aggiornamenti": the running version, checking, installing the
// version found with its progress, the notices switch and the last message.
class ScelteAggiornamenti : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString versione READ versione NOTIFY cambiate) // "—" while unknown
    Q_PROPERTY(bool conNuova READ conNuova NOTIFY cambiate)    // install instead of check
    Q_PROPERTY(QString testoControlla READ testoControlla NOTIFY cambiate)
    Q_PROPERTY(bool controllabile READ controllabile NOTIFY cambiate)
    Q_PROPERTY(QString testoInstalla READ testoInstalla NOTIFY cambiate)
    Q_PROPERTY(bool installabile READ installabile NOTIFY cambiate)
    Q_PROPERTY(bool avvisi READ avvisi NOTIFY cambiate)
    Q_PROPERTY(QString nota READ nota NOTIFY cambiate)

public:
    ScelteAggiornamenti(Stato &stato, Aggiornamenti &aggiornamenti, QObject *parent = nullptr);

    QString versione() const;
    bool conNuova() const;
    QString testoControlla() const;
    bool controllabile() const;
    QString testoInstalla() const; // "Installa Ondalia 2.1", downloading "Scarico… 42%"
    bool installabile() const;
    bool avvisi() const;
    QString nota() const;

    Q_INVOKABLE void controlla();
    Q_INVOKABLE void installa();
    Q_INVOKABLE void impostaAvvisi(bool attivi);

signals:
    void cambiate();

private:
    Stato &_stato;
    Aggiornamenti &_aggiornamenti;
};
