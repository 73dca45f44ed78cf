#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class Libreria;
class Stato;

// Sorts a new library by title a moment after it arrives, while nobody is
// waiting for it, so that the first opening of "Brani" finds the order made
// (100k tracks: about 35 ms that would otherwise fall on the click).
class OrdiniAnticipati : public QObject
{
    Q_OBJECT

public:
    explicit OrdiniAnticipati(Stato &stato, std::chrono::milliseconds attesa = std::chrono::milliseconds(500),
                              QObject *parent = nullptr);

private:
    void allaModifica();
    void prepara();

    Stato &_stato;
    const Libreria *_ultima = nullptr; // only compared, never read
    QTimer _attesa;
};
