// The search query (first line) over a library (the rest: a track list,
// else a small fixed one): a search never returns more than its limits,
// and every track it returns is in the library and matches every token.
#include "comune.h"
#include "conferma.h"

#include "ricerca/ricerca.h"
#include "sample/errore_decodifica.h"
#include "sample/libreria.h"

#include <QJsonObject>
#include <QSet>

namespace {

std::shared_ptr<const Libreria> fissa()
{
    static const std::shared_ptr<const Libreria> libreria = [] {
        QList<BranoRef> brani;
        const char *righe[][3] = {{"Onda", "Mare & Vento", "Città"}, {"Sera", "İstanbul Trio", "Notte"},
                                  {"Riva", "Mare", "Città"},         {"Ça va", "Élodie feat. Mare", "Été"},
                                  {"a-b_c", "x.y", "(z)"}};
        int n = 0;
        for (const auto &r : righe) {
            auto b = std::make_shared<Brano>();
            b->id = QStringLiteral("t%1").arg(++n);
            b->titolo = QString::fromUtf8(r[0]);
            b->artista = QString::fromUtf8(r[1]);
            b->nomeAlbum = QString::fromUtf8(r[2]);
            brani.append(b);
        }
        return Libreria::daServer(brani, {}, {});
    }();
    return libreria;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    const QByteArray tutto = ingresso(dati, dimensione);
    const qsizetype a = tutto.indexOf('\n');
    const QString query = QString::fromUtf8(a < 0 ? tutto : tutto.left(a));
    std::shared_ptr<const Libreria> libreria = fissa();
    if (a >= 0) {
        try {
            libreria = Libreria::daServer(braniJson::elencoDaJson(tutto.mid(a + 1)), {}, {});
        } catch (const ErroreDecodifica &) {
        }
    }
    const QSet<QString> preferiti{QStringLiteral("t1")};
    const QList<BranoRef> brani = ricerca::cercaBrani(*libreria, query, preferiti);
    CONFERMA(brani.size() <= ricerca::massimoBrani);
    const QStringList gettoni = ricerca::gettoni(query);
    for (const QString &g : gettoni)
        CONFERMA(!g.isEmpty());
    for (const BranoRef &b : brani) {
        CONFERMA(libreria->perId().contains(b->id));
        CONFERMA(ricerca::punteggio(*b, gettoni, preferiti.contains(b->id)) > 0);
    }
    CONFERMA(ricerca::cercaArtisti(*libreria, gettoni).size() <= ricerca::massimoArtisti);
    CONFERMA(ricerca::cercaAlbum(*libreria, gettoni).size() <= ricerca::massimoAlbum);
    return 0;
}
