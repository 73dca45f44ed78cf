#pragma once

#include <QFile>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

struct TempiScaricamento
{
    std::chrono::milliseconds testa{30000};    // to the response head
    std::chrono::milliseconds silenzio{30000}; // between two chunks of the body
    qint64 byteMassimi = 0; // a body larger than this is refused; 0: no limit
};

struct EsitoScaricamento
{
    enum class Tipo {
        inCorso,
        fatto,
        rifiutato,  // an answer other than 200
        interrotto, // no answer, a time-out, a body cut short
        disco,      // the file could not be written
    };
    Tipo tipo = Tipo::inCorso;
    QString tipoContenuto; // the "content-type" header
    qint64 byte = 0;
    int errno_ = 0; // for `disco`
    QString motivo; // for the log
};

// One GET written chunk by chunk into `filePart`. The file is created only
// for a 200 answer; on any failure it is deleted. Emits `concluso` once.
class Scaricamento : public QObject
{
    Q_OBJECT

public:
    Scaricamento(QNetworkAccessManager &http, const QUrl &url, const QMap<QString, QString> &intestazioni,
                 QString filePart, TempiScaricamento tempi, QObject *parent = nullptr);
    ~Scaricamento() override;

    const EsitoScaricamento &esito() const { return _esito; }
    bool finito() const { return _esito.tipo != EsitoScaricamento::Tipo::inCorso; }

signals:
    void concluso();
    void avanzato(qint64 ricevuti, qint64 attesi); // after each chunk; `attesi` 0 when the size is unknown

private:
    void suTesta();
    void suDati();
    void suFine();
    void fallisci(EsitoScaricamento::Tipo tipo, const QString &motivo, int errore = 0);

    QPointer<QNetworkReply> _risposta;
    QFile _file;
    QTimer _attesa;
    std::chrono::milliseconds _silenzio{};
    qint64 _byteMassimi = 0;
    qint64 _attesi = 0;
    EsitoScaricamento _esito;
};
