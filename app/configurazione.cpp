/*
 * Lays three sources over each other, and the last one with an acceptable value wins. A single
 * table ties each field to its JSON key and its environment variable, and the file pass and the
 * environment pass both walk it through the same check. A rejected value leaves the field as the
 * earlier layer set it, so every field ends up usable whatever the input; the caller learns of it
 * only through the optional list of notices.
 */
#include "configurazione.h"

#include "aggiornamenti/firma_installatore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <array>
#include <optional>

namespace {

// The pointer to member lets one loop write whichever field a row names.
struct Voce
{
    QString Configurazione::*campo;
    const char *chiaveFile;
    const char *variabile;
    enum Tipo { base, pagina, chiave };
    Tipo tipo = base; // a base is joined with the API's paths
};

// The size must match the rows: a spare entry would hold null pointers and both loops would still
// visit it.
const std::array<Voce, 7> voci{{
    {&Configurazione::baseMusica, "serverMusica", "ONDALIA_SERVER_MUSICA"},
    {&Configurazione::baseIdentita, "serverIdentita", "ONDALIA_SERVER_IDENTITA"},
    {&Configurazione::baseRilasci, "sitoRilasci", "ONDALIA_SITO_RILASCI"},
    {&Configurazione::baseTesti, "servizioTesti", "ONDALIA_SERVIZIO_TESTI"},
    {&Configurazione::paginaProdotto, "paginaProdotto", "ONDALIA_PAGINA_PRODOTTO", Voce::pagina},
    {&Configurazione::paginaDownload, "paginaDownload", "ONDALIA_PAGINA_DOWNLOAD", Voce::pagina},
    {&Configurazione::chiaveRilasci, "chiaveRilasci", "ONDALIA_CHIAVE_RILASCI", Voce::chiave},
}};

// Base URLs are joined with paths that begin with "/", so they are kept
// without a trailing slash and may hold no query or fragment, which the
// paths would end up inside; only absolute http(s) URLs are accepted.
std::optional<QString> normalizza(const QString &valore, bool base)
{
    QString t = valore.trimmed();
    while (t.endsWith(u'/'))
        t.chop(1);
    // Strict mode refuses malformed text instead of repairing it. Empty text is not a valid URL
    // either, so an empty setting cannot blank an address.
    const QUrl url(t, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != u"http" && url.scheme() != u"https")
        || (base && (url.hasQuery() || url.hasFragment())))
        return std::nullopt;
    return t;
}

// `fonte` is the file path or variable name shown in the notice. The two-argument arg() fills both
// places in one pass, so percent signs inside a URL are not taken for placeholders.
void applica(Configurazione &c, const Voce &voce, const QString &valore, const QString &fonte,
             QStringList *avvisi)
{
    if (voce.tipo == Voce::chiave) {
        if (firmaInstallatore::chiavePubblica(valore))
            c.*voce.campo = valore.trimmed();
        else if (avvisi)
            avvisi->append(QStringLiteral("%1: \"%2\" non è una chiave pubblica Ed25519 in base64, ignorata")
                               .arg(fonte, valore));
    } else if (auto url = normalizza(valore, voce.tipo == Voce::base))
        c.*voce.campo = *url;
    else if (avvisi)
        avvisi->append(QStringLiteral("%1: \"%2\" non è un indirizzo http(s) valido, ignorato")
                           .arg(fonte, valore));
}

} // namespace

Configurazione Configurazione::predefinita()
{
    // The demo server of scripts/demo listens here; the lyrics service is the
    // public one.
    const QString locale = QStringLiteral("http://127.0.0.1:8480");
    // Filled by position, in the order the fields are declared; all are QString, so a swap would
    // still compile. These values skip normalizza, so a base must be written here without a
    // trailing slash.
    return Configurazione{locale,
                          locale,
                          locale,
                          QStringLiteral("https://lrclib.net"),
                          QStringLiteral("https://ondalia.app"),
                          QStringLiteral("https://ondalia.app/download"),
                          QStringLiteral("7SNXMVleyW4IoiEYOfGUh/VjCAxB0QE1xQxo4FscjDc=")};
}

Configurazione Configurazione::carica(const QString &cartellaConfig,
                                      const QProcessEnvironment &ambiente, QStringList *avvisi)
{
    Configurazione c = predefinita();

    QFile file(QDir(cartellaConfig).filePath(QString::fromLatin1(nomeFile)));
    if (file.open(QIODevice::ReadOnly)) {
        QJsonParseError errore{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &errore);
        // False for a parse error and also for well-formed JSON of another kind, such as an array.
        if (!doc.isObject()) {
            if (avvisi)
                avvisi->append(QStringLiteral("%1: non è un oggetto JSON (%2), ignorato")
                                   .arg(file.fileName(), errore.errorString()));
        } else {
            const QJsonObject o = doc.object();
            for (const Voce &voce : voci) {
                const QJsonValue v = o.value(QLatin1String(voce.chiaveFile));
                // An absent key is undefined and passes silently, while null or a number adds a
                // notice.
                if (v.isString())
                    applica(c, voce, v.toString(), file.fileName(), avvisi);
                else if (!v.isUndefined() && avvisi)
                    avvisi->append(QStringLiteral("%1: \"%2\" deve essere un testo, ignorato")
                                       .arg(file.fileName(), QLatin1String(voce.chiaveFile)));
            }
        }
    }

    for (const Voce &voce : voci) {
        const QString nome = QString::fromLatin1(voce.variabile);
        if (ambiente.contains(nome))
            applica(c, voce, ambiente.value(nome), nome, avvisi);
    }
    return c;
}
