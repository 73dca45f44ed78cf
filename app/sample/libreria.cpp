#include "sample/libreria.h"

#include "sample/separa_artisti.h"

#include <QJsonArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Credits repeat across a library (every track of an album, often); split
// each distinct text once.
class Crediti
{
public:
    const QStringList &artisti(const QString &credito)
    {
        auto it = _separati.find(credito);
        if (it == _separati.end())
            it = _separati.insert(credito, separaArtisti(credito));
        return *it;
    }

private:
    QHash<QString, QStringList> _separati;
};

QStringList minuscoli(const QStringList &artisti)
{
    QStringList r;
    r.reserve(artisti.size());
    for (const QString &a : artisti)
        r.append(a.toLower());
    return r;
}

// The album artist when given, else the credit's first artist, else the
// whole credit.
QString artistaDellAlbum(const Brano &b, const QStringList &separati)
{
    if (!b.artistaAlbum.isEmpty())
        return b.artistaAlbum;
    return separati.isEmpty() ? b.artista : separati.first();
}

bool primaNellAlbum(const BranoRef &a, const BranoRef &b)
{
    if (a->disco != b->disco)
        return a->disco < b->disco;
    if (a->traccia > 0 && b->traccia > 0 && a->traccia != b->traccia)
        return a->traccia < b->traccia;
    return a->titolo.toLower() < b->titolo.toLower();
}

std::shared_ptr<Album> componiAlbum(QList<BranoRef> brani, Crediti &crediti)
{
    std::sort(brani.begin(), brani.end(), primaNellAlbum);
    auto album = std::make_shared<Album>();
    for (qsizetype i = 0; i < brani.size(); ++i)
        brani[i]->posizione = brani[i]->traccia >= 1 ? brani[i]->traccia : int(i + 1);
    const Brano &primo = *brani.first();
    const QString nome = primo.nomeAlbum.trimmed();
    album->titolo = nome.isEmpty() ? primo.titolo : nome;
    album->artista = artistaDellAlbum(primo, crediti.artisti(primo.artista));
    for (const BranoRef &b : brani) {
        if (!b->anno.isEmpty() && b->anno > album->anno)
            album->anno = b->anno;
        if (album->copertina.isEmpty() && b->copertina)
            album->copertina = *b->copertina;
    }
    album->brani = std::move(brani);
    for (const BranoRef &b : album->brani)
        b->impostaAlbum(album);
    return album;
}

} // namespace

