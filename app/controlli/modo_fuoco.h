#pragma once

#include <QObject>

// Whether focus is shown the keyboard way: on after a key press, off after a
// pointer press, always on for a television. One per process: it watches
// every event of the application.
class ModoFuoco : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool evidenziato READ evidenziato NOTIFY evidenziatoCambiato)

public:
    explicit ModoFuoco(QObject *parent = nullptr);
    ~ModoFuoco() override;

    bool evidenziato() const { return _evidenziato || _sempre; }
    // A remote control has no pointer: the highlight never goes away.
    void impostaSempre(bool sempre);

signals:
    void evidenziatoCambiato();

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void imposta(bool evidenziato);

    bool _evidenziato = false;
    bool _sempre = false;
};
