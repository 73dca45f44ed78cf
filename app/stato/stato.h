#pragma once

#include "api/api.h"
#include "sample/libreria.h"
#include "sample/playlist.h"
#include "stato/preferenze_lettore.h"

#include <QVariant>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class ArchivioSicuro;
class Aspetto;
class RiduciTrasparenza;

using PlaylistRef = std::shared_ptr<Playlist>;

enum class TipoPreferenza { intero, booleano, testo, lista, mappa };

// The application state: the session's client, the library, favourites and
// playlists (changed optimistically, undone with a notice when the server
// refuses), the preference map and the settings document.
class Stato : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString avviso READ avviso NOTIFY avvisoCambiato)

public:
    Stato(ArchivioSicuro &archivio, Aspetto &aspetto, PreferenzeLettore &lettore, RiduciTrasparenza &trasparenza,
          QObject *parent = nullptr);

    void imposta(std::shared_ptr<const Api> api, std::shared_ptr<const Libreria> libreria, QStringList preferiti,
                 QList<PlaylistRef> playlist);

    const std::shared_ptr<const Api> &api() const { return _api; }
    const std::shared_ptr<const Libreria> &libreria() const { return _libreria; }
    const QStringList &idPreferiti() const { return _preferiti; }
    const QList<PlaylistRef> &elencoPlaylist() const { return _playlist; }

    BranoRef brano(const QString &id) const;
    bool preferito(const Brano &brano) const { return _insiemePreferiti.contains(brano.id); }
    QList<BranoRef> braniPreferiti() const;
    QList<BranoRef> braniDi(const Playlist &playlist) const;

    QCoro::Task<> cambiaPreferito(BranoRef brano);
    QCoro::Task<PlaylistRef> creaPlaylist(QString nome); // null on failure
    QCoro::Task<> rinomina(PlaylistRef playlist, QString nome);
    QCoro::Task<> elimina(PlaylistRef playlist);
    QCoro::Task<> aggiungi(PlaylistRef playlist, BranoRef brano);
    QCoro::Task<> togli(PlaylistRef playlist, BranoRef brano);

    // The value under `chiave` when it has the expected type (an integer is
    // never a real: 40.0 is not 40), else none. Values are JSON as
    // jsonTipizzato reads it.
    std::optional<QVariant> leggi(const QString &chiave, TipoPreferenza tipo) const;
    QCoro::Task<> scrivi(QString chiave, QVariant valore);

    QCoro::Task<> caricaImpostazioni();
    QCoro::Task<> salvaImpostazioni();
    QByteArray documentoImpostazioni() const;

    QString avviso() const { return _avviso; }
    void mostraAvviso(const QString &testo); // shown again even when unchanged

    std::function<QCoro::Task<>()> ricarica;

signals:
    void cambiato();
    void avvisoCambiato();

private:
    QCoro::Task<> _prova(std::function<QCoro::Task<>()> azione, std::function<void()> annulla, QString cosa);
    void aggiungiPreferito(const QString &id, qsizetype dove);
    void togliPreferito(const QString &id);

    ArchivioSicuro &_archivio;
    Aspetto &_aspetto;
    PreferenzeLettore &_lettore;
    RiduciTrasparenza &_trasparenza;

    std::shared_ptr<const Api> _api;
    std::shared_ptr<const Libreria> _libreria;
    QStringList _preferiti;
    QSet<QString> _insiemePreferiti;
    QList<PlaylistRef> _playlist;
    QVariantMap _extra;
    QString _avviso;
    bool _salvataggioInCorso = false;
    bool _daRisalvare = false;
};
