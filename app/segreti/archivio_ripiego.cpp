/*
 * Splits entries by the set of secret keys given at construction: those live in a hash, the rest
 * in one JSON object on disk. Nothing from the file is cached, so each access reads it anew and
 * each change rewrites it whole. The coroutines await nothing, so no other caller on the thread
 * gets in between reading and rewriting.
 */
#include "segreti/archivio_ripiego.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

ArchivioRipiego::ArchivioRipiego(QString fileImpostazioni, QSet<QString> chiaviSegrete)
    : _file(std::move(fileImpostazioni))
    , _segrete(std::move(chiaviSegrete))
{
}

QSet<QString> ArchivioRipiego::chiaviSegreteDelProgramma()
{
    return {QStringLiteral("token"), QStringLiteral("account")};
}

QHash<QString, QString> ArchivioRipiego::leggiFile() const
{
    QFile f(_file);
    // A file that cannot be opened, as before the first setting is saved, gives no entries rather
    // than an error.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QString> voci;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object(); // a broken file reads as empty
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.value().isString())
            voci.insert(it.key(), it.value().toString());
    return voci;
}

void ArchivioRipiego::scriviFile(const QHash<QString, QString> &voci) const
{
    QJsonObject o;
    for (auto it = voci.begin(); it != voci.end(); ++it)
        o.insert(it.key(), it.value());
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(_file).path());
    // The text goes to a temporary file that replaces the real one at commit, so a failure on the
    // way leaves the old settings whole.
    QSaveFile f(_file);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(o).toJson(QJsonDocument::Compact)) < 0 || !f.commit())
        throw ErroreArchivio("impossibile scrivere " + _file.toStdString());
}

QCoro::Task<std::optional<QString>> ArchivioRipiego::leggi(QString chiave)
{
    if (_segrete.contains(chiave)) {
        auto it = _inMemoria.constFind(chiave);
        co_return it == _inMemoria.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    const auto voci = leggiFile();
    auto it = voci.constFind(chiave);
    // Looking for the entry itself keeps an empty stored value distinct from an absent key.
    co_return it == voci.cend() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<> ArchivioRipiego::scrivi(QString chiave, QString valore)
{
    if (_segrete.contains(chiave)) {
        _inMemoria.insert(chiave, valore);
        co_return;
    }
    auto voci = leggiFile();
    voci.insert(chiave, valore);
    scriviFile(voci);
}

QCoro::Task<> ArchivioRipiego::rimuovi(QString chiave)
{
    if (_segrete.contains(chiave)) {
        _inMemoria.remove(chiave);
        co_return;
    }
    auto voci = leggiFile();
    // Removing an absent key neither creates nor rewrites the file.
    if (voci.remove(chiave) > 0)
        scriviFile(voci);
}
