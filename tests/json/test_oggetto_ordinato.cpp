/*
 * Checks that OggettoOrdinato writes strings byte for byte as Qt's compact JSON does, and that a
 * lone surrogate becomes a question mark in keys and values alike.
 */
#include "json/oggetto_ordinato.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(OggettoOrdinato, TestiComeLiScriveQt)
{
    for (const QString &testo : {u""_s, u"a\"b\\c/d"_s, u"\n\t\r\b\f"_s, u"\u0001\u001f\u007f"_s, u"è日本😀"_s}) {
        const QByteArray qt = QJsonDocument(QJsonArray{testo}).toJson(QJsonDocument::Compact);
        // The one-element array prints as ["x"]; mid drops the two brackets and keeps the quotes.
        EXPECT_EQ(OggettoOrdinato::stringa(testo), qt.mid(1, qt.size() - 2)) << qt.toStdString();
    }
}

TEST(OggettoOrdinato, SurrogatoSoloDiventaPuntoInterrogativo)
{
    const QString testo = u"a"_s + QChar(0xd800) + u"b"_s + QChar(0xdc00);
    EXPECT_EQ(OggettoOrdinato::stringa(testo), "\"a?b?\"");
    EXPECT_EQ(OggettoOrdinato().aggiungi(testo, 1).aggiungi(u"k", testo).testo(), "{\"a?b?\":1,\"k\":\"a?b?\"}");
}

} // namespace
