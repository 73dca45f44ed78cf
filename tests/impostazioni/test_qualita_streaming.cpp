// The group "Qualità dello streaming": its rows, the one chosen, and a choice
// that the player follows and that is still there after a restart.
#include "impostazioni/qualita_streaming.h"

#include "attese.h"
#include "stato_di_prova.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;

namespace {

// Flattens each option map into one line, value, name and description, with " ✓" on the chosen
// row, so one list comparison checks content, order and choice together.
QStringList righe(const QualitaStreaming &q)
{
    QStringList r;
    for (const QVariant &v : q.opzioni()) {
        const QVariantMap m = v.toMap();
        // The last three texts go in through a single arg call, so a "%" inside a name or
        // description is not taken for a placeholder.
        r << u"%1 %2 | %3%4"_s.arg(m[u"valore"_s].toInt()).arg(m[u"nome"_s].toString(), m[u"descrizione"_s].toString(),
                                     m[u"scelta"_s].toBool() ? u" ✓"_s : QString());
    }
    return r;
}

TEST(QualitaStreaming, RigheSceltaERilettura)
{
    StatoDiProva a;
    QualitaStreaming q(a.stato);
    EXPECT_EQ(righe(q), (QStringList{u"-1 Originale | FLAC quando c'è, su qualsiasi rete ✓"_s, u"320 Alta | MP3 320 kbps"_s,
                                     u"256 Buona | MP3 256 kbps"_s, u"192 Risparmio | MP3 192 kbps"_s,
                                     u"128 Minima | MP3 128 kbps"_s}));

    QSignalSpy cambiata(&q, &QualitaStreaming::cambiata);
    aspetta(q.scegliQualita(192));
    EXPECT_EQ(a.stato.preferenzeLettore().qualita, 192) << "what the player follows";
    EXPECT_GE(cambiata.size(), 1);
    // Row 3 is 192, counting from 0; row 0 must lose its tick, as one row is chosen at a time.
    EXPECT_TRUE(righe(q)[3].endsWith(u" ✓"_s));
    EXPECT_FALSE(righe(q)[0].endsWith(u" ✓"_s));

    // Another start on the same store.
    StatoDiProva b;
    // The dereference needs a stored value, which the awaited choice of 192 has left in the store
    // of `a`.
    aspetta(b.archivio.scrivi(u"impostazioni"_s, *aspetta(a.archivio.leggi(u"impostazioni"_s))));
    aspetta(b.stato.caricaImpostazioni());
    EXPECT_EQ(b.stato.preferenzeLettore().qualita, 192);

    // No value means "Originale", the row shown as -1. `q` still works on `a`, so `b` is not
    // involved.
    aspetta(q.scegliQualita(std::nullopt));
    EXPECT_EQ(a.stato.preferenzeLettore().qualita, std::nullopt);
    EXPECT_TRUE(righe(q)[0].endsWith(u" ✓"_s));
    EXPECT_EQ(QualitaStreaming::nota(),
              u"Vale per i brani che fai partire da adesso e per i download. \"Originale\" è la qualità piena del file, anche sui dati mobili."_s);
}

} // namespace
