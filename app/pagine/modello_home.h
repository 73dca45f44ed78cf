#pragma once

#include "pagine/calendario.h"
#include "viste/album_qml.h"
#include "viste/elenco_brani.h"
#include "viste/libreria_qml.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Stato;

// The home page's contents for a library. Each part is made again only when
// what it reads changes: the lists with the library, the daily albums with
// the day, "Per te" with the favourites (and the library and day), the
// greeting with the hour. The store's other changes cost a comparison.
class ModelloHome : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LibreriaQml libreria READ libreria WRITE impostaLibreria NOTIFY fontiCambiate)
    Q_PROPERTY(Stato *stato READ stato WRITE impostaStato NOTIFY fontiCambiate)

    Q_PROPERTY(QString saluto READ saluto NOTIFY cambiato)
    Q_PROPERTY(AlbumQml inEvidenza READ inEvidenza NOTIFY cambiato)
    Q_PROPERTY(QString testoEvidenza READ testoEvidenza NOTIFY cambiato)
    Q_PROPERTY(QString titoloPrimaFila READ titoloPrimaFila NOTIFY cambiato)
    Q_PROPERTY(QVariantList primaFila READ primaFila NOTIFY cambiato)
    Q_PROPERTY(QVariantList novita READ novita NOTIFY cambiato)
    Q_PROPERTY(ElencoBrani *perTe READ perTe CONSTANT)
    Q_PROPERTY(QVariantList mix READ mix NOTIFY cambiato)
    Q_PROPERTY(QVariantList artisti READ artisti NOTIFY cambiato)
    Q_PROPERTY(QVariantList delGiorno READ delGiorno NOTIFY cambiato)

public:
    // How many times each part was made, for tests.
    struct Calcoli
    {
        int liste = 0;
        int delGiorno = 0;
        int perTe = 0;
    };

    explicit ModelloHome(QObject *parent = nullptr);

    LibreriaQml libreria() const { return _libreria; }
    void impostaLibreria(const LibreriaQml &libreria);
    Stato *stato() const;
    void impostaStato(Stato *stato);
    // Tests drive the time through their own calendar; null: the page's own.
    void impostaCalendario(Calendario *calendario);

    QString saluto() const { return _saluto; }
    AlbumQml inEvidenza() const { return _inEvidenza; }
    QString testoEvidenza() const { return _testoEvidenza; }
    QString titoloPrimaFila() const { return _titoloPrimaFila; }
    QVariantList primaFila() const { return _primaFila; }
    QVariantList novita() const { return _novita; }
    ElencoBrani *perTe() { return &_perTe; }
    QVariantList mix() const { return _mix; }
    QVariantList artisti() const { return _artisti; }
    QVariantList delGiorno() const { return _delGiorno; }
    const Calcoli &calcoli() const { return _calcoli; }

signals:
    void fontiCambiate();
    void cambiato();

private:
    void aggiorna();

    LibreriaQml _libreria;
    QPointer<Stato> _stato;
    Calendario _proprio;
    QPointer<Calendario> _calendario;

    // What each part was last made from.
    std::shared_ptr<const Libreria> _listeDi;
    std::shared_ptr<const Libreria> _giornoDi;
    QDate _giorno;
    std::shared_ptr<const Libreria> _perTeDi;
    QDate _giornoPerTe;
    QStringList _preferitiPerTe;
    Calcoli _calcoli;

    QString _saluto;
    AlbumQml _inEvidenza;
    QString _testoEvidenza;
    QString _titoloPrimaFila;
    QVariantList _primaFila;
    QVariantList _novita;
    ElencoBrani _perTe;
    QVariantList _mix;
    QVariantList _artisti;
    QVariantList _delGiorno;
};
