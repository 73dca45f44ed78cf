// The server's small records: playlists, devices, the account. A decoded
// record never holds an empty id; the account we store reads back the same.
#include "comune.h"
#include "conferma.h"

#include "api/json_risposta.h"
#include "sample/account_orbila.h"
#include "sample/dispositivo.h"
#include "sample/errore_decodifica.h"
#include "sample/playlist.h"

#include <QJsonArray>
#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    const QJsonDocument documento = QJsonDocument::fromJson(ingresso(dati, dimensione));
    const QJsonObject o = documento.object();
    try {
        const Playlist p = Playlist::daJson(o);
        CONFERMA(!p.id.isEmpty());
    } catch (const ErroreDecodifica &) {
    }
    try {
        const Dispositivo d = Dispositivo::daJson(o);
        (void)d;
    } catch (const ErroreDecodifica &) {
    }
    for (const Dispositivo &d : Dispositivo::elencoDaJson(documento.array()))
        CONFERMA(!d.id.isEmpty());
    for (const QJsonValue &v : {QJsonValue(o), QJsonValue(documento.array())}) {
        const std::optional<AccountOrbila> a = AccountOrbila::daJson(v);
        if (!a)
            continue;
        CONFERMA(!a->username.isEmpty());
        const std::optional<AccountOrbila> riletto = AccountOrbila::daJson(oggettoOVuoto(a->aTestoJson()));
        CONFERMA(riletto);
        CONFERMA(riletto->aTestoJson() == a->aTestoJson());
    }
    return 0;
}
