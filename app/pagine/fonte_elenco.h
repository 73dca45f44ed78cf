#pragma once

#include "viste/elenco_brani.h"
#include "viste/libreria_qml.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Archivio;
class Stato;

// What a track-list page shows: its title, its tracks and the line under
// the title, from the library it was opened with ("Brani", a genre) or
// following the state store (favourites, a playlist) and the archive
// (downloads). A list that comes out the same is not handed over again, so
// the page keeps its rows and its place.
class FonteElenco : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Tipo tipo READ tipo WRITE impostaTipo NOTIFY impostazioniCambiate)
    Q_PROPERTY(LibreriaQml libreria READ libreria WRITE impostaLibreria NOTIFY impostazioniCambiate)
    // The playlist id or the genre family key.
    Q_PROPERTY(QString chiave READ chiave WRITE impostaChiave NOTIFY impostazioniCambiate)
    Q_PROPERTY(Stato *stato READ stato WRITE impostaStato NOTIFY impostazioniCambiate)
    Q_PROPERTY(Archivio *archivio READ archivio WRITE impostaArchivio NOTIFY impostazioniCambiate)
    Q_PROPERTY(ElencoBrani *elenco READ elenco CONSTANT)
    Q_PROPERTY(QString titolo READ titolo NOTIFY cambiata)
    Q_PROPERTY(QString sottotitolo READ sottotitolo NOTIFY cambiata)
    // The pictures of the header's mosaic.
    Q_PROPERTY(QStringList figure READ figure NOTIFY cambiata)
    // False once the playlist is gone from the store.
    Q_PROPERTY(bool esiste READ esiste NOTIFY cambiata)

public:
    enum class Tipo { Brani, Preferiti, Playlist, Genere, Scaricati };
    Q_ENUM(Tipo)

    using QObject::QObject;

    Tipo tipo() const { return _tipo; }
    void impostaTipo(Tipo tipo);
    LibreriaQml libreria() const { return _libreria; }
    void impostaLibreria(const LibreriaQml &libreria);
    QString chiave() const { return _chiave; }
    void impostaChiave(const QString &chiave);
    Stato *stato() const { return _stato; }
    void impostaStato(Stato *stato);
    Archivio *archivio() const { return _archivio; }
    void impostaArchivio(Archivio *archivio);

    ElencoBrani *elenco() { return &_elenco; }
    QString titolo() const { return _titolo; }
    QString sottotitolo() const { return _sottotitolo; }
    QStringList figure() const { return _figure; }
    bool esiste() const { return _esiste; }

    // The open playlist, through the store: `rinomina` with a name already
    // trimmed; `elimina` tells `eliminata` once the store has finished and
    // the playlist is really gone (a refusal puts it back and says why).
    Q_INVOKABLE void rinomina(const QString &nome);
    Q_INVOKABLE void elimina();

signals:
    void impostazioniCambiate();
    void cambiata();
    void eliminata();

private:
    void ricostruisci();

    Tipo _tipo = Tipo::Brani;
    LibreriaQml _libreria;
    QString _chiave;
    QPointer<Stato> _stato;
    QPointer<Archivio> _archivio;

    ElencoBrani _elenco;
    QString _titolo;
    QString _sottotitolo;
    QStringList _figure;
    bool _esiste = true;
};
