// The settings document "impostazioni" as the store holds it: any text
// loads or is left aside, and once a save has written it, it reads back
// identically. (After a load that stopped, a save keeps the stored values
// it did not apply, keys not ours too, as they were: the next load reads
// them as it reads any, so the document a second save writes may differ.)
// The player's choices stay in their ranges; a typed read gives its type.
#include "comune.h"
#include "conferma.h"

#include "aspetto/aspetto.h"
#include "segreti/archivio_sicuro.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"

#include <QCoro/QCoroTask>

#include <QHash>

namespace {

class ArchivioInMemoria : public ArchivioSicuro
{
public:
    QHash<QString, QString> voci;

    QCoro::Task<std::optional<QString>> leggi(QString chiave) override
    {
        const auto it = voci.constFind(chiave);
        co_return it == voci.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    QCoro::Task<> scrivi(QString chiave, QString valore) override
    {
        voci.insert(chiave, valore);
        co_return;
    }
    QCoro::Task<> rimuovi(QString chiave) override
    {
        voci.remove(chiave);
        co_return;
    }
};

// The document a store holding `testo` gives once loaded.
QByteArray caricato(const QString &testo)
{
    ArchivioInMemoria archivio;
    archivio.voci.insert(QStringLiteral("impostazioni"), testo);
    Aspetto aspetto;
    RiduciTrasparenza trasparenza;
    Stato stato(archivio, aspetto, trasparenza);
    QCoro::waitFor(stato.caricaImpostazioni());
    const PreferenzeLettore p = stato.preferenzeLettore();
    for (int cursore : {p.bassi, p.aria, p.spazialita})
        CONFERMA(cursore >= 0 && cursore <= 100);
    const std::pair<TipoPreferenza, QMetaType::Type> tipi[] = {
        {TipoPreferenza::intero, QMetaType::LongLong}, {TipoPreferenza::reale, QMetaType::Double},
        {TipoPreferenza::booleano, QMetaType::Bool},   {TipoPreferenza::testo, QMetaType::QString},
        {TipoPreferenza::lista, QMetaType::QVariantList}, {TipoPreferenza::mappa, QMetaType::QVariantMap}};
    for (const QString &chiave : {QStringLiteral("audio.bassi"), QStringLiteral("locali.cartelle"),
                                  QStringLiteral("aggiornamenti.ignorata"), QStringLiteral("volume")})
        for (const auto &[tipo, atteso] : tipi)
            if (const std::optional<QVariant> v = stato.leggi(chiave, tipo))
                CONFERMA(v->typeId() == atteso);
    return stato.documentoImpostazioni();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    applicazione();
    const QString testo = QString::fromUtf8(reinterpret_cast<const char *>(dati), qsizetype(dimensione));
    const QByteArray documento = caricato(testo);
    const QByteArray riletto = caricato(QString::fromUtf8(documento));
    const QByteArray ancora = caricato(QString::fromUtf8(riletto));
    if (ancora != riletto)
        std::fprintf(stderr, "scritto:  %s\nriletto:  %s\n", riletto.left(400).constData(), ancora.left(400).constData());
    CONFERMA(ancora == riletto);
    return 0;
}
