#pragma once

#include "aggiunte/testi_aggiunte.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>

class Stato;

// Adding songs to the server library: files chosen on this computer,
// uploaded one after the other with their notices and a summary, and the
// online search. Both reload the library when something was added.
class Aggiunte : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool inCorso READ inCorso NOTIFY inCorsoCambiato)

public:
    // From this size an upload's notice also shows how far it has gone.
    static constexpr qint64 sogliaAvanzamento = 8 << 20;

    explicit Aggiunte(Stato &stato, QObject *parent = nullptr);

    // Answers the file picker in place of the system's (tests, the
    // self-test run); empty: the picker the view opens on sceltaRichiesta.
    std::function<QCoro::Task<QStringList>()> scegliFile;

    bool inCorso() const { return _inCorso; }

    // The picker, then the upload; a second one while one runs does nothing.
    Q_INVOKABLE void aggiungiCanzoni();
    QCoro::Task<> aggiungi();
    // The upload of these files, with its notices, summary and reload.
    QCoro::Task<> carica(QStringList percorsi);
    // The picker's answer: the chosen files (none when cancelled).
    Q_INVOKABLE void rispondiScelta(const QList<QUrl> &file);

    bool puoCercare() const;
    // Asks the server; on an addition that was not skipped, reloads first.
    QCoro::Task<testiAggiunte::EsitoRicerca> cercaOnline(QString testo);

signals:
    void inCorsoCambiato();
    void sceltaRichiesta();
    void sceltaFatta();

private:
    QCoro::Task<QStringList> scelta();
    QCoro::Task<QStringList> sceltaDelSistema();
    std::function<void(bool)> segnaInCorso();
    QCoro::Task<> ricarica();
    void mettiAvviso(const QString &testo);
    std::function<void(qint64, qint64)> avanzamento(const QString &avviso, qint64 dimensione);
    void impostaInCorso(bool inCorso);

    Stato &_stato;
    bool _inCorso = false;
    QStringList _scelti;
};
