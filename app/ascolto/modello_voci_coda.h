#pragma once

#include "ascolto/voci_coda.h"

#include <QAbstractListModel>

class Lettore;

// The queue list as the view binds it: the rows of vociCoda::voci, rebuilt
// at every change of the player and told as the smallest change of rows,
// so a row keeps its identity (its queue number) while rows around it move.
// Every row action finds its entry again first (vociCoda::dove).
class ModelloVociCoda : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int brani READ brani NOTIFY cambiato)           // tracks after the current one
    Q_PROPERTY(bool mescolabile READ mescolabile NOTIFY cambiato)
    Q_PROPERTY(bool modificabile READ modificabile NOTIFY cambiato) // not while mirroring

public:
    enum Ruolo {
        ruoloChiave = Qt::UserRole + 1,
        ruoloIntestazione,
        ruoloMio,
        ruoloNumero,
        ruoloIndice,
        ruoloTitolo,
        ruoloArtista,
        ruoloCopertina,
        ruoloDurata,
    };

    explicit ModelloVociCoda(Lettore &lettore, QObject *parent = nullptr);

    int rowCount(const QModelIndex &genitore = {}) const override;
    QVariant data(const QModelIndex &indice, int ruolo) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<vociCoda::Voce> &voci() const { return _voci; }
    int brani() const { return _brani; }
    bool mescolabile() const;
    bool modificabile() const;

    Q_INVOKABLE int dove(int numero, int indice) const;
    Q_INVOKABLE void salta(int numero, int indice);
    Q_INVOKABLE void togli(int numero, int indice);
    // Row `da` was dropped at row `a`.
    Q_INVOKABLE void riordina(int da, int a);
    Q_INVOKABLE void mescola();

signals:
    void cambiato();

private:
    void aggiorna();
    bool cambiaSoloDati(const QList<vociCoda::Voce> &nuove);
    bool soloAggiunteOTolte(const QList<vociCoda::Voce> &nuove);
    bool unoSpostato(const QList<vociCoda::Voce> &nuove);
    void allinea(const QList<vociCoda::Voce> &nuove);

    Lettore &_lettore;
    QList<vociCoda::Voce> _voci;
    int _brani = 0;
    quint64 _versione = 0;
    int _corrente = -2;
    bool _specchio = false;
};
