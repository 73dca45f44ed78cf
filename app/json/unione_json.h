#pragma once

#include <QVariantMap>

// What to store over a document that was read only in part: our values
// where they changed since `base`, the stored ones (`loro`) everywhere else,
// keys we do not know included. Objects are merged one level down; below
// that each value is replaced whole. Values are in jsonTipizzato's form.
QVariantMap unisciModifiche(const QVariantMap &base, const QVariantMap &nostro, const QVariantMap &loro);
