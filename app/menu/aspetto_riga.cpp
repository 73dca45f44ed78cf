#include "menu/aspetto_riga.h"

using namespace Qt::StringLiterals;

namespace riga {

Aspetto aspetto(const Fatti &f)
{
    Aspetto a;
    // Under an album's own artist the name would repeat on every row.
    a.mostraArtista = f.conCopertina || f.artista != f.artistaAlbum;
    if (f.locale)
        a.iconaStato = u"telefono"_s;
    else if (f.scaricato)
        a.iconaStato = u"scarica-piena"_s;
    else if (f.inArrivo) {
        a.iconaStato = u"scarica"_s;
        a.statoAccento = true;
    }
    return a;
}

} // namespace riga
