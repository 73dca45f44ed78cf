#include "radio/indice_radio.h"

#include "radio/famiglie_generi.h"

#include <unordered_map>

namespace {

struct GenereVisto
{
    int numero;
    int famiglia;
};

// The number of `testo`, a new one when it is new.
int numero(QHash<QString, int> &numeri, const QString &testo, int nuovo)
{
    auto n = numeri.constFind(testo);
    if (n == numeri.cend())
        n = numeri.insert(testo, nuovo);
    return *n;
}

// A credit's split list by its characters' place: tracks of one credit share it.
struct Elenco
{
    const QString *dati;
    qsizetype lunghezza;
    bool operator==(const Elenco &) const = default;
};

struct HashElenco
{
    size_t operator()(const Elenco &e) const { return std::hash<const void *>()(e.dati) ^ size_t(e.lunghezza); }
};

} // namespace

int IndiceRadio::annoDi(const QString &anno)
{
    bool ok = false;
    const int n = anno.trimmed().toInt(&ok);
    return ok ? n : senzaAnno;
}

IndiceRadio::IndiceRadio(const Libreria &libreria)
    : _libreria(libreria)
{
    const qsizetype n = libreria.brani.size();
    _voci.reserve(size_t(n));
    _numeroId.reserve(n);
    // Tracks of one credit share its split list, and decoding gives equal
    // genre texts one buffer: both are looked up once per distinct text.
    std::unordered_map<Elenco, std::pair<int, int>, HashElenco> creditoVisto;
    QHash<QString, GenereVisto> genereVisto;
    const QChar *ultimoGenere = nullptr;
    qsizetype ultimaLunghezza = -1;
    GenereVisto ultimo{-1, -1};

    for (qsizetype i = 0; i < n; ++i) {
        const Brano &b = *libreria.brani[i];
        Voce v{};
        v.numeroId = numero(_numeroId, b.id, int(i));

        if (b.genere.constData() != ultimoGenere || b.genere.size() != ultimaLunghezza) {
            auto g = genereVisto.constFind(b.genere);
            if (g == genereVisto.cend()) {
                const QString norma = normalizzato(b.genere);
                const int n = norma.isEmpty() ? -1 : numero(_numeroGenere, norma, int(_numeroGenere.size()));
                g = genereVisto.insert(b.genere, {n, b.genere.isEmpty() ? -1 : indiceFamigliaGenere(b.genere)});
            }
            ultimo = *g;
            ultimoGenere = b.genere.constData();
            ultimaLunghezza = b.genere.size();
        }
        v.genere = ultimo.numero;
        v.famiglia = ultimo.famiglia;
        if (v.famiglia >= 0)
            _perFamiglia[size_t(v.famiglia)].push_back(int(i));

        v.anno = annoDi(b.anno);

        const QStringList &minuscoli = b.artistiMinuscoli();
        auto [credito, nuovo] = creditoVisto.try_emplace(Elenco{minuscoli.constData(), minuscoli.size()});
        if (nuovo) {
            credito->second = {int(_artisti.size()), int(minuscoli.size())};
            for (const QString &a : minuscoli)
                _artisti.push_back(numero(_numeroArtista, a, int(_numeroArtista.size())));
        }
        v.primoArtista = credito->second.first;
        v.artisti = credito->second.second;
        _voci.push_back(v);
    }
}

std::optional<int> IndiceRadio::numeroId(const QString &id) const
{
    const auto i = _numeroId.constFind(id);
    return i == _numeroId.cend() ? std::nullopt : std::optional<int>(*i);
}
