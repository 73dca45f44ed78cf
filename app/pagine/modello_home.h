#pragma once

#include "viste/album_qml.h"
#include "viste/elenco_brani.h"
#include "viste/libreria_qml.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Radio;
class Stato;

// The home page's contents for a library, computed again whenever the
// library, the store or the radio is set and whenever the store changes.
class ModelloHome : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LibreriaQml libreria READ libreria WRITE impostaLibreria NOTIFY fontiCambiate)
    Q_PROPERTY(Stato *stato READ stato WRITE impostaStato NOTIFY fontiCambiate)
    Q_PROPERTY(Radio *radio READ radio WRITE impostaRadio NOTIFY fontiCambiate)
    // For tests: the local time to compute with; invalid means now.
    Q_PROPERTY(QDateTime adesso READ adesso WRITE impostaAdesso NOTIFY fontiCambiate)

    Q_PROPERTY(QString saluto READ saluto NOTIFY cambiato)
    Q_PROPERTY(AlbumQml inEvidenza READ inEvidenza NOTIFY cambiato)
    Q_PROPERTY(QString titoloPrimaFila READ titoloPrimaFila NOTIFY cambiato)
    Q_PROPERTY(QVariantList primaFila READ primaFila NOTIFY cambiato)
    Q_PROPERTY(QVariantList novita READ novita NOTIFY cambiato)
    Q_PROPERTY(ElencoBrani *perTe READ perTe CONSTANT)
    Q_PROPERTY(QVariantList mix READ mix NOTIFY cambiato)
    Q_PROPERTY(QVariantList artisti READ artisti NOTIFY cambiato)
    Q_PROPERTY(QVariantList delGiorno READ delGiorno NOTIFY cambiato)

public:
    explicit ModelloHome(QObject *parent = nullptr);

    LibreriaQml libreria() const { return _libreria; }
    void impostaLibreria(const LibreriaQml &libreria);
    Stato *stato() const;
    void impostaStato(Stato *stato);
    Radio *radio() const;
    void impostaRadio(Radio *radio);
    QDateTime adesso() const { return _adesso; }
    void impostaAdesso(const QDateTime &adesso);

    QString saluto() const { return _saluto; }
    AlbumQml inEvidenza() const { return _inEvidenza; }
    QString titoloPrimaFila() const { return _titoloPrimaFila; }
    QVariantList primaFila() const { return _primaFila; }
    QVariantList novita() const { return _novita; }
    ElencoBrani *perTe() { return &_perTe; }
    QVariantList mix() const { return _mix; }
    QVariantList artisti() const { return _artisti; }
    QVariantList delGiorno() const { return _delGiorno; }

    Q_INVOKABLE void ricostruisci();

signals:
    void fontiCambiate();
    void cambiato();

private:
    LibreriaQml _libreria;
    QPointer<Stato> _stato;
    QPointer<Radio> _radio;
    QDateTime _adesso;

    QString _saluto;
    AlbumQml _inEvidenza;
    QString _titoloPrimaFila;
    QVariantList _primaFila;
    QVariantList _novita;
    ElencoBrani _perTe;
    QVariantList _mix;
    QVariantList _artisti;
    QVariantList _delGiorno;
};
