#pragma once

// One device of the account for presence tests: its own store, a player on
// the real libmpv (null output) and its presence, against ondalia-server.
#include "player/lettore.h"
#include "player/motore_mpv.h"
#include "segreti/archivio_ripiego.h"
#include "telecomando/telecomando.h"

#include <QTemporaryDir>

#include <memory>

namespace prova {

// Five 30-second tones, long enough to seek inside and to take over.
QString musicaDiPresenza();

struct Apparecchio
{
    explicit Apparecchio(std::shared_ptr<const Api> api, TempiTelecomando tempi = tempiBrevi(),
                         TempiLettore tempiLettore = tempiLettoreBrevi());

    static TempiTelecomando tempiBrevi();
    static TempiLettore tempiLettoreBrevi();

    BranoRef trova(const QString &id) const;
    // Asks for the device list until `condizione` holds on it.
    bool elencoDiventa(const std::function<bool(const QList<Dispositivo> &)> &condizione);
    bool vede(const Apparecchio &altro, bool inLinea);
    bool vede(const QString &id, bool inLinea);

    QTemporaryDir cartella;
    std::shared_ptr<const Api> api;
    ArchivioRipiego archivio;
    QList<BranoRef> libreria;
    MotoreMpv *motore = nullptr;
    Lettore lettore;
    bool inLinea = true;
    QStringList avvisi;
    std::unique_ptr<Telecomando> telecomando;
};

} // namespace prova
