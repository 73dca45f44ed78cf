/*
 * Checks a log of timestamped lines: how it masks secrets, flattens and counts messages, caps its
 * length, joins what an earlier file holds and copes without a usable folder. A Registro is built
 * with a function that returns its folder, or nullopt for none, plus an optional delay before the
 * file is written. The tests write messages, read them back through righe and strip the changing
 * time with senzaOrario before comparing.
 */
#include "registro/registro.h"

#include "attese.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList righe(Registro &r)
{
    return r.testo().split(u'\n', Qt::SkipEmptyParts);
}

// The time stamp has one space between date and time and two after it, so the first double space
// marks where the message begins; later double spaces, as before (x3), stay.
QString senzaOrario(const QString &riga)
{
    return riga.mid(riga.indexOf(u"  "_s) + 2);
}

TEST(Registro, SegretiMascherati)
{
    // A value ends at &, #, a space or a quote, and the key keeps its letter case. An empty value
    // is masked too, tt is not taken for t, and t=1 after a plain space stays.
    const std::pair<QString, QString> casi[] = {
        {u"GET http://s/api/library/stream/1?t=abc123&x=1"_s, u"GET http://s/api/library/stream/1?t=***&x=1"_s},
        {u"url http://s/x?a=1&access_token=eyZZ.yy#frag"_s, u"url http://s/x?a=1&access_token=***#frag"_s},
        {u"u=http://s/x;TOKEN=segreto rest"_s, u"u=http://s/x;TOKEN=*** rest"_s},
        {u"?tt=1&t="_s, u"?tt=1&t=***"_s},
        {u"\"Authorization: Bearer abc.DEF-123_~+/==\""_s, u"\"Authorization: Bearer ***\""_s},
        {u"authorization: bearer   xyz"_s, u"authorization: bearer   ***"_s},
        {u"jwt eyJhbGciOi.eyJzdWIiOjF9.sig-_ fine"_s, u"jwt *** fine"_s},
        {u"nessun segreto: t=1 token qui"_s, u"nessun segreto: t=1 token qui"_s},
    };
    for (const auto &[dentro, fuori] : casi)
        EXPECT_EQ(Registro::pulisciSegreti(dentro), fuori) << dentro.toStdString();
}

TEST(Registro, RigheRipetuteELimite)
{
    QTemporaryDir dir;
    Registro r([&]() -> std::optional<QString> { return dir.path(); });
    EXPECT_EQ(r.testo(), u"");
    // Line breaks inside a message become " | ", with the empty line dropped and the outer spaces
    // trimmed, so one message stays one line.
    r.scrivi(u"  riga\r\ndue\n\ntre  "_s);
    r.scrivi(u"uguale"_s);
    r.scrivi(u"uguale"_s);
    r.scrivi(u"uguale"_s);
    r.scrivi(u"   \t "_s);
    r.scrivi(u"altra"_s);
    // Repeats are counted only while they follow each other: after "altra" the same text starts a
    // new line.
    r.scrivi(u"uguale"_s);
    QStringList testi;
    for (const QString &riga : righe(r))
        testi << senzaOrario(riga);
    EXPECT_EQ(testi, (QStringList{u"riga | due | tre"_s, u"uguale  (x3)"_s, u"altra"_s, u"uguale"_s}));
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}  riga"_s).match(righe(r).first()).hasMatch());

    for (int i = 0; i < 600; ++i)
        r.scrivi(u"messaggio %1"_s.arg(i));
    // 4 lines were there and 600 follow, so 104 of 604 fall out: the 4 old ones and messages 0 to
    // 99.
    const QStringList tutte = righe(r);
    EXPECT_EQ(tutte.size(), 500);
    EXPECT_EQ(senzaOrario(tutte.first()), u"messaggio 100");
    EXPECT_EQ(senzaOrario(tutte.last()), u"messaggio 599");
}

TEST(Registro, RipetizioniNonFormattanoIlTesto)
{
    // Texts with percent signs: adding the count by running them through arg would replace their
    // own markers.
    for (const QString &testo : {u"GET /api/library/stream/ab%2Fc"_s, u"%1 e %2"_s, u"100%% pieno %3"_s, u"%"_s}) {
        Registro r([]() -> std::optional<QString> { return std::nullopt; });
        r.scrivi(testo);
        r.scrivi(testo);
        r.scrivi(testo);
        EXPECT_EQ(senzaOrario(r.testo()).toStdString(), (testo + u"  (x3)"_s).toStdString());
    }
}

TEST(Registro, UnisceIlFileVecchioEScriveDopoIlRitardo)
{
    QTemporaryDir dir;
    QFile vecchio(dir.filePath(QString::fromLatin1(Registro::nomeFile)));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    // After numbers 0, 100 and so on up to 700 comes a line of spaces, which must not use up a
    // place among the 500.
    for (int i = 0; i < 800; ++i)
        vecchio.write(QByteArray("2024-01-01 00:00:00.000  vecchia ") + QByteArray::number(i) + "\n" + (i % 100 ? "" : "   \n"));
    vecchio.close();

    Registro r([&]() -> std::optional<QString> { return dir.path(); }, std::chrono::milliseconds(50));
    r.scrivi(u"nuova"_s);
    QStringList tutte = righe(r);
    // The new line takes one place, leaving 499 for the old ones: 800 - 499 = 301 is the first
    // kept.
    EXPECT_EQ(tutte.size(), 500);
    EXPECT_EQ(senzaOrario(tutte.first()), u"vecchia 301");
    EXPECT_EQ(senzaOrario(tutte.last()), u"nuova");

    const auto contenuto = [&] {
        QFile f(vecchio.fileName());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    ASSERT_TRUE(prova::aspettaFinche([&] { return contenuto().endsWith("nuova\n"); }, std::chrono::seconds(5)));
    EXPECT_EQ(contenuto().count('\n'), 500);
    EXPECT_FALSE(contenuto().contains("   \n"));
}

TEST(Registro, SenzaCartellaRestaInMemoria)
{
    Registro r([]() -> std::optional<QString> { return std::nullopt; });
    r.scrivi(u"solo in memoria"_s);
    r.salva();
    EXPECT_EQ(senzaOrario(r.testo()), u"solo in memoria");

    QTemporaryDir dir;
    const QString bloccata = dir.filePath(u"file-non-cartella"_s);
    // Creates an ordinary file at that path, so the folder given to the log exists but cannot hold
    // a file.
    QFile(bloccata).open(QIODevice::WriteOnly);
    Registro errato([&]() -> std::optional<QString> { return bloccata; });
    errato.scrivi(u"nessun errore"_s);
    EXPECT_NO_THROW(errato.salva());
}

TEST(Registro, Orario)
{
    const QDateTime quando(QDate(2024, 3, 7), QTime(21, 4, 5, 93), Qt::LocalTime);
    EXPECT_EQ(Registro::orario(quando), u"2024-03-07 21:04:05.093");
}

} // namespace
