#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

class Lettore;
class Stato;

// The group "Suono": levelling, the three sliders and exclusive output, kept
// in the settings and followed by the player. A slider reaches the sound at
// every movement and is saved when let go.
class ScelteSuono : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool livellamento READ livellamento NOTIFY cambiate)
    Q_PROPERTY(bool esclusivo READ esclusivo NOTIFY cambiate)
    Q_PROPERTY(int bassi READ bassi NOTIFY cambiate)
    Q_PROPERTY(int aria READ aria NOTIFY cambiate)
    Q_PROPERTY(int spazialita READ spazialita NOTIFY cambiate)
    Q_PROPERTY(QString nota READ nota CONSTANT)

public:
    enum Cursore { Bassi, Aria, Spazialita };
    Q_ENUM(Cursore)

    ScelteSuono(Stato &stato, Lettore &lettore, QObject *parent = nullptr);

    bool livellamento() const;
    bool esclusivo() const;
    int bassi() const;
    int aria() const;
    int spazialita() const;
    static QString nota();

    Q_INVOKABLE void impostaLivellamento(bool attivo);
    Q_INVOKABLE void impostaEsclusivo(bool attivo);
    Q_INVOKABLE void muovi(int cursore, double valore); // rounded, kept within 0-100
    Q_INVOKABLE void rilascia();
    Q_INVOKABLE void neutro(); // the three sliders to 0; levelling and exclusive output stay

    QCoro::Task<> salvaCursori();

signals:
    void cambiate();

private:
    Stato &_stato;
    Lettore &_lettore;
};
