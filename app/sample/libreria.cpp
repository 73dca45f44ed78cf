#include "sample/libreria.h"

#include "sample/ordine_album.h"
#include "sample/separa_artisti.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// Credits repeat across a library (every track of an album, often): each
// distinct text is split, lower-cased and matched to its artists once.
struct Credito
{
    QString primo; // the first separate artist; "" when the split yields none
    QStringList minuscoli;
    QList<qsizetype> artisti; // places in Raccolta::artisti, one per separate artist
};

struct ArtistaVisto
{
    QString chiave;
    QString nome; // first spelling met
    QString copertina;
    int brani = 0;
};

struct ChiaveAlbum
{
    bool locale = false;
    QString nome;    // trimmed, lower case
    QString artista; // lower case
    bool operator==(const ChiaveAlbum &) const = default;
};

// Decoding shares one buffer among equal texts, so equal ones are most often
// the very same characters.
bool uguali(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

size_t qHash(const ChiaveAlbum &c, size_t seme)
{
    return qHashMulti(seme, c.locale, c.nome, c.artista);
}

// The album artist when given, else the credit's first artist, else the
// whole credit.
QString artistaDellAlbum(const Brano &b, const Credito &c)
{
    if (!b.artistaAlbum.isEmpty())
        return b.artistaAlbum;
    return c.primo.isEmpty() ? b.artista : c.primo;
}

// A text by its buffer. Decoding gives equal texts one shared buffer, so
// credits are found without reading their characters; equal texts in two
// buffers just get two equal entries.
struct Buffer
{
    const QChar *dati;
    qsizetype lunghezza;
    bool operator==(const Buffer &) const = default;
};

struct HashBuffer
{
    size_t operator()(const Buffer &b) const { return std::hash<const void *>()(b.dati) ^ size_t(b.lunghezza); }
};

// The one pass over the tracks: album groups in order of first appearance
// and the artists with their track counts and covers.
class Raccolta
{
public:
    explicit Raccolta(qsizetype brani) { _credito.reserve(size_t(brani / 8 + 1)); }

    QList<qsizetype> braniPerGruppo; // in order of first appearance
    QList<ArtistaVisto> artisti; // in order of first appearance

    const Credito &credito(const QString &testo)
    {
        const Buffer chiave{testo.constData(), testo.size()};
        if (_ultimoCredito && _ultimoCredito->first == chiave)
            return _ultimoCredito->second;
        auto [voce, nuovo] = _credito.try_emplace(chiave);
        Credito &c = voce->second;
        if (nuovo) {
            const QStringList separati = separaArtisti(testo);
            c.primo = separati.value(0);
            c.minuscoli.reserve(separati.size());
            for (const QString &nome : separati) {
                c.minuscoli.append(nome.toLower());
                auto a = _artistaDi.constFind(c.minuscoli.last());
                if (a == _artistaDi.cend()) {
                    a = _artistaDi.insert(c.minuscoli.last(), artisti.size());
                    artisti.append(ArtistaVisto{c.minuscoli.last(), nome, {}, 0});
                }
                c.artisti.append(*a);
            }
        }
        _ultimoCredito = &*voce;
        return c;
    }

    // Tracks come album by album as a rule: the previous track's group is
    // tried before any key is built.
    qsizetype gruppo(const Brano &b, const Credito &c)
    {
        if (_precedente && uguali(b.nomeAlbum, _precedente->nomeAlbum)
            && uguali(b.artistaAlbum, _precedente->artistaAlbum) && uguali(b.artista, _precedente->artista)
            && b.locale() == _precedente->locale()) {
            ++braniPerGruppo[_gruppoPrecedente];
            return _gruppoPrecedente;
        }
        const QString nome = b.nomeAlbum.trimmed();
        qsizetype &g = nome.isEmpty() ? _singolo[b.id]
                                      : _album[ChiaveAlbum{b.locale(), minuscolo(nome),
                                                           minuscolo(artistaDellAlbum(b, c))}];
        if (g == 0) {
            braniPerGruppo.append(0);
            g = braniPerGruppo.size(); // places count from 1 here, so 0 means new
        }
        ++braniPerGruppo[g - 1];
        _precedente = nome.isEmpty() ? nullptr : &b; // a single never takes the next track
        _gruppoPrecedente = g - 1;
        return g - 1;
    }

private:
    QString minuscolo(const QString &testo)
    {
        auto m = _minuscolo.constFind(testo);
        if (m == _minuscolo.cend())
            m = _minuscolo.insert(testo, testo.toLower());
        return *m;
    }

    // Node-based, so entries stay put; keys point into the tracks' texts,
    // which outlive this.
    std::unordered_map<Buffer, Credito, HashBuffer> _credito;
    const std::pair<const Buffer, Credito> *_ultimoCredito = nullptr;
    QHash<QString, qsizetype> _artistaDi;
    QHash<QString, QString> _minuscolo;
    QHash<ChiaveAlbum, qsizetype> _album;
    QHash<QString, qsizetype> _singolo; // blank album names: one album per id
    const Brano *_precedente = nullptr;
    qsizetype _gruppoPrecedente = 0;
};

std::shared_ptr<Album> componiAlbum(QList<BranoRef> brani, Raccolta &raccolta)
{
    ordinaNellAlbum(brani);
    auto album = std::make_shared<Album>();
    for (qsizetype i = 0; i < brani.size(); ++i)
        brani[i]->posizione = brani[i]->traccia >= 1 ? brani[i]->traccia : int(i + 1);
    const Brano &primo = *brani.first();
    const QString nome = primo.nomeAlbum.trimmed();
    album->titolo = nome.isEmpty() ? primo.titolo : nome;
    album->artista = artistaDellAlbum(primo, raccolta.credito(primo.artista));
    for (const BranoRef &b : std::as_const(brani)) {
        if (!b->anno.isEmpty() && b->anno > album->anno)
            album->anno = b->anno;
        if (album->copertina.isEmpty() && b->copertina)
            album->copertina = *b->copertina;
    }
    Album::unisci(album, std::move(brani));
    return album;
}

} // namespace

