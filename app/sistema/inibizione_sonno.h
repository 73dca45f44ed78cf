#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

#include <optional>

// Keeps the machine awake while audio plays: the desktop's inhibit portal
// when there is one, else logind on the system bus. The screen may still
// lock and blank; only sleeping on idle is held off.
class InibizioneSonno : public QObject
{
    Q_OBJECT

public:
    // The buses are given so that tests can put their own services there.
    InibizioneSonno(QDBusConnection sessione, QDBusConnection sistema, QObject *parent = nullptr);
    ~InibizioneSonno() override; // lets go of what it holds

    void imposta(bool serve);
    bool attiva() const { return _richiesta.has_value() || _descrittore.isValid(); }

    static constexpr auto motivo = "Riproduzione in corso";

signals:
    void cambiata(); // taken or let go

private:
    void chiediPortale();
    void chiediLogind();
    void ottenuta();
    void lascia(bool avvisa = true);

    QDBusConnection _sessione;
    QDBusConnection _sistema;
    bool _serve = false;
    bool _inAttesa = false;
    std::optional<QString> _richiesta; // the portal's request object
    QDBusUnixFileDescriptor _descrittore; // logind's: closing it lets go
};
