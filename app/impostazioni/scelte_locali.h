#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Locali;
class Stato;

// The group "Musica sul dispositivo": the switch, the folders read, adding
// and removing own folders, and reading them again.
class ScelteLocali : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool attivo READ attivo NOTIFY cambiate)
    // Each: "percorso", "rimovibile" (only own folders can be removed).
    Q_PROPERTY(QVariantList cartelle READ cartelle NOTIFY cambiate)
    Q_PROPERTY(QString testoRileggi READ testoRileggi NOTIFY cambiate)
    Q_PROPERTY(bool rileggibile READ rileggibile NOTIFY cambiate)
    Q_PROPERTY(QString numero READ numero NOTIFY cambiate)
    Q_PROPERTY(QString nota READ nota CONSTANT)
    // When set, the folder picker is not shown and this folder is chosen
    // (tests; the self-test run sets it from ONDALIA_PROVA_CARTELLA).
    Q_PROPERTY(QString sceltaFissa READ sceltaFissa WRITE impostaSceltaFissa NOTIFY cambiate)

public:
    ScelteLocali(Stato &stato, Locali &locali, QProcessEnvironment ambiente, QObject *parent = nullptr);

    bool attivo() const;
    QVariantList cartelle() const;
    QString testoRileggi() const;
    bool rileggibile() const;
    QString numero() const;
    static QString nota();
    QString sceltaFissa() const { return _sceltaFissa; }
    void impostaSceltaFissa(const QString &cartella);

    // The folders after adding `cartella`: the own ones, or the default ones
    // when there are none, with it at the end unless it is already there.
    static QStringList conAggiunta(const QStringList &proprie, const QStringList &predefinite, const QString &cartella);

    Q_INVOKABLE void impostaAttivo(bool attivo);
    Q_INVOKABLE void aggiungi(const QString &cartella); // a path or a file: URL
    Q_INVOKABLE void togli(int indice);
    Q_INVOKABLE void rileggi();

signals:
    void cambiate();

private:
    QStringList proprie() const;
    void scriviCartelle(const QStringList &cartelle, bool chiediPermesso);

    Stato &_stato;
    Locali &_locali;
    QProcessEnvironment _ambiente;
    QString _sceltaFissa;
};
