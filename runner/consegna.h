#pragma once

// What a later start of the program tells the copy that runs: one line of
// compact JSON, {"argomenti":[…]}, ended by a newline.
#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <optional>

namespace consegna {

// A longer line is not ours: the reader drops the peer.
inline constexpr qsizetype lunghezzaMassima = 1 << 20;

QByteArray codifica(const QStringList &argomenti);

// The arguments that name an existing file or folder relative to `cartella`
// (where this copy was started) made absolute, since the copy that runs
// them may stand elsewhere. Options, URIs and the rest stay as they are.
QStringList percorsiAssoluti(const QStringList &argomenti, const QString &cartella);
// `riga` without its newline; nothing when it is not a message of ours.
std::optional<QStringList> decodifica(QByteArrayView riga);

} // namespace consegna
