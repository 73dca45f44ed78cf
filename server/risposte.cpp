/*
 * Helpers the HTTP handlers share to read JSON bodies and write answers. The reading functions
 * return none after they have already filled in an error answer, so a caller that gets none just
 * returns. Errors go through one function and so have the same shape, an object with an "error"
 * text.
 */
#include "risposte.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace risposte {

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// Arrays are kept as arrays; anything else goes through toObject(), so a bare string or number is
// sent as {}.
void json(httplib::Response &res, int stato, const QJsonValue &corpo)
{
    res.status = stato;
    const QByteArray testo = corpo.isArray() ? QJsonDocument(corpo.toArray()).toJson(QJsonDocument::Compact)
                                             : QJsonDocument(corpo.toObject()).toJson(QJsonDocument::Compact);
    res.set_content(testo.toStdString(), "application/json");
}

void errore(httplib::Response &res, int stato, const std::string &messaggio)
{
    json(res, stato, QJsonObject{{QStringLiteral("error"), q(messaggio)}});
}

std::optional<QJsonObject> oggetto(const httplib::Request &req, httplib::Response &res)
{
    return oggetto(req.body, res);
}

std::optional<QJsonObject> oggetto(const std::string &corpo, httplib::Response &res)
{
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(corpo), &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject()) {
        errore(res, 400, "Il corpo della richiesta deve essere un oggetto JSON");
        return std::nullopt;
    }
    return doc.object();
}

std::optional<std::string> corpoFinoA(httplib::Response &res, const httplib::ContentReader &lettore, std::size_t massimo)
{
    std::string testo;
    bool troppo = false;
    const bool letto = lettore([&](const char *dati, size_t n) {
        // Once set, `troppo` stays set. With a limit of 10 and 8 bytes stored, a block of 5 is
        // dropped; a later block of 2 would fit, but appending it would leave a hole in the text.
        troppo = troppo || testo.size() + n > massimo;
        if (!troppo)
            testo.append(dati, n);
        // Returning true keeps the reading going; false would stop it midway.
        return true;
    });
    // The library sets 413 by itself when the body passes its own limit, so that case gets the
    // same answer. It must come before the check on `letto`, which would report an incomplete
    // body.
    if (troppo || res.status == 413) {
        errore(res, 413, "Il corpo della richiesta supera " + std::to_string(massimo >> 20) + " MB");
        return std::nullopt;
    }
    if (!letto) {
        errore(res, 400, "Corpo della richiesta incompleto");
        return std::nullopt;
    }
    return testo;
}

std::string html(std::string_view t)
{
    std::string r;
    for (char c : t) {
        // Each character is replaced once and the result is not scanned again, so "<" gives "&lt;"
        // and not "&amp;lt;".
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        case '\'': r += "&#39;"; break;
        default: r += c;
        }
    }
    return r;
}

} // namespace risposte