std::shared_ptr<const Libreria> Libreria::daServer(const QList<BranoRef> &braniServer, const QJsonObject &statistiche,
                                                   const QList<BranoRef> &braniLocali)
{
    std::shared_ptr<Libreria> l(new Libreria());
    l->brani = braniServer + braniLocali;
    l->_perId.reserve(l->brani.size());
    Crediti crediti;

    // One pass: album groups in order of first appearance, artist counts,
    // the id index.
    QHash<QString, qsizetype> gruppoDi;
    QList<QList<BranoRef>> gruppi;
    struct ArtistaVisto
    {
        int brani = 0;
        QString nome;
        QString copertina;
    };
    QHash<QString, qsizetype> artistaDi;
    QList<std::pair<QString, ArtistaVisto>> artistiVisti;
    for (const BranoRef &b : std::as_const(l->brani)) {
        l->_perId.insert(b->id, b);
        const QStringList &separati = crediti.artisti(b->artista);
        b->impostaArtistiMinuscoli(minuscoli(separati));

        const QString nome = b->nomeAlbum.trimmed();
        const QString chiave = nome.isEmpty()
                                   ? u"singolo:"_s + b->id
                                   : (b->locale() ? u"locale|"_s : QString()) + nome.toLower() + u'|'
                                         + artistaDellAlbum(*b, separati).toLower();
        auto g = gruppoDi.find(chiave);
        if (g == gruppoDi.end()) {
            g = gruppoDi.insert(chiave, gruppi.size());
            gruppi.append(QList<BranoRef>());
        }
        gruppi[*g].append(b);

        for (const QString &artista : separati) {
            const QString k = artista.toLower();
            auto a = artistaDi.find(k);
            if (a == artistaDi.end()) {
                a = artistaDi.insert(k, artistiVisti.size());
                artistiVisti.append(std::pair{k, ArtistaVisto{0, artista, {}}});
            }
            ArtistaVisto &visto = artistiVisti[*a].second;
            ++visto.brani;
            if (visto.copertina.isEmpty() && b->copertina)
                visto.copertina = *b->copertina;
        }
    }

    l->_album.reserve(gruppi.size());
    for (QList<BranoRef> &gruppo : gruppi)
        l->_album.append(componiAlbum(std::move(gruppo), crediti));
    QList<std::pair<QString, std::shared_ptr<Album>>> perTitolo;
    perTitolo.reserve(l->_album.size());
    for (const auto &a : std::as_const(l->_album))
        perTitolo.append({a->titolo.toLower(), a});
    std::stable_sort(perTitolo.begin(), perTitolo.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    l->elencoAlbum.reserve(perTitolo.size());
    for (const auto &[titolo, album] : perTitolo)
        l->elencoAlbum.append(album);

    // Artists without any cover are left out; equal counts keep their order.
    for (const auto &[chiave, visto] : std::as_const(artistiVisti))
        if (!visto.copertina.isEmpty())
            l->artisti.append(Artista{chiave, visto.nome, visto.copertina});
    QHash<QString, int> braniPer;
    for (const auto &[chiave, visto] : std::as_const(artistiVisti))
        braniPer.insert(chiave, visto.brani);
    std::stable_sort(l->artisti.begin(), l->artisti.end(),
                     [&](const Artista &a, const Artista &b) { return braniPer[a.chiave] > braniPer[b.chiave]; });

    const QJsonValue recenti = statistiche.value(u"recent");
    for (const QJsonValue &e : recenti.toArray()) {
        const QJsonValue id = e.toObject().value(u"id");
        const auto b = l->_perId.constFind(id.toString());
        if (id.isString() && b != l->_perId.cend() && !l->recenti.contains(*b))
            l->recenti.append(*b);
    }
    QHash<QString, qsizetype> artistaPerChiave;
    for (qsizetype i = 0; i < l->artisti.size(); ++i)
        artistaPerChiave.insert(l->artisti[i].chiave, i);
    for (const QJsonValue &e : statistiche.value(u"topArtists").toArray()) {
        const QJsonValue nome = e.toObject().value(u"name");
        const auto a = artistaPerChiave.constFind(nome.toString().toLower());
        if (nome.isString() && a != artistaPerChiave.cend())
            l->artistiTop.append(l->artisti[*a]);
    }
    return l;
}

Libreria::~Libreria()
{
    // Tracks and albums point at each other; tracks still held elsewhere (a
    // queue) keep their album's details, and the cycle goes with the library.
    for (const auto &a : std::as_const(_album))
        a->brani.clear();
}

QList<AlbumRef> Libreria::dischi() const
{
    QList<AlbumRef> r;
    for (const AlbumRef &a : elencoAlbum)
        if (a->brani.size() > 1)
            r.append(a);
    return r;
}

const QList<BranoRef> &Libreria::braniDi(const QString &artista) const
{
    const QString chiave = artista.toLower();
    auto it = _braniDi.constFind(chiave);
    if (it != _braniDi.cend())
        return *it;
    QList<BranoRef> r;
    for (const BranoRef &b : brani)
        if (b->artistiMinuscoli().contains(chiave))
            r.append(b);
    return *_braniDi.insert(chiave, std::move(r));
}

QList<AlbumRef> Libreria::albumDi(const QString &artista) const
{
    const QString chiave = artista.toLower();
    QList<AlbumRef> r;
    for (const AlbumRef &a : elencoAlbum)
        if (a->artistiMinuscoli().contains(chiave))
            r.append(a);
    return r;
}

const QList<AlbumRef> &Libreria::perArrivo() const
{
    if (!_perArrivo) {
        QList<std::pair<qint64, AlbumRef>> arrivi;
        for (const AlbumRef &a : elencoAlbum) {
            qint64 arrivo = 0;
            for (const BranoRef &b : a->brani)
                arrivo = std::max(arrivo, b->aggiunto);
            if (arrivo > 0)
                arrivi.append({arrivo, a});
        }
        std::stable_sort(arrivi.begin(), arrivi.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        _perArrivo.emplace();
        for (const auto &[arrivo, album] : arrivi)
            _perArrivo->append(album);
    }
    return *_perArrivo;
}

const QList<BranoRef> &Libreria::locali() const
{
    if (!_locali) {
        _locali.emplace();
        for (const BranoRef &b : brani)
            if (b->locale())
                _locali->append(b);
    }
    return *_locali;
}
