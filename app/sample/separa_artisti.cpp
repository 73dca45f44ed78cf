#include "sample/separa_artisti.h"

#include <QRegularExpression>

namespace {

constexpr auto opzioni = QRegularExpression::CaseInsensitiveOption
                         | QRegularExpression::UseUnicodePropertiesOption;

// "(feat. X)", "(con X)": the note goes, the main artist stays. The word must
// end where the note's keyword ends, so "(Contessa)" is not a note.
const QRegularExpression &notaTraParentesi()
{
    static const QRegularExpression re(QStringLiteral(R"(\((?:featuring|feat|ft|con|with)\b\.?[^)]*\))"),
                                       opzioni);
    return re;
}

// Separators, longer words before their prefixes and each word ending at a
// word end: "featuring" is not "feat" + "uring", "Feather" is a name.
const QRegularExpression &separatore()
{
    static const QRegularExpression re(
        QStringLiteral(R"(\s*(?:,|&|;|·|\bfeaturing\b|\bfeat\b\.?|\bft\b\.?|\bvs\.?(?=\s)|\swith\s|\sx\s)\s*)"),
        opzioni);
    return re;
}

} // namespace

QStringList separaArtisti(const QString &credito)
{
    QString testo = credito;
    testo.replace(notaTraParentesi(), QStringLiteral(" "));
    QStringList artisti;
    for (const QString &pezzo : testo.split(separatore())) {
        const QString a = pezzo.trimmed();
        if (!a.isEmpty())
            artisti.append(a);
    }
    return artisti;
}
