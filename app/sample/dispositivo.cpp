/*
 * Decodes devices from JSON, one object at a time or as a list. The list decoder runs daJson on
 * each object and leaves out elements that are not objects or fail to decode, so one bad entry
 * does not lose the others.
 */
#include "sample/dispositivo.h"

#include "json/valori_json.h"
#include "sample/errore_decodifica.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(logDispositivi, "ondalia.dispositivi")

Dispositivo Dispositivo::daJson(const QJsonObject &o)
{
    Dispositivo d;
    d.id = valoriJson::testoDi(o.value(u"id"));
    if (auto nome = valoriJson::testo(o, u"name"))
        d.nome = *nome;
    d.piattaforma = valoriJson::testo(o, u"platform").value_or(QString());
    // Only a real JSON true counts: "true" as text is not online.
    d.connesso = o.value(u"online") == QJsonValue(true);
    d.uscita = o.value(u"isOutput") == QJsonValue(true);
    const QJsonValue stato = o.value(u"state");
    // Any other kind of value leaves statoRemoto as it was constructed.
    if (stato.isObject())
        d.statoRemoto = stato.toObject().toVariantMap();
    return d;
}

QList<Dispositivo> Dispositivo::elencoDaJson(const QJsonArray &elenco)
{
    QList<Dispositivo> r;
    for (const QJsonValue &v : elenco) {
        if (!v.isObject())
            continue;
        try {
            Dispositivo d = daJson(v.toObject());
            // daJson itself lets an empty id through; throwing here sends it down the same skip
            // and log path as a decoding error.
            if (d.id.isEmpty()) // no command or output can name it
                throw ErroreDecodifica(QStringLiteral("chiave \"id\" mancante o vuota"));
            r.append(std::move(d));
        } catch (const ErroreDecodifica &e) {
            qCDebug(logDispositivi).noquote() << "dispositivo saltato:" << e.messaggio();
        }
    }
    return r;
}