std::shared_ptr<const Libreria> Libreria::daServer(const QList<BranoRef> &braniServer, const QJsonObject &statistiche,
                                                   const QList<BranoRef> &braniLocali)
{
    std::shared_ptr<Libreria> l(new Libreria());
    const qsizetype n = braniServer.size() + braniLocali.size();
    Raccolta raccolta(n);
    std::vector<BranoRef> propri; // the tracks this library owns, in input order
    std::vector<Brano *> grezzi;  // the same, still there once moved into their albums
    std::vector<qsizetype> gruppoDi;
    propri.reserve(size_t(n));
    grezzi.reserve(size_t(n));
    gruppoDi.reserve(size_t(n));
    for (const QList<BranoRef> *elenco : {&braniServer, &braniLocali}) {
        for (BranoRef b : *elenco) {
            if (b->inUnAlbum())
                b = std::make_shared<Brano>(*b);
            const Credito &credito = raccolta.credito(b->artista);
            b->impostaArtistiMinuscoli(credito.minuscoli);
            for (const qsizetype a : credito.artisti) {
                ArtistaVisto &visto = raccolta.artisti[a];
                ++visto.brani;
                if (visto.copertina.isEmpty() && b->copertina)
                    visto.copertina = *b->copertina;
            }
            gruppoDi.push_back(raccolta.gruppo(*b, credito));
            grezzi.push_back(b.get());
            propri.push_back(std::move(b));
        }
    }

    QList<QList<BranoRef>> gruppi(raccolta.braniPerGruppo.size());
    for (qsizetype g = 0; g < gruppi.size(); ++g)
        gruppi[g].reserve(raccolta.braniPerGruppo[g]);
    for (size_t i = 0; i < propri.size(); ++i)
        gruppi[gruppoDi[i]].append(std::move(propri[i]));
    QList<std::shared_ptr<Album>> album;
    album.reserve(gruppi.size());
    for (QList<BranoRef> &gruppo : gruppi)
        album.append(componiAlbum(std::move(gruppo), raccolta));

    // What the library hands out shares its album's ownership.
    l->brani.reserve(n);
    l->_perId.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const BranoRef b(album[gruppoDi[size_t(i)]], grezzi[size_t(i)]);
        l->_perId.insert(b->id, b);
        l->brani.append(b);
    }

    l->elencoAlbum.reserve(album.size());
    for (const auto &a : std::as_const(album))
        l->elencoAlbum.append(a);
    std::stable_sort(l->elencoAlbum.begin(), l->elencoAlbum.end(),
                     [](const AlbumRef &a, const AlbumRef &b) { return primaInMinuscolo(a->titolo, b->titolo); });

    // Artists without any cover are left out; equal counts keep their order.
    QList<const ArtistaVisto *> conCopertina;
    for (const ArtistaVisto &visto : std::as_const(raccolta.artisti))
        if (!visto.copertina.isEmpty())
            conCopertina.append(&visto);
    std::stable_sort(conCopertina.begin(), conCopertina.end(),
                     [](const ArtistaVisto *a, const ArtistaVisto *b) { return a->brani > b->brani; });
    QHash<QString, qsizetype> artistaPerChiave;
    l->artisti.reserve(conCopertina.size());
    for (const ArtistaVisto *visto : std::as_const(conCopertina)) {
        artistaPerChiave.insert(visto->chiave, l->artisti.size());
        l->artisti.append(Artista{visto->chiave, visto->nome, visto->copertina});
    }

    const QJsonValue recenti = statistiche.value(u"recent");
    for (const QJsonValue &e : recenti.toArray()) {
        const QJsonValue id = e.toObject().value(u"id");
        const auto b = l->_perId.constFind(id.toString());
        if (id.isString() && b != l->_perId.cend() && !l->recenti.contains(*b))
            l->recenti.append(*b);
    }
    for (const QJsonValue &e : statistiche.value(u"topArtists").toArray()) {
        const QJsonValue nome = e.toObject().value(u"name");
        const auto a = artistaPerChiave.constFind(nome.toString().toLower());
        if (nome.isString() && a != artistaPerChiave.cend())
            l->artistiTop.append(l->artisti[*a]);
    }
    return l;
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
    auto [voce, nuova] = _braniDi.try_emplace(artista.toLower());
    if (nuova)
        for (const BranoRef &b : brani)
            if (b->artistiMinuscoli().contains(voce->first))
                voce->second.append(b);
    return voce->second;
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
