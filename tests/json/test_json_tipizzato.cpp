// Typed JSON documents: what is written reads back the same.
#include "json/json_tipizzato.h"
#include "json/oggetto_ordinato.h"
#include "json/valori_json.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Qt's UTF-8 and JSON readers drop a U+FEFF that starts a text.
TEST(JsonTipizzato, UnFeffInizialeSopravviveAOgniGiro)
{
    const QString feff(QChar(0xFEFF));
    const QVariantMap documento{{feff, qlonglong(1)},
                                {u""_s, qlonglong(2)},
                                {u"k"_s, QVariantList{feff + feff, feff, feff + u"x"_s + feff, u""_s}}};
    QVariant letto = documento;
    for (int giro = 0; giro < 3; ++giro) {
        letto = jsonTipizzato::analizza(jsonTipizzato::testo(letto));
        EXPECT_TRUE(jsonTipizzato::uguali(letto, documento)) << giro << " " << jsonTipizzato::testo(letto).toStdString();
    }
    EXPECT_EQ(jsonTipizzato::testo(feff + feff), R"("\ufeff\ufeff")");

    // Written unescaped by another program, too.
    const QByteArray crudo = "{\"\xEF\xBB\xBF\":1,\"\":2,\"k\":[\"\xEF\xBB\xBF\xEF\xBB\xBF\"]}";
    const QVariantMap m = jsonTipizzato::analizza(crudo).toMap();
    EXPECT_EQ(m.size(), 3) << "the key made of U+FEFF is not \"\"";
    EXPECT_EQ(m.value(u"k"_s).toList().value(0).toString(), feff + feff);

    // Qt's own JSON reader, through ours.
    const QJsonObject qt = valoriJson::documento("\xEF\xBB\xBF" + crudo).object();
    EXPECT_EQ(qt.size(), 3);
    EXPECT_EQ(qt.value(u"k"_s).toArray().at(0).toString(), feff + feff);
    EXPECT_EQ(qt.value(feff).toInteger(), 1);
    EXPECT_EQ(valoriJson::documento(OggettoOrdinato().aggiungi(u"a", feff).testo()).object().value(u"a"_s).toString(),
              feff);
}

} // namespace
