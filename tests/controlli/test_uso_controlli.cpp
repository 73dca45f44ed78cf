// How the views use the shared controls, read from the QML sources.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// The toolkit's tooltip is a white box: every view shows ours, which alone
// is built on it.
TEST(UsoControlli, OgniSuggerimentoELoStesso)
{
    const QString qml = QStringLiteral(ONDALIA_SORGENTI "/app/qml");
    const QString nostro = qml + u"/controlli/Suggerimento.qml"_s;
    static const QRegularExpression delToolkit(u"\\bToolTip\\s*[.{]"_s);
    QStringList altrui;
    int file = 0;
    for (QDirIterator it(qml, {u"*.qml"_s}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString percorso = it.next();
        ++file;
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
        if (percorso != nostro && QString::fromUtf8(f.readAll()).contains(delToolkit))
            altrui << percorso.mid(qml.size() + 1);
    }
    EXPECT_GT(file, 50);
    EXPECT_TRUE(QFile::exists(nostro));
    EXPECT_TRUE(altrui.isEmpty()) << altrui.join(u", "_s).toStdString();
}
