#pragma once

#include "api/api.h"
#include "sample/libreria.h"
#include "sample/playlist.h"
#include "stato/preferenze_lettore.h"
#include "viste/libreria_qml.h"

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

enum class TipoPreferenza { intero, reale, booleano, testo, lista, mappa };

// The application state: the session's client, the library, favourites and
// playlists (changed optimistically, undone with a notice when the server
// refuses), the preference map and the settings document.
class Stato : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString avviso READ avviso NOTIFY avvisoCambiato)
    // Every change of the store is heard as a change of this, so views that
    // follow the store rebuild on it.
    Q_PROPERTY(LibreriaQml libreria READ libreriaQml NOTIFY cambiato)

public:
    Stato(ArchivioSicuro &archivio, Aspetto &aspetto, RiduciTrasparenza &trasparenza, QObject *parent = nullptr);

    void imposta(std::shared_ptr<const Api> api, std::shared_ptr<const Libreria> libreria, QStringList preferiti,
                 QList<PlaylistRef> playlist);

    const std::shared_ptr<const Api> &api() const { return _api; }
    const std::shared_ptr<const Libreria> &libreria() const { return _libreria; }
    LibreriaQml libreriaQml() const { return LibreriaQml(_libreria); }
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
    // Any value with a JSON form, stored as jsonTipizzato::normalizza gives
    // it, so it reads back equal; anything else is refused and logged.
    QCoro::Task<> scrivi(QString chiave, QVariant valore);

    // The player's stored choices, with the defaults of the key table;
    // preferenzeLettoreCambiate tells when they change (a load, a write).
    PreferenzeLettore preferenzeLettore() const;
    QCoro::Task<> scriviPreferenzeLettore(PreferenzeLettore preferenze);

    // A load that stops at a store error or a value of the wrong type keeps
    // what it applied; later saves then keep the stored values of what was
    // not applied, unless changed in this run, and write nothing while the
    // store cannot be read. A stored value that would stop a load is never
    // written back: ours takes its place.
    QCoro::Task<> caricaImpostazioni();
    QCoro::Task<> salvaImpostazioni();
    QByteArray documentoImpostazioni() const; // what the next save writes

    QString avviso() const { return _avviso; }
    void mostraAvviso(const QString &testo); // shown again even when unchanged

    std::function<QCoro::Task<>()> ricarica;

signals:
    void cambiato();
    void avvisoCambiato();
    void preferenzeLettoreCambiate();

private:
    QCoro::Task<> _prova(std::function<QCoro::Task<>()> azione, std::function<void()> annulla, QString cosa);
    void aggiungiPreferito(const QString &id, qsizetype dove);
    void togliPreferito(const QString &id);

    // The settings document; see caricaImpostazioni.
    struct DocumentoInParte
    {
        QVariantMap base;                      // our values when the load stopped, or at the last save
        std::optional<QVariantMap> conservato; // what is stored; none until it could be read
    };
    bool applica(const QVariantMap &documento); // false: stopped at a value of the wrong type
    void ricordaInParte(std::optional<QVariantMap> conservato);
    QVariantMap valoriDocumento() const;
    QVariantMap daScrivere(const QVariantMap &attuali) const;
    QByteArray testoDocumento(const QVariantMap &scritti, const QVariantMap &attuali) const;
    QCoro::Task<> scriviDocumento();
    bool metti(const QString &chiave, const QVariant &valore);
    void cambiaPreferenzeLettore(const PreferenzeLettore &nuove);
    void annunciaSeCambiate(const PreferenzeLettore &prima);

    ArchivioSicuro &_archivio;
    Aspetto &_aspetto;
    RiduciTrasparenza &_trasparenza;

    std::shared_ptr<const Api> _api;
    std::shared_ptr<const Libreria> _libreria;
    QStringList _preferiti;
    QSet<QString> _insiemePreferiti;
    QList<PlaylistRef> _playlist;
    std::optional<int> _qualita;
    bool _livellamento = true;
    QVariantMap _extra;
    std::optional<DocumentoInParte> _inParte;
    QString _avviso;
    bool _salvataggioInCorso = false;
    bool _daRisalvare = false;
};
