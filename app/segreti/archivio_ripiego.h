#pragma once

#include "segreti/archivio_sicuro.h"

#include <QHash>
#include <QSet>

// Where entries go when no keyring answers: secrets stay in memory for this
// run only and are never written anywhere; the other entries go to a
// compact JSON file so settings survive a restart.
class ArchivioRipiego : public ArchivioSicuro
{
public:
    ArchivioRipiego(QString fileImpostazioni, QSet<QString> chiaviSegrete);

    QCoro::Task<std::optional<QString>> leggi(QString chiave) override;
    QCoro::Task<> scrivi(QString chiave, QString valore) override;
    QCoro::Task<> rimuovi(QString chiave) override;

    static QSet<QString> chiaviSegreteDelProgramma(); // "token", "account"
    bool segreta(const QString &chiave) const { return _segrete.contains(chiave); }
    void dimenticaSegreti() { _inMemoria.clear(); }

private:
    QHash<QString, QString> leggiFile() const;
    void scriviFile(const QHash<QString, QString> &voci) const;

    QString _file;
    QSet<QString> _segrete;
    QHash<QString, QString> _inMemoria;
};
