#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Aggiunte;

// The online song search dialog's state: made with the dialog and gone
// with it. A search it started runs on in Aggiunte, reload included.
class RicercaOnline : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Aggiunte *aggiunte READ aggiunte WRITE impostaAggiunte NOTIFY aggiunteCambiate)
    Q_PROPERTY(bool inCorso READ inCorso NOTIFY cambiato)
    Q_PROPERTY(bool successo READ successo NOTIFY cambiato)
    Q_PROPERTY(QString messaggio READ messaggio NOTIFY cambiato) // "" when none
    Q_PROPERTY(QString testoAttesa READ testoAttesa NOTIFY cambiato)

public:
    using QObject::QObject;

    Aggiunte *aggiunte() const { return _aggiunte; }
    void impostaAggiunte(Aggiunte *aggiunte);
    bool inCorso() const { return _inCorso; }
    bool successo() const { return _successo; }
    QString messaggio() const { return _messaggio; }
    QString testoAttesa() const { return _testoAttesa; }

    // Starts a search with the trimmed text, unless it is shorter than two
    // characters, one already runs or nobody is signed in.
    Q_INVOKABLE void vai(const QString &testo);

signals:
    void aggiunteCambiate();
    void cambiato();

private:
    QPointer<Aggiunte> _aggiunte;
    bool _inCorso = false;
    bool _successo = false;
    QString _messaggio;
    QString _testoAttesa;
};
