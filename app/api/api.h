#pragma once

#include "api/trasporto_http.h"
#include "sample/brano.h"
#include "sample/playlist.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

// How long each kind of request may take; tests shorten them.
struct TempiApi
{
    std::chrono::milliseconds lettura{40000};       // whole answer
    std::chrono::milliseconds modifica{20000};      // to the response head
    std::chrono::milliseconds caricamento{300000};  // whole exchange
    std::chrono::milliseconds ricercaOnline{200000};
};

// A file to upload that cannot be opened: no request was made.
class FileIlleggibile : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The client of the music server for one signed-in session. A refusal is
// ErroreApi; no answer is TempoScaduto or ConnessioneFallita; an answer of
// the wrong shape is ErroreDecodifica. Holds no mutable state.
class Api
{
public:
    Api(QString token, QString baseUrl, QNetworkAccessManager &http = httpCondiviso(), TempiApi tempi = {});

    const QString &token() const { return _token; }
    const QString &base() const { return _base; }
    QMap<QString, QString> intestazioni() const;

    QCoro::Task<QList<BranoRef>> brani() const;
    QCoro::Task<QByteArray> elencoBrani() const; // the track list as the server sent it, not decoded
    QCoro::Task<QJsonObject> statistiche() const;
    QCoro::Task<QStringList> preferiti() const; // in the server's order, each id once
    QCoro::Task<QList<Playlist>> playlist() const;
    QCoro::Task<QJsonArray> playlistJson() const; // as the server sent them; each element an object
    QCoro::Task<QJsonArray> cronologia() const;
    QCoro::Task<> svuotaCronologia() const;
    QCoro::Task<Playlist> creaPlaylist(QString nome) const;
    QCoro::Task<> rinominaPlaylist(QString id, QString nome, QString descrizione) const;
    QCoro::Task<> eliminaPlaylist(QString id) const;
    QCoro::Task<> aggiungiAPlaylist(QString id, QString brano) const;
    QCoro::Task<> togliDaPlaylist(QString id, QString brano) const;
    QCoro::Task<> impostaPreferito(QString brano, bool preferito) const;
    // Streams the file at `percorso` under `nomeFile`; a file that cannot be
    // opened raises FileIlleggibile before any request.
    QCoro::Task<QJsonObject> carica(QString percorso, QString nomeFile,
                                    std::function<void(qint64, qint64)> avanzamento = {}) const;
    QCoro::Task<QJsonObject> cercaOnline(QString testo) const;

    // The address a track streams from; no request is made.
    QString flusso(const QString &brano, std::optional<int> qualita = std::nullopt, bool scarica = false) const;
    // Does an engine error say that one of our stream addresses could not be opened?
    static bool flussoNonAperto(const QString &erroreMotore);

    // URI-component encoding of a path segment.
    static QByteArray codificaSegmento(const QString &segmento);
    // The upload header's file name: every byte but A-Z a-z 0-9 - _ . as %XX.
    static QByteArray codificaNomeFile(const QString &nome);

private:
    QCoro::Task<QByteArray> _leggi(QString percorso) const; // a GET's body, status checked
    QCoro::Task<QJsonValue> _get(QString percorso) const;
    QCoro::Task<RispostaHttp> _invia(QByteArray metodo, QString percorso,
                                     std::optional<QJsonObject> corpo = std::nullopt) const;
    RichiestaHttp richiesta(QByteArray metodo, const QByteArray &percorso) const;
    static std::shared_ptr<QIODevice> apriPerCaricare(const QString &percorso);

    QString _token;
    QString _base;
    QNetworkAccessManager &_http;
    TempiApi _tempi;
};
