#pragma once

#include "player/coda.h"

#include <QList>
#include <QString>

#include <optional>

// The rows of the queue list: what follows the current entry, with group
// headings only when the user queued some of it personally.
namespace vociCoda {

struct Voce
{
    QString chiave;           // the queue number, or "gruppo-" and the heading's running number
    bool intestazione = false;
    bool mio = false;         // the entry's mark, or the group's
    int numero = -1;          // tracks only
    int indice = -1;          // where the track stood in the queue when the list was built
    BranoRef brano;           // tracks only

    bool operator==(const Voce &) const = default;
};

QList<Voce> voci(const Coda &coda, int corrente);

// Where the entry with `numero`, last seen at `indice`, stands now; -1 when
// it is no longer after the current entry.
int dove(const Coda &coda, int corrente, int numero, int indice);

struct Spostamento
{
    int da = 0;
    int a = 0;
    std::optional<bool> mio; // none: the mark stays
    bool operator==(const Spostamento &) const = default;
};

// Row `da` of `elenco` was dropped at row `a`: the queue move that does it,
// none when a heading was dragged or its track is gone.
std::optional<Spostamento> riordina(const QList<Voce> &elenco, const Coda &coda, int corrente, int da, int a);

} // namespace vociCoda
