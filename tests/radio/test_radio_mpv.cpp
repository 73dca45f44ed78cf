// The radio on the real player: libmpv with the null output streaming short
// tones from ondalia-server. As tracks play, the radio tops the queue up
// through queue edits, and the engine's playlist stays the queue.
#include "player/lettore.h"
#include "player/motore_mpv.h"
#include "radio/radio.h"

#include "attese.h"
#include "libreria_di_prova.h"
#include "server_di_prova.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;

namespace {

// A 30-second tone to start from and 59 copies of a 0.6-second one: a radio
// of 30 and two top-ups.
QString sessantaToni()
{
    static QTemporaryDir cartella;
    static const bool fatta = [] {
        const QDir d(cartella.path());
        const QString breve = d.filePath(u"Tono 02.flac"_s);
        if (!prova::creaTono(d.filePath(u"Tono 01.flac"_s), 30, 330, -12, u"Lungo"_s, u"Toni"_s)
            || !prova::creaTono(breve, 0.6, 440, -12, u"Tono"_s, u"Toni"_s))
            return false;
        for (int i = 3; i <= 60; ++i)
            if (!QFile::copy(breve, d.filePath(u"Tono %1.flac"_s.arg(i, 2, 10, QChar(u'0')))))
                return false;
        return true;
    }();
    if (!fatta)
        qFatal("ffmpeg non ha creato i toni");
    return cartella.path();
}

struct RadioVera
{
    prova::ServerDiProva server{[] {
        prova::ServerDiProva::Opzioni o;
        o.musica = sessantaToni();
        return o;
    }()};
    std::shared_ptr<const Api> api = std::make_shared<Api>(server.token(), server.url());
    std::shared_ptr<const Libreria> libreria = Libreria::daServer(aspetta(api->brani()), {}, {});
    Lettore lettore{[] { return std::make_unique<MotoreMpv>(QList<std::pair<QString, QString>>{{u"ao"_s, u"null"_s}}); },
                    [] {
                        TempiLettore t;
                        t.attesaRiposo = std::chrono::milliseconds(50);
                        return t;
                    }()};
    Radio radio{lettore, [this] { return libreria; }};

    RadioVera()
    {
        lettore.alCambioBrano = [this](const QList<BranoRef> &daQui) { radio.radioSuBrano(daQui.first()); };
        aspetta(lettore.collega(api));
    }
    QStringList indirizzi() const
    {
        QStringList r;
        for (const BranoRef &b : lettore.coda())
            r << api->flusso(b->id);
        return r;
    }
    bool allineato()
    {
        return aspettaFinche([&] { return lettore.playlistMpv() == indirizzi(); }, std::chrono::seconds(5));
    }
};

// Started as the remote shuffle starts it: from the one track playing.
TEST(RadioMpv, RabboccaMentreSuonaEIlMotoreSegueLaCoda)
{
    RadioVera r;
    ASSERT_EQ(r.libreria->brani.size(), 60);
    const auto trovato = std::find_if(r.libreria->brani.cbegin(), r.libreria->brani.cend(),
                                      [](const BranoRef &b) { return b->titolo == u"Lungo"; });
    ASSERT_NE(trovato, r.libreria->brani.cend());
    const BranoRef lungo = *trovato;
    r.lettore.riproduci({lungo});
    ASSERT_TRUE(aspettaFinche([&] { return r.lettore.staSuonando(); }));
    aspetta(r.radio.casualeORadio());
    ASSERT_EQ(r.lettore.coda().size(), 31);
    ASSERT_TRUE(r.allineato());

    // From 26 the tracks play on by themselves; at 28 only 3 are left.
    r.lettore.salta(26);
    ASSERT_TRUE(aspettaFinche([&] { return r.lettore.coda().size() == 56; }, std::chrono::seconds(10)));
    EXPECT_EQ(r.lettore.indice(), 28);
    EXPECT_TRUE(r.allineato()) << "after the first top-up";
    ASSERT_TRUE(aspettaFinche([&] { return r.lettore.indice() >= 32; }, std::chrono::seconds(10)))
        << "the added tracks play on";

    r.lettore.salta(51);
    ASSERT_TRUE(aspettaFinche([&] { return r.lettore.coda().size() == 60; }, std::chrono::seconds(10)));
    EXPECT_EQ(r.lettore.indice(), 53);
    EXPECT_TRUE(r.allineato()) << "after the second top-up";
    ASSERT_TRUE(aspettaFinche([&] { return r.lettore.indice() >= 56; }, std::chrono::seconds(10)));
    EXPECT_TRUE(r.allineato());

    QStringList ids;
    for (const BranoRef &b : r.lettore.coda())
        ids << b->id;
    EXPECT_EQ(QSet<QString>(ids.cbegin(), ids.cend()).size(), 60) << "every track once";
    EXPECT_EQ(r.radio.accodati(), ids);
    EXPECT_TRUE(r.radio.accesa());
}

} // namespace
