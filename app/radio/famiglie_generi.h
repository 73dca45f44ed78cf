#pragma once

#include "sample/brano.h"

#include <QString>
#include <QStringList>

#include <span>

// The eight genre families: what the mixes, the genre grid and their colours
// are made of.
struct Famiglia
{
    QString chiave;
    QString nome;
    quint32 colore; // 0xAARRGGBB
    QStringList parole;
};

// In the order the families are scanned.
std::span<const Famiglia> famiglieGeneri();
// The table entry of a key; null for an unknown key.
const Famiglia *famiglia(const QString &chiave);

// A genre text cut into its parts: lower-cased, "r & b" joined as "rnb",
// split on & / , ; | + and " - ", blank and meaningless parts dropped.
QStringList segmentiGenere(const QString &genere);
// The family of one part, as a place in the table; -1 for none. The word the
// part ends with wins over a longer word it only contains.
int famigliaSegmento(const QString &segmento);
// The family most parts fall into (ties: the earliest part); -1 for none.
// Remembered per text on this thread.
int indiceFamigliaGenere(const QString &genere);

// Keys; "" for none.
QString famigliaGenere(const QString &genere);
QString famigliaDi(const Brano &brano);
