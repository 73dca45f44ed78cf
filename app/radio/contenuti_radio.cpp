/*
 * Picks what the radio page offers, falling back from recent to more general choices, and words
 * its labels.
 */
#include "radio/contenuti_radio.h"

using namespace Qt::StringLiterals;

ContenutiRadio contenutiRadio(const IndiceRadio &indice, const QList<BranoRef> &preferiti)
{
    const Libreria &l = indice.libreria();
    ContenutiRadio c;
    if (!l.recenti.isEmpty())
        c.semePersonale = l.recenti.first();
    else if (!preferiti.isEmpty())
        c.semePersonale = preferiti.last();
    else if (!l.brani.isEmpty())
        c.semePersonale = l.brani.first();
    c.mix = famiglieDi(indice);
    if (c.mix.size() < 2)
        c.mix.clear();
    c.artisti = (l.artistiTop.isEmpty() ? l.artisti : l.artistiTop).mid(0, 14);
    if (l.recenti.size() >= 2)
        c.ripartiDa = l.recenti.mid(0, 12);
    return c;
}

BranoRef semeArtista(const Libreria &libreria, const QString &nome, QRandomGenerator &generatore)
{
    const QList<BranoRef> &suoi = libreria.braniDi(nome);
    if (suoi.isEmpty())
        return nullptr;
    // The match is on lower-cased names, since that is the form each track's artist list is read
    // in.
    const QString chiave = nome.toLower();
    for (const BranoRef &b : libreria.recenti)
        if (b->artistiMinuscoli().contains(chiave))
            return b;
    // The upper bound is exclusive and the empty case has already returned, so the place is always
    // within the list.
    return suoi[generatore.bounded(qsizetype(0), suoi.size())];
}

QString testoSemePersonale(const QString &titolo)
{
    return u"Da \""_s + titolo + u'"';
}

QString testoRadioDi(const QString &nome)
{
    return u"Radio di "_s + nome;
}
