// The account's device list: one record of the wrong shape never hides the others.
#include "sample/dispositivo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A Qt message handler is a plain function and cannot capture, so the test passes it the
// destination list through this pointer. It must be set before the handler is installed.
QStringList *messaggiCatturati = nullptr;

void cattura(QtMsgType tipo, const QMessageLogContext &contesto, const QString &testo)
{
    if (tipo == QtDebugMsg && qstrcmp(contesto.category, "ondalia.dispositivi") == 0)
        messaggiCatturati->append(testo);
}

// Two records survive, "a" and "e". Four are skipped with a message each: "b" for its name, "d"
// for its platform, one without an id and one with an empty id. The text "c" and the null are
// dropped silently.
TEST(Dispositivo, UnRecordSbagliatoVieneSaltato)
{
    const QJsonArray elenco = QJsonDocument::fromJson(R"([{"id":"a","name":"Salotto"},{"id":"b","name":5},"c",
        {"id":"d","platform":["linux"]},null,{"id":"e","online":true},{"name":"Senza id"},{"id":""}])").array();
    QStringList messaggi;
    messaggiCatturati = &messaggi;
    QLoggingCategory::setFilterRules(u"ondalia.dispositivi.debug=true"_s);
    const QtMessageHandler prima = qInstallMessageHandler(cattura);
    const QList<Dispositivo> dispositivi = Dispositivo::elencoDaJson(elenco);
    // Restored before the checks, because messaggi is local and must not be written to after the
    // test ends.
    qInstallMessageHandler(prima);
    QLoggingCategory::setFilterRules(QString());

    QStringList id;
    for (const Dispositivo &d : dispositivi)
        id << d.id;
    EXPECT_EQ(id, (QStringList{u"a"_s, u"e"_s}));
    EXPECT_TRUE(dispositivi.last().connesso);
    ASSERT_EQ(messaggi.size(), 4) << "one line per record skipped; other elements are not records";
    EXPECT_TRUE(messaggi[0].contains(u"name"));
    EXPECT_TRUE(messaggi[1].contains(u"platform"));
    EXPECT_TRUE(messaggi[2].contains(u"id") && messaggi[3].contains(u"id")) << "a device without id cannot be named";
}

} // namespace
