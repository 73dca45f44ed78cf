#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <stdexcept>

// One playlist item: a local path or an http(s) address with its headers,
// and the audio filters ("af") it plays through, from its first sample.
struct VoceMotore
{
    QString indirizzo;
    QMap<QString, QString> intestazioni;
    QString filtri;
    int durataSecondi = 0; // what the track is expected to last
};

// Which of the filters the player uses this engine has.
struct FiltriMotore
{
    bool limitatore = true;        // alimiter
    bool latenzaLimitatore = true; // its "latency" option (without it: no limiter)
    bool equalizzatore = true;     // equalizer
    bool stereo = true;            // extrastereo
    bool volume = true;            // volume (the levelling gain)
};

class ErroreMotore : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The audio engine as the player needs it, in the player's words: nothing of
// a particular engine's names leaks through. Operations that change the
// playlist complete when the engine has done them; the transport commands
// are sent and forgotten. Events arrive on the GUI thread in the engine's
// order.
class Motore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The playlist. `apri` stops, replaces the list and plays from `inizio`
    // (or stands paused at its start);
    // `sposta` puts the item at `da` before the item now at `a` (`a` may be
    // the length).
    virtual QCoro::Task<> apri(QList<VoceMotore> voci, int inizio, bool suona = true) = 0;
    virtual QCoro::Task<> aggiungi(VoceMotore voce) = 0;
    virtual QCoro::Task<> rimuovi(int indice) = 0;
    virtual QCoro::Task<> sposta(int da, int a) = 0;
    virtual QCoro::Task<> ferma() = 0;             // stop and clear the list
    virtual QCoro::Task<> fermaTenendoLista() = 0; // pause, then stop keeping the list
    virtual QCoro::Task<> ricaricaUscita() = 0;    // reopen the audio output
    virtual QCoro::Task<> impostaEsclusivo(bool attivo) = 0; // and reopen the output
    virtual QCoro::Task<bool> aRiposo() = 0;       // idle now, asked again

    // Transport.
    virtual void salta(int indice, bool suona = true) = 0;
    virtual void avanti() = 0;
    virtual void indietro() = 0;
    virtual void suona() = 0;
    virtual void pausa() = 0;
    virtual void cerca(double secondi) = 0;
    virtual void impostaVolume(double percento) = 0;
    virtual void impostaFiltri(const QString &filtri) = 0; // the current item's, at once
    // The current item (and each one after it) ends paused on its last
    // sample instead of going on to the next; reported by `completato`.
    virtual void fermaAFineVoce(bool attivo) = 0;

    virtual QStringList playlist() const = 0; // the items' addresses
    virtual FiltriMotore filtriDisponibili() const { return {}; }

    // Asked with an item's address just before it starts: the filters it
    // plays through from its first sample. Without an answer the item keeps
    // the filters it was added with.
    std::function<std::optional<QString>(const QString &indirizzo)> filtriAlCaricamento;

signals:
    void playlistCambiata(const QStringList &indirizzi, int indice);
    void suonando(bool attivo);
    void completato(bool fine); // the current item reached its end and stays there
    void riposo();              // the engine went idle
    void posizione(qint64 millisecondi, double durataSecondi);
    // A missing value is a null text.
    void parametriAudio(const QString &frequenza, const QString &formato, const QString &canali);
    void dispositivoAudio(const QString &nome);
    void registro(const QString &prefisso, const QString &livello, const QString &testo);
    void errore(const QString &testo);
};
