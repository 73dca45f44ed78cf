#pragma once

#include "sample/brano.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

using AlbumRef = std::shared_ptr<const Album>;

struct Album
{
    QString titolo;
    QString artista;
    QString anno;
    QList<BranoRef> brani; // album order
    QString copertina;     // "" when no track has one

    qint64 durataTotale() const;
    const QStringList &artistiMinuscoli() const;

private:
    mutable std::optional<QStringList> _artistiMinuscoli;
};
