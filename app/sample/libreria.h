#pragma once

#include "sample/album.h"
#include "sample/artista.h"
#include "sample/brano.h"

#include <QHash>
#include <QJsonObject>
#include <QList>

#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

// The library as the program shows it: every track grouped into albums, the
// artists, and what the statistics say was played recently and most.
// Never changed after assembly; a change of the inputs builds a new one.
class Libreria
{
public:
    // Server tracks (already decoded) in the server's order, then the local
    // tracks; sets each track's album and position. A track that another
    // living library holds is copied, so that library stays as it was. Every
    // track and album handed out here keeps its album whole for as long as it
    // is held, also after the library is gone.
    static std::shared_ptr<const Libreria> daServer(const QList<BranoRef> &braniServer, const QJsonObject &statistiche,
                                                    const QList<BranoRef> &braniLocali);
    Libreria(const Libreria &) = delete;
    Libreria &operator=(const Libreria &) = delete;

    QList<Artista> artisti;        // most tracks first
    QList<AlbumRef> elencoAlbum;   // by title
    QList<BranoRef> brani;
    QList<BranoRef> recenti;
    QList<Artista> artistiTop;

    // Every track by id; a later track with the same id wins.
    const QHash<QString, BranoRef> &perId() const { return _perId; }

    QList<AlbumRef> dischi() const; // albums of more than one track
    const QList<BranoRef> &braniDi(const QString &artista) const; // remembered per name
    QList<AlbumRef> albumDi(const QString &artista) const;
    const QList<AlbumRef> &perArrivo() const;
    const QList<BranoRef> &locali() const;

    // What another module derives from the whole library (the search index,
    // for one): made by `costruisci` on first use and kept with the library,
    // one value per type.
    template<typename T, typename Costruisci>
    const T &derivato(Costruisci &&costruisci) const
    {
        const std::type_index tipo(typeid(T));
        auto trovato = _derivati.find(tipo);
        if (trovato == _derivati.end()) // made before inserting: it may ask for other values
            trovato = _derivati.emplace(tipo, std::make_shared<const T>(costruisci())).first;
        return *static_cast<const T *>(trovato->second.get());
    }

    template<typename T>
    bool haDerivato() const
    {
        return _derivati.contains(std::type_index(typeid(T)));
    }

private:
    Libreria() = default;

    QHash<QString, BranoRef> _perId;
    // Node-based, so an answer handed out stays put while others are added.
    mutable std::unordered_map<QString, QList<BranoRef>> _braniDi;
    mutable std::optional<QList<AlbumRef>> _perArrivo;
    mutable std::optional<QList<BranoRef>> _locali;
    mutable std::unordered_map<std::type_index, std::shared_ptr<const void>> _derivati;
};
