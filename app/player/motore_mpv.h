#pragma once

#include "player/motore.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <optional>

struct mpv_handle;
struct mpv_node;

// libmpv behind the engine interface. Events are drained on the GUI thread:
// the wakeup callback only posts the drain.
class MotoreMpv : public Motore
{
    Q_OBJECT

public:
    // Creation options on top of the player's own (tests add "ao" = "pcm").
    explicit MotoreMpv(QList<std::pair<QString, QString>> opzioniExtra = {}, QObject *parent = nullptr);
    ~MotoreMpv() override;

    QCoro::Task<> apri(QList<VoceMotore> voci, int inizio) override;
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

    static QList<std::pair<QString, QString>> opzioniDiCreazione();

signals:
    void risposta(quint64 id, int esito, const QString &valore);

private:
    QCoro::Task<> impostaProprieta(QString nome, QString valore);
    QCoro::Task<QString> leggiProprieta(QString nome);
    QCoro::Task<> comando(QStringList argomenti);
    Q_INVOKABLE void drena();
    QCoro::Task<QString> attendi(quint64 id);
    quint64 inviaComando(const QStringList &argomenti);
    void inviaSenzaAttesa(const QStringList &argomenti);
    void impostaIntestazioni(const QMap<QString, QString> &intestazioni);
    void leggiPlaylist(const mpv_node *nodo);
    void rileggiPlaylist();
    void notificaPlaylist();

    mpv_handle *_mpv = nullptr;
    quint64 _prossimoId = 1;
    QHash<quint64, std::pair<int, QString>> _risposte; // replies that came before anyone waited
    QSet<quint64> _ignorate;                           // replies nobody waits for
    QStringList _playlist;
    QList<qint64> _idVoci;              // the items' ids, as `_playlist`
    std::optional<qint64> _idCorrente; // the item started last
    bool _pausa = true;
    bool _fileCaricato = false;
    double _durata = 0;
    QString _intestazioni;
};
