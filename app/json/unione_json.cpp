/*
 * Three-way merge of variant maps: it starts from the stored map and lays our entries over it,
 * recursing once where all three sides hold a map.
 */
#include "json/unione_json.h"

#include "json/json_tipizzato.h"

namespace {

bool mappe(std::initializer_list<QVariant> valori)
{
    for (const QVariant &v : valori)
        if (v.typeId() != QMetaType::QVariantMap)
            return false;
    return true;
}

QVariantMap unisci(const QVariantMap &base, const QVariantMap &nostro, const QVariantMap &loro, bool scendi)
{
    QVariantMap r = loro;
    // A key missing from ours stays as stored; one missing from the stored map is put back even if
    // unchanged.
    for (auto it = nostro.begin(); it != nostro.end(); ++it) {
        const QVariant b = base.value(it.key());
        const QVariant l = loro.value(it.key());
        if (scendi && mappe({b, it.value(), l}))
            r.insert(it.key(), unisci(b.toMap(), it.value().toMap(), l.toMap(), false));
        else if (!loro.contains(it.key()) || !jsonTipizzato::uguali(it.value(), b))
            r.insert(it.key(), it.value());
    }
    return r;
}

} // namespace

QVariantMap unisciModifiche(const QVariantMap &base, const QVariantMap &nostro, const QVariantMap &loro)
{
    return unisci(base, nostro, loro, true);
}
