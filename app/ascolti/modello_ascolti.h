#pragma once

#include "viste/elenco_brani.h"
#include "viste/libreria_qml.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QTimeZone>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class InLinea;
class Stato;

// The "Ascolti" page: the statistics and the history as the server has
// them when the page opens, grouped by day for the days shown. Keeps
// nothing beyond the page.
class ModelloAscolti : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Stato *stato READ stato WRITE impostaStato NOTIFY fontiCambiate)
    Q_PROPERTY(InLinea *inLinea READ inLinea WRITE impostaInLinea NOTIFY fontiCambiate)
    Q_PROPERTY(LibreriaQml libreria READ libreria WRITE impostaLibreria NOTIFY fontiCambiate)

    Q_PROPERTY(QString messaggio READ messaggio NOTIFY cambiato) // "" when the content shows
    Q_PROPERTY(bool pronto READ pronto NOTIFY cambiato)          // the statistics have arrived
    Q_PROPERTY(bool conSvuota READ conSvuota NOTIFY cambiato)
    // "valore" and "didascalia".
    Q_PROPERTY(QVariantList totali READ totali NOTIFY cambiato)
    // "posizione", "brano", "ascolti"; the rows play `elencoTop`.
    Q_PROPERTY(QVariantList braniTop READ braniTop NOTIFY cambiato)
    Q_PROPERTY(ElencoBrani *elencoTop READ elencoTop CONSTANT)
    // "artista" (invalid when not in the library) and "testo".
    Q_PROPERTY(QVariantList artistiTop READ artistiTop NOTIFY cambiato)
    // "etichetta", "conteggio", "elenco" (the day's tracks) and "righe"
    // ("ora", "brano", "indice").
    Q_PROPERTY(QVariantList gruppi READ gruppi NOTIFY cambiato)
    Q_PROPERTY(bool mostraAltro READ mostraAltro NOTIFY cambiato)

public:
    explicit ModelloAscolti(QObject *parent = nullptr);

    // The clock and the time zone the days are counted in; tests set them.
    std::function<qint64()> adesso;
    QTimeZone fuso = QTimeZone::systemTimeZone();

    Stato *stato() const;
    void impostaStato(Stato *stato);
    InLinea *inLinea() const;
    void impostaInLinea(InLinea *inLinea);
    LibreriaQml libreria() const { return _libreria; }
    void impostaLibreria(const LibreriaQml &libreria);

    QString messaggio() const { return _messaggio; }
    bool pronto() const { return _statistiche.has_value(); }
    bool conSvuota() const { return _messaggio.isEmpty() && _cronologia && !_cronologia->isEmpty(); }
    QVariantList totali() const { return _totali; }
    QVariantList braniTop() const { return _braniTop; }
    ElencoBrani *elencoTop() { return &_elencoTop; }
    QVariantList artistiTop() const { return _artistiTop; }
    QVariantList gruppi() const { return _gruppi; }
    bool mostraAltro() const { return _mostraAltro; }

    static constexpr int giorniIniziali = 7;

    Q_INVOKABLE void carica();
    QCoro::Task<> caricaOra();
    Q_INVOKABLE void altriGiorni(); // seven more days
    // After the confirmation: empties the history, then loads again.
    Q_INVOKABLE void svuota();
    QCoro::Task<> svuotaOra();

    Q_INVOKABLE static QString titoloSvuota();
    Q_INVOKABLE static QString testoSvuota();

signals:
    void fontiCambiate();
    void cambiato();

private:
    void mettiMessaggio(const QString &messaggio);
    void ricostruisci();
    void ricostruisciGruppi();

    QPointer<Stato> _stato;
    QPointer<InLinea> _inLinea;
    LibreriaQml _libreria;
    quint64 _generazione = 0;

    std::optional<QJsonObject> _statistiche;
    std::optional<QJsonArray> _cronologia;
    QString _messaggio;
    int _giorni = giorniIniziali;

    QVariantList _totali;
    QVariantList _braniTop;
    ElencoBrani _elencoTop;
    QVariantList _artistiTop;
    QVariantList _gruppi;
    QList<ElencoBrani *> _elenchiGiorni;
    bool _mostraAltro = false;
};
