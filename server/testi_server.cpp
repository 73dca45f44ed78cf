/*
 * Finds the lyrics kept beside an audio file, decides whether a requested artist matches a track's
 * credit, and builds the JSON answer for one track. Lookup turns the audio path into two sibling
 * paths and reads each into an optional string, and the answer shows a missing one as JSON null.
 * Artist matching works on normalised text. The functions share no mutable state.
 */
#include "testi_server.h"

#include <QRegularExpression>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Bigger files are not lyrics; they are left out rather than sent.
constexpr std::uintmax_t massimoFile = 1u << 20;

std::optional<std::string> leggi(const fs::path &file)
{
    std::error_code ec;
    // On error file_size returns the largest uintmax_t, so a file that vanishes between the two
    // calls also fails the limit.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > massimoFile || ec)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

QJsonValue testoONull(const std::optional<std::string> &t)
{
    // Bytes that are not UTF-8 become replacement characters.
    return t ? QJsonValue(QString::fromUtf8(t->data(), qsizetype(t->size()))) : QJsonValue(QJsonValue::Null);
}

} // namespace

TestiAccanto testiAccanto(const fs::path &audio)
{
    if (audio.empty())
        return {};
    // replace_extension changes the path in place, hence two copies: "a/b.flac" gives "a/b.lrc"
    // and "a/b.txt".
    fs::path lrc = audio, txt = audio;
    return {leggi(lrc.replace_extension(".lrc")), leggi(txt.replace_extension(".txt"))};
}

namespace confrontoTesti {

QString normale(const std::string &testo)
{
    return QString::fromUtf8(testo.data(), qsizetype(testo.size())).simplified().toCaseFolded();
}

// The artist must already have gone through normale(), since only the credit is normalised here.
// "Elsa & Dario feat. Mia" splits into "elsa", "dario" and "mia".
bool artistaNelCredito(const QString &artista, const std::string &credito)
{
    static const QRegularExpression separatori(
        QStringLiteral(R"(\s*(?:[,&;/()·]|\bfeat(?:uring)?\b\.?|\bft\b\.?|\bvs\b\.?|\bx\b|\bwith\b|\bcon\b)\s*)"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QString tutto = normale(credito);
    // Tested before splitting, so a name that itself holds a separator, like "luna & sole", can
    // still match.
    if (artista == tutto)
        return true;
    const QStringList nomi = tutto.split(separatori, Qt::SkipEmptyParts);
    return nomi.contains(artista);
}

} // namespace confrontoTesti

QJsonObject rispostaTesti(const TracciaServer &t, const TestiAccanto &testi)
{
    const auto testo = [](const std::string &s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); };
    return {{QStringLiteral("trackName"), testo(t.info.titolo)},
            {QStringLiteral("artistName"), testo(t.info.artista)},
            {QStringLiteral("albumName"), testo(t.info.album)},
            {QStringLiteral("duration"), t.info.durata},
            {QStringLiteral("instrumental"), false},
            {QStringLiteral("plainLyrics"), testoONull(testi.plain)},
            {QStringLiteral("syncedLyrics"), testoONull(testi.synced)}};
}
