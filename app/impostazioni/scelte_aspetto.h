#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>

#include <QCoro/QCoroTask>

class Aspetto;
class RiduciTrasparenza;
class Stato;

// The group "Aspetto": palettes, accent swatches, hue, content size and
// reduced transparency. A choice is saved at once; a slider while dragged
// only changes the look, and its release saves.
class ScelteAspetto : public QObject
{
    Q_OBJECT
    // Each: "nome", "fondo", "accento", "scelta".
    Q_PROPERTY(QVariantList palette READ palette NOTIFY cambiate)
    // "Del tema" first, then the swatches. Each: "nome", "colore", "scelta", "spuntaScura".
    Q_PROPERTY(QVariantList tinte READ tinte NOTIFY cambiate)
    Q_PROPERTY(int tonalita READ tonalita NOTIFY cambiate)
    Q_PROPERTY(double scala READ scala NOTIFY cambiate)
    Q_PROPERTY(QString testoScala READ testoScala NOTIFY cambiate)
    Q_PROPERTY(bool riduciTrasparenza READ riduciTrasparenza NOTIFY cambiate)

public:
    struct Tinta
    {
        const char16_t *nome;
        QRgb colore;
    };
    static const QList<Tinta> &campioni();

    ScelteAspetto(Aspetto &aspetto, RiduciTrasparenza &trasparenza, Stato &stato, QObject *parent = nullptr);

    QVariantList palette() const;
    QVariantList tinte() const;
    int tonalita() const;
    double scala() const;
    QString testoScala() const;
    bool riduciTrasparenza() const;

    Q_INVOKABLE void scegliTema(int tema);
    Q_INVOKABLE void scegliTinta(int indice); // 0: "Del tema"
    Q_INVOKABLE void trascinaTonalita(int gradi);
    Q_INVOKABLE void trascinaScala(double scala);
    Q_INVOKABLE void impostaRiduciTrasparenza(bool attivo);
    Q_INVOKABLE void rilascia() { salva(); } // a slider let go

    QCoro::Task<> salva();

signals:
    void cambiate();

private:
    Aspetto &_aspetto;
    RiduciTrasparenza &_trasparenza;
    Stato &_stato;
};
