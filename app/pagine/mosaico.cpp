/*
 * Two helpers for views that work on tracks: one picks the distinct pictures of a mosaic, the
 * other turns a QML value into a plain track list.
 */
#include "pagine/mosaico.h"

#include "viste/brano_qml.h"
#include "viste/elenco_brani.h"

QStringList figureMosaico(const QList<BranoRef> &brani)
{
    QStringList figure;
    for (const BranoRef &brano : brani) {
        if (!brano)
            continue;
        const QString figura = BranoQml::copertinaDi(*brano);
        // Covers x, x, empty, y give x, y. The linear search is cheap, as the list never passes
        // four.
        if (figura.isEmpty() || figure.contains(figura))
            continue;
        figure.append(figura);
        if (figure.size() == 4)
            break;
    }
    return figure;
}

QList<BranoRef> braniDaQml(const QVariant &brani)
{
    if (const auto *elenco = qvariant_cast<ElencoBrani *>(brani))
        return elenco->brani();
    if (brani.metaType() == QMetaType::fromType<BranoQml>())
        return {brani.value<BranoQml>().ref()};
    // Must come before the generic list below, which keeps only BranoQml entries and would drop
    // plain BranoRef ones.
    if (brani.metaType() == QMetaType::fromType<QList<BranoRef>>())
        return brani.value<QList<BranoRef>>();
    QList<BranoRef> risultato;
    if (!brani.canConvert<QVariantList>())
        return risultato;
    const QVariantList elenco = brani.toList();
    risultato.reserve(elenco.size());
    // Entries of other types and those without a track are left out, so the result may be shorter
    // than the input.
    for (const QVariant &voce : elenco)
        if (voce.metaType() == QMetaType::fromType<BranoQml>())
            if (BranoRef b = voce.value<BranoQml>().ref())
                risultato.append(std::move(b));
    return risultato;
}
