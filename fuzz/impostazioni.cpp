// The settings document "impostazioni" as the store holds it: any text
// loads or is left aside; what the next save writes loads back with the
// same values of ours, and once written by us it reads back identically.
// (Keys not ours are kept only by a save after a load that stopped.)
#include "comune.h"
#include "conferma.h"

#include "aspetto/aspetto.h"
#include "json/json_tipizzato.h"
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
    return stato.documentoImpostazioni();
}

// The values the program reads from a document.
QVariantMap nostri(const QByteArray &documento)
{
    QVariantMap tutti = jsonTipizzato::analizza(documento).toMap();
    QVariantMap r;
    for (const char *chiave : {"qualita", "livellamento", "riduciTrasparenza", "aspetto", "extra"})
        r.insert(QString::fromLatin1(chiave), tutti.value(QString::fromLatin1(chiave)));
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    applicazione();
    const QString testo = QString::fromUtf8(reinterpret_cast<const char *>(dati), qsizetype(dimensione));
    const QByteArray documento = caricato(testo);
    const QByteArray riletto = caricato(QString::fromUtf8(documento));
    if (!jsonTipizzato::uguali(nostri(riletto), nostri(documento)))
        std::fprintf(stderr, "scritto:  %s\nriletto:  %s\n", documento.left(400).constData(),
                     riletto.left(400).constData());
    CONFERMA(jsonTipizzato::uguali(nostri(riletto), nostri(documento)));
    CONFERMA(caricato(QString::fromUtf8(riletto)) == riletto);
    return 0;
}
