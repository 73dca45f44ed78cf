#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <stdexcept>

// One playlist item: a local path or an http(s) address with its headers,
// and the audio filters ("af") it plays through, from its first sample.
struct VoceMotore
{
    QString indirizzo;
    QMap<QString, QString> intestazioni;
    QString filtri;
};

class ErroreMotore : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The audio engine as the player needs it. Operations that change the
// playlist complete when the engine has done them; the others are sent and
// forgotten. Events arrive on the GUI thread in the engine's order.
class Motore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QCoro::Task<> apri(QList<VoceMotore> voci, int inizio) = 0;
    virtual QCoro::Task<> aggiungi(VoceMotore voce) = 0;
    virtual QCoro::Task<> rimuovi(int indice) = 0;
    virtual QCoro::Task<> sposta(int da, int a) = 0; // before the item now at `a`
    virtual QCoro::Task<> ferma() = 0;
    virtual QCoro::Task<> impostaProprieta(QString nome, QString valore) = 0;
    virtual QCoro::Task<QString> leggiProprieta(QString nome) = 0;
    virtual QCoro::Task<> comando(QStringList argomenti) = 0;
    virtual void osserva(const QString &nome) = 0; // reported through `proprieta`

    virtual void salta(int indice) = 0;
    virtual void avanti() = 0;
    virtual void indietro() = 0;
    virtual void suona() = 0;
    virtual void pausa() = 0;
    virtual void cerca(double secondi) = 0;
    virtual void impostaVolume(double percento) = 0;

    virtual QStringList playlist() const = 0; // the items' addresses

signals:
    void playlistCambiata(const QStringList &indirizzi, int indice);
    void suonando(bool attivo);
    void completato(bool fine);
    void posizione(qint64 millisecondi, double durataSecondi);
    void parametriAudio(const QVariantMap &parametri);
    void dispositivoAudio(const QString &nome);
    void registro(const QString &prefisso, const QString &livello, const QString &testo);
    void errore(const QString &testo);
    void proprieta(const QString &nome, const QString &valore);
};
