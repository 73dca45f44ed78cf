/*
 * Builds the text of a track's information sheet. righe decides which facts get a row and in what
 * order, leaning on formato and kHz for the codec line and on conVirgola for decimals; mappe then
 * turns the rows into maps that QML can read. Nothing is kept between calls.
 */
#include "menu/informazioni.h"

#include "sample/formati.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace informazioni {

namespace {

// Rounds before formatting so that the sign can be mended: -0.04 at one decimal becomes -0.0,
// which compares equal to 0 and is replaced by a plain 0.
QString conVirgola(double valore, int decimali)
{
    const double scala = std::pow(10.0, decimali);
    double arrotondato = std::round(valore * scala) / scala;
    if (arrotondato == 0)
        arrotondato = 0; // no "-0,0"
    return QString::number(arrotondato, 'f', decimali).replace(u'.', u',');
}

} // namespace

QString kHz(int frequenza)
{
    return conVirgola(frequenza / 1000.0, frequenza % 1000 == 0 ? 0 : 1);
}

QString formato(const Brano &brano)
{
    if (brano.lossless())
        return u"FLAC · "_s + kHz(brano.frequenza) + u" kHz · senza perdita"_s;
    return brano.formato.toUpper() + u" · "_s + kHz(brano.frequenza) + u" kHz"_s;
}

QList<Riga> righe(const Brano &brano, double guadagnoDb, bool scaricato)
{
    QList<Riga> r{{u"Album"_s, brano.nomeAlbum.isEmpty() ? u"—"_s : brano.nomeAlbum}, {u"Artista"_s, brano.artista}};
    if (!brano.genere.isEmpty())
        r.append({u"Genere"_s, brano.genere});
    if (!brano.anno.isEmpty())
        r.append({u"Anno"_s, brano.anno});
    // Track 0 or less gets no row; the disc is named only from 2 up, so disc 0 and disc 1 read
    // alike.
    if (brano.traccia > 0)
        r.append({u"Traccia"_s, brano.disco < 2 ? u"N. %1"_s.arg(brano.traccia)
                                                : u"Disco %1, n. %2"_s.arg(brano.disco).arg(brano.traccia)});
    r.append({u"Durata"_s, durata(brano.durataSecondi)});
    r.append({u"Formato"_s, formato(brano)});
    if (brano.lufs)
        r.append({u"Volume misurato"_s,
                  conVirgola(*brano.lufs, 1) + u" LUFS · correzione "_s + conVirgola(guadagnoDb, 1) + u" dB"_s});
    // A local track takes this branch whatever `scaricato` says.
    if (brano.locale())
        r.append({u"Dove"_s, u"Sul dispositivo"_s});
    else
        r.append({u"Dove"_s, scaricato ? u"Scaricato sul dispositivo"_s : u"Sul server (streaming)"_s});
    if (brano.percorso)
        r.append({u"File"_s, *brano.percorso});
    return r;
}

QVariantList mappe(const QList<Riga> &righe)
{
    QVariantList l;
    for (const Riga &r : righe)
        l.append(QVariantMap{{u"etichetta"_s, r.etichetta}, {u"valore"_s, r.valore}});
    return l;
}

} // namespace informazioni
