/*
 * Passes the views' calls to global functions; without the :: each method would recurse.
 */
#include "formati_qml.h"

#include "sample/formati.h"

QString FormatiQml::nBrani(qint64 n) const { return ::nBrani(n); }
QString FormatiQml::durata(qint64 secondi) const { return ::durata(secondi); }
QString FormatiQml::durataLunga(qint64 secondi) const { return ::durataLunga(secondi); }
