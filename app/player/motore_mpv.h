#pragma once

#include "player/motore.h"

#include <QHash>
#include <QSet>
#include <QVariant>

#include <optional>

struct mpv_handle;
struct mpv_node;

// libmpv behind the engine interface. Events are drained on the GUI thread:
// the wakeup callback only posts the drain. Every mpv name lives in
// motore_mpv.cpp.
class MotoreMpv : public Motore
{
    Q_OBJECT

public:
    // Creation options on top of the binding's own (tests add "ao" = "pcm").
    explicit MotoreMpv(QList<std::pair<QString, QString>> opzioniExtra = {}, QObject *parent = nullptr);
    ~MotoreMpv() override;

    QCoro::Task<> apri(QList<VoceMotore> voci, int inizio, bool suona = true) override;
    QCoro::Task<> aggiungi(VoceMotore voce) override;
    QCoro::Task<> rimuovi(int indice) override;
    QCoro::Task<> sposta(int da, int a) override;
    QCoro::Task<> ferma() override;
    QCoro::Task<> fermaTenendoLista() override;
    QCoro::Task<> ricaricaUscita() override;
    QCoro::Task<> impostaEsclusivo(bool attivo) override;
    QCoro::Task<bool> aRiposo() override;

    void salta(int indice, bool suona = true) override;
    void avanti() override;
    void indietro() override;
    void suona() override;
    void pausa() override;
    void cerca(double secondi) override;
    void impostaVolume(double percento) override;
    void impostaFiltri(const QString &filtri) override;
    void fermaAFineVoce(bool attivo) override;

    QStringList playlist() const override { return _playlist; }
    FiltriMotore filtriDisponibili() const override;

    // The addresses as the engine holds them now, read from it (the binding
    // keeps its own copy from what it sent).
    QStringList playlistNelMotore() const;

signals:
    void risposta(quint64 id);

private:
    struct Risposta
    {
        int esito = 0;
        QVariant valore;
    };
    // How the binding's copy of the playlist follows a command, once the
    // engine has carried it out.
    struct Modifica
    {
        enum Tipo { svuota, aggiungi, togli, sposta, rileggi } tipo;
        QString indirizzo = {};
        int da = 0;
        int a = 0;
    };

    void aspettaRiposo();
    Q_INVOKABLE void drena();
    void suRisposta(quint64 id, int esito, QVariant valore);
    void applica(const Modifica &modifica, const QVariant &risultato);
    void suAgganciato(quint64 tipo, quint64 idAggancio);
    void attendiRinvio(const QString &percorso, quint64 tipo, quint64 idAggancio);
    void continuaAggancio(const QString &percorso, quint64 tipo, quint64 idAggancio);
    bool trattieniErrore(const QString &prefisso, const QString &testo);
    void suRinvio(const QString &indirizzo, std::optional<QString> meta);
    void suMessaggio(const QString &prefisso, const QString &livello, const QString &testo);
    void suProprieta(quint64 id, const void *dati, int formato);

    quint64 inviaNodo(mpv_node *nodo);
    quint64 inviaComando(const char *nome);
    quint64 inviaComando(const char *nome, const char *chiave, const QVariant &valore);
    quint64 inviaComando(const char *nome, const char *chiave1, const QVariant &valore1, const char *chiave2,
                         const QVariant &valore2);
    quint64 inviaCaricamento(const VoceMotore &voce);
    quint64 inviaFerma(bool tenendoLista);
    quint64 inviaRimozione(int indice);
    quint64 inviaSpostamento(int da, int a);
    quint64 imposta(const char *nome, const QVariant &valore);
    quint64 leggi(const char *nome);
    void senzaAttesa(quint64 id);
    QCoro::Task<QVariant> attendi(quint64 id);
    quint64 modificaLista(quint64 id, Modifica modifica);

    void impostaIntestazioni(const QMap<QString, QString> &intestazioni);
    void risincronizza();
    void notificaPlaylist();

    mpv_handle *_mpv = nullptr;
    quint64 _prossimoId = 1;
    QHash<quint64, Risposta> _risposte; // replies that came before anyone took them
    QSet<quint64> _ignorate;            // replies nobody waits for
    QHash<quint64, Modifica> _modifiche; // playlist commands not yet carried out
    QStringList _playlist;
    QList<qint64> _idVoci;             // the items' entry ids, as `_playlist`
    std::optional<qint64> _idCorrente; // the item started last
    bool _pausa = true;
    bool _fileCaricato = false;
    double _durata = 0;
    std::optional<double> _tempo; // time-pos, while there is one
    std::optional<bool> _aRiposo;
    QMap<QString, QString> _intestazioni;

    // An item that failed to open while the engine may not follow redirects,
    // by its address: where our own client found that it leads.
    struct Rinvio
    {
        bool pronto = false;
        std::optional<QString> meta; // an address of our server; none: the failure stands
        QStringList erroriTrattenuti;
        QList<std::pair<quint64, quint64>> agganci; // hooks (kind, id) waiting for the answer
    };
    QHash<QString, Rinvio> _rinvii;
    QList<std::pair<QString, quint64>> _dopoIMessaggi; // on_load_fail hooks, by address and id
    bool _causaNota = false; // ffmpeg told why the next failed opening failed
};
