#include "pagine/griglie.h"

#include "radio/famiglie_generi.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

struct ArtistiPerNome
{
    QList<Artista> elenco;
};
struct AlbumDelDispositivo
{
    QList<AlbumRef> elenco;
};
struct NonCollocati
{
    int n = 0;
};

} // namespace

const QList<Artista> &artistiPerNome(const Libreria &libreria)
{
    return libreria
        .derivato<ArtistiPerNome>([&] {
            ArtistiPerNome r{libreria.artisti};
            std::stable_sort(r.elenco.begin(), r.elenco.end(),
                             [](const Artista &a, const Artista &b) { return a.nome < b.nome; });
            return r;
        })
        .elenco;
}

const QList<AlbumRef> &albumDelDispositivo(const Libreria &libreria)
{
    return libreria
        .derivato<AlbumDelDispositivo>([&] {
            // elencoAlbum is already by title in lower case.
            AlbumDelDispositivo r;
            for (const AlbumRef &a : libreria.elencoAlbum)
                if (std::any_of(a->brani.begin(), a->brani.end(), [](const BranoRef &b) { return b->locale(); }))
                    r.elenco.append(a);
            return r;
        })
        .elenco;
}

int nonCollocati(const Libreria &libreria)
{
    return libreria
        .derivato<NonCollocati>([&] {
            NonCollocati r;
            for (const BranoRef &b : libreria.brani)
                if (famigliaDi(*b).isEmpty())
                    ++r.n;
            return r;
        })
        .n;
}

QString testoNonCollocati(int n)
{
    if (n == 0)
        return u"Dal genere scritto nei file"_s;
    return QString::number(n) + u" brani senza un genere riconosciuto non compaiono qui"_s;
}

QString testoConteggio(qsizetype n)
{
    return QString::number(n) + (n == 1 ? u" brano"_s : u" brani"_s);
}

QString sottotitoloDispositivo(bool inLettura, const QString &errore, qsizetype brani, const QStringList &cartelle)
{
    if (inLettura)
        return u"Sto leggendo i file…"_s;
    if (!errore.isEmpty())
        return errore;
    const QString elenco = cartelle.join(u", "_s);
    if (brani > 0)
        return testoConteggio(brani) + u" nella cartella "_s + elenco;
    return u"Nessun file audio trovato nella cartella "_s + elenco + u"."_s;
}
