#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The texts of adding songs to the server: the upload's notices and
// summary, and what an online search shows.
namespace testiAggiunte {

// File `numero` (from 1) of `totale`: the name alone when it is the only one.
QString avvisoCaricamento(int numero, int totale, const QString &nomeFile);
// The same notice with how much of a large file has gone: "… 42%".
QString conAvanzamento(const QString &avviso, int percento);

struct Conteggio
{
    int aggiunti = 0;
    int presenti = 0;
    int nonValidi = 0;
    std::optional<QString> messaggio; // the server's reason for the last refusal
};
QString riepilogo(const Conteggio &conteggio);

// At least two characters once trimmed.
bool interrogazioneValida(const QString &testo);
// "Cerco «…»… può volerci qualche minuto."
QString testoAttesa(const QString &testo);

struct EsitoRicerca
{
    bool successo = false;
    QString messaggio;
    bool ricarica = false;
};
EsitoRicerca esitoRicerca(const QJsonObject &risposta);
EsitoRicerca esitoRifiuto(const QString &messaggioServer);
EsitoRicerca esitoSenzaRisposta();

} // namespace testiAggiunte
