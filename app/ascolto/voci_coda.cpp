/*
 * Builds the list of upcoming entries from the queue and translates positions in that list back
 * into queue positions. Rows carry both a queue number, which identifies the entry, and an index,
 * which is only a hint that dove checks before use. riordina relies on dove to find the dragged
 * entry and works out where it lands and in which group.
 */
#include "ascolto/voci_coda.h"

using namespace Qt::StringLiterals;

namespace vociCoda {

QList<Voce> voci(const Coda &coda, int corrente)
{
    QList<Voce> r;
    const qsizetype inizio = std::max(0, corrente + 1);
    if (inizio >= coda.size())
        return r;
    // Headings appear only if some upcoming entry is marked mio; a plain queue is listed without
    // them.
    bool conGruppi = false;
    for (qsizetype i = inizio; i < coda.size() && !conGruppi; ++i)
        conGruppi = coda.mio(i);
    r.reserve(coda.size() - inizio + (conGruppi ? 2 : 0));
    int gruppi = 0;
    for (qsizetype i = inizio; i < coda.size(); ++i) {
        const bool mio = coda.mio(i);
        // A heading opens the list and every change of mio after that. Its key counts headings, so
        // it stays the same while the tracks below change.
        if (conGruppi && (i == inizio || mio != coda.mio(i - 1))) {
            Voce titolo;
            titolo.chiave = u"gruppo-"_s + QString::number(gruppi++);
            titolo.intestazione = true;
            titolo.mio = mio;
            r.append(std::move(titolo));
        }
        Voce v;
        v.numero = coda.numero(i);
        v.chiave = QString::number(v.numero);
        v.mio = mio;
        v.indice = int(i);
        v.brano = coda.brano(i);
        r.append(std::move(v));
    }
    return r;
}

int dove(const Coda &coda, int corrente, int numero, int indice)
{
    // The hint holds while the queue has not shifted; otherwise the number is searched for.
    // Entries at or before the current one give -1.
    if (indice > corrente && indice < coda.size() && coda.numero(indice) == numero)
        return indice;
    const int p = coda.posizione(numero);
    return p > corrente ? p : -1;
}

std::optional<Spostamento> riordina(const QList<Voce> &elenco, const Coda &coda, int corrente, int da, int a)
{
    if (da < 0 || da >= elenco.size() || a < 0 || a >= elenco.size() || elenco[da].intestazione)
        return std::nullopt;
    const int p = dove(coda, corrente, elenco[da].numero, elenco[da].indice);
    if (p < 0)
        return std::nullopt;
    QList<Voce> nuovo = elenco;
    // `a` is the row's place after the move, so everything below is counted in the moved list.
    nuovo.move(da, a);
    int primo = -1;
    for (const Voce &v : elenco)
        if (!v.intestazione) {
            primo = v.indice;
            break;
        }
    // Headings take up rows but no queue positions, so only tracks above the drop count. With rows
    // heading, 5, 6, heading, 7, dropping the last at row 1 gives prima 0 and target 5, in the
    // first heading's group.
    int prima = 0;
    std::optional<bool> gruppo;
    std::optional<bool> primoGruppo;
    for (int i = 0; i < nuovo.size(); ++i) {
        if (nuovo[i].intestazione) {
            if (!primoGruppo)
                primoGruppo = nuovo[i].mio;
            if (i < a)
                gruppo = nuovo[i].mio;
        } else if (i < a) {
            ++prima;
        }
    }
    // A drop above the first heading joins that heading's group; without headings the group stays
    // unset.
    return Spostamento{p, primo + prima, gruppo ? gruppo : primoGruppo};
}

} // namespace vociCoda
