#pragma once

#include "api/sso.h"
#include "sample/account_orbila.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class Api;
class Sessione;

// The account card of the settings panel: the stored account at once, then
// the identity server's fresh one. Loaded once per opening; an answer that
// comes after the panel closed is dropped.
class DatiSchedaAccount : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString nome READ nome NOTIFY cambiata)
    Q_PROPERTY(QString secondaRiga READ secondaRiga NOTIFY cambiata)
    Q_PROPERTY(QString statoRete READ statoRete NOTIFY cambiata) // the faint line once loading ended offline
    Q_PROPERTY(bool caricamento READ caricamento NOTIFY cambiata)
    Q_PROPERTY(QString iniziale READ iniziale NOTIFY cambiata) // "": the person icon
    Q_PROPERTY(QString immagine READ immagine NOTIFY cambiata)

public:
    struct Servizi
    {
        Sessione &sessione;
        Sso sso;
        QString baseIdentita;
        std::function<std::shared_ptr<const Api>()> api; // none while signed out
    };

    explicit DatiSchedaAccount(Servizi servizi, QObject *parent = nullptr);

    QString nome() const;
    QString secondaRiga() const;
    QString statoRete() const;
    bool caricamento() const { return _caricamento; }
    QString iniziale() const;
    QString immagine() const;

    // The name the card and its picture show: displayName, else username.
    static QString nomeDi(const AccountOrbila &account);
    static QString inizialeDi(const QString &nome);

    // One loading per opening; `apri` tells which, so that a panel closing
    // late stops its own loading and not a newer panel's.
    Q_INVOKABLE quint64 apri();
    Q_INVOKABLE void chiudi(quint64 apertura);
    QCoro::Task<> carica(quint64 apertura);

signals:
    void cambiata();

private:
    Servizi _s;
    std::optional<AccountOrbila> _account;
    bool _caricamento = true;
    bool _senzaRete = false;
    quint64 _generazione = 0;
};
