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

// 90 copies of one 0.6-second tone: enough for a radio of 51 and two top-ups.
QString novantaToni()
{
    static QTemporaryDir cartella;
    static const bool fatta = [] {
        const QDir d(cartella.path());
        const QString primo = d.filePath(u"Tono 01.flac"_s);
        if (!prova::creaTono(primo, 0.6, 440, -12, u"Tono"_s, u"Toni"_s))
            return false;
        for (int i = 2; i <= 90; ++i)
            if (!QFile::copy(primo, d.filePath(u"Tono %1.flac"_s.arg(i, 2, 10, QChar(u'0')))))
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
        o.musica = novantaToni();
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

TEST(RadioMpv, RabboccaMentreSuonaEIlMotoreSegueLaCoda)
{
    RadioVera r;
    ASSERT_EQ(r.libreria->brani.size(), 90);
    r.radio.avviaRadio(r.libreria->brani.first());
    ASSERT_EQ(r.lettore.coda().size(), 51);
    ASSERT_TRUE(r.allineato());

    // From 46 the tracks play on by themselves; at 48 only 3 are left.
    r.lettore.salta(46);
    ASSERT_TRUE(aspettaFinche([&] { return r.lettore.coda().size() == 76; }, std::chrono::seconds(10)));
    EXPECT_EQ(r.lettore.indice(), 48);
    EXPECT_TRUE(r.allineato()) << "after the first top-up";
    ASSERT_TRUE(aspettaFinche([&] { return r.lettore.indice() >= 52; }, std::chrono::seconds(10)))
        << "the added tracks play on without a gap in the queue";

    r.lettore.salta(71);
    ASSERT_TRUE(aspettaFinche([&] { return r.lettore.coda().size() == 90; }, std::chrono::seconds(10)));
    EXPECT_EQ(r.lettore.indice(), 73);
    EXPECT_TRUE(r.allineato()) << "after the second top-up";
    ASSERT_TRUE(aspettaFinche([&] { return r.lettore.indice() >= 76; }, std::chrono::seconds(10)));
    EXPECT_TRUE(r.allineato());

    const QStringList ids = [&] {
        QStringList x;
        for (const BranoRef &b : r.lettore.coda())
            x << b->id;
        return x;
    }();
    EXPECT_EQ(QSet<QString>(ids.cbegin(), ids.cend()).size(), 90) << "every track once";
    EXPECT_EQ(r.radio.accodati(), ids);
    EXPECT_TRUE(r.radio.accesa());
    EXPECT_FALSE(r.lettore.ultimoErrore()) << r.lettore.ultimoErrore().value_or(QString()).toStdString();
}

} // namespace
