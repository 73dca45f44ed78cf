#include "consegna.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace consegna {

QByteArray codifica(const QStringList &argomenti)
{
    QJsonObject messaggio;
    messaggio.insert(u"argomenti"_s, QJsonArray::fromStringList(argomenti));
    // Compact output has no line breaks and JSON escapes those inside strings, so the only raw
    // newline is the one that ends the message.
    return QJsonDocument(messaggio).toJson(QJsonDocument::Compact) + '\n';
}

QStringList percorsiAssoluti(const QStringList &argomenti, const QString &cartella)
{
    QStringList r;
    for (const QString &a : argomenti) {
        const QFileInfo relativo(QDir(cartella), a);
        const bool daRendere = !a.isEmpty() && !a.startsWith(u'-') && QDir::isRelativePath(a) && relativo.exists();
        r.append(daRendere ? QDir::cleanPath(relativo.absoluteFilePath()) : a);
    }
    return r;
}

std::optional<QStringList> decodifica(QByteArrayView riga)
{
    // Qt's reader drops a U+FEFF that starts a string (a file name may
    // begin with one) unless it is escaped. Outside strings it is no JSON,
    // except first in the line, where it stays as it is.
    QByteArray json = riga.toByteArray();
    constexpr QByteArrayView segno("\xEF\xBB\xBF");
    for (qsizetype i = json.startsWith(segno) ? segno.size() : 0; (i = json.indexOf(segno, i)) >= 0; i += 6)
        json.replace(i, segno.size(), "\\ufeff");
    QJsonParseError errore;
    const QJsonDocument documento = QJsonDocument::fromJson(json, &errore);
    if (errore.error != QJsonParseError::NoError || !documento.isObject())
        return std::nullopt;
    const QJsonValue elenco = documento.object().value(u"argomenti"_s);
    if (!elenco.isArray())
        return std::nullopt;
    QStringList argomenti;
    for (const QJsonValue &a : elenco.toArray()) {
        if (!a.isString())
            return std::nullopt;
        argomenti.append(a.toString());
    }
    return argomenti;
}

} // namespace consegna
