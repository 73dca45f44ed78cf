#pragma once

#include "archivio/in_linea.h"
#include "stato/stato.h"
#include "ricerca/modello_ricerca.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The search page's results, made by the page once it has the state store
// and the online flag, and gone with the page (a query still waiting to be
// remembered is then forgotten).
class RicercaInPagina : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Stato *stato READ stato WRITE impostaStato NOTIFY modelloCambiato)
    Q_PROPERTY(InLinea *inLinea READ inLinea WRITE impostaInLinea NOTIFY modelloCambiato)
    Q_PROPERTY(QString query READ query WRITE impostaQuery NOTIFY queryCambiata)
    Q_PROPERTY(ModelloRicerca *modello READ modello NOTIFY modelloCambiato)

public:
    using QObject::QObject;
    ~RicercaInPagina() override;

    Stato *stato() const { return _stato; }
    void impostaStato(Stato *stato);
    InLinea *inLinea() const { return _inLinea; }
    void impostaInLinea(InLinea *inLinea);
    QString query() const { return _query; }
    void impostaQuery(const QString &query);
    ModelloRicerca *modello() const { return _modello.get(); }

signals:
    void modelloCambiato();
    void queryCambiata();

private:
    void prepara();

    QPointer<Stato> _stato;
    QPointer<InLinea> _inLinea;
    QString _query;
    std::unique_ptr<ModelloRicerca> _modello;
};
