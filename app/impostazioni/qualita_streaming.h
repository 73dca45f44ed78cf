#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <optional>

class Stato;

// The group "Qualità dello streaming": its options, which one is chosen,
// and the choice, kept in the settings and followed by the player.
class QualitaStreaming : public QObject
{
    Q_OBJECT
    // Each: "valore" (kbps, -1 for the file as it is), "nome", "descrizione", "scelta".
    Q_PROPERTY(QVariantList opzioni READ opzioni NOTIFY cambiata)
    Q_PROPERTY(QString nota READ notaDelGruppo CONSTANT)

public:
    struct Opzione
    {
        std::optional<int> valore;
        QString nome, descrizione;
    };
    static const QList<Opzione> &tutte();
    static QString nota();

    explicit QualitaStreaming(Stato &stato, QObject *parent = nullptr);

    QVariantList opzioni() const;
    QString notaDelGruppo() const { return nota(); }
    // Saved at once; `valore` -1 is "Originale".
    Q_INVOKABLE void scegli(int valore) { scegliQualita(valore < 0 ? std::nullopt : std::optional<int>(valore)); }
    QCoro::Task<> scegliQualita(std::optional<int> valore);

signals:
    void cambiata();

private:
    Stato &_stato;
};
