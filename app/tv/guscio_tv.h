#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The television shell's tabs and its now-playing chip.
namespace guscioTv {

inline constexpr int schedaCerca = 4;
inline constexpr int paginaRicerca = -2;

// The tab drawn selected for a page: the search page "Cerca", pages 0 to 2
// their own, any other "Libreria".
int schedaDi(int indicePagina);
// The page a tab opens; "Cerca" is the search page.
int paginaDi(int scheda);
// The chip's line under the title: the artist, or while mirroring "su " and
// the device that plays.
QString rigaChip(const QString &artista, bool inSpecchio, const QString &nomeUscita);

} // namespace guscioTv

class RegoleTv : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static int schedaDi(int indicePagina) { return guscioTv::schedaDi(indicePagina); }
    Q_INVOKABLE static int paginaDi(int scheda) { return guscioTv::paginaDi(scheda); }
    Q_INVOKABLE static QString rigaChip(const QString &artista, bool inSpecchio, const QString &nomeUscita)
    {
        return guscioTv::rigaChip(artista, inSpecchio, nomeUscita);
    }
};
