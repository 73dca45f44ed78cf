#pragma once

#include <QString>

namespace prova {

// The test library plus lyrics beside some of its files:
// - "Riva" (Anna feat. Bruno, 3 s): synced lyrics, with a header, a line of
//   two tags, garbage and bytes that are not UTF-8;
// - "Sera" (Bruno, 2 s): plain lyrics only;
// - "Sì & no + 1 #2" (Dario, 2 s): synced lyrics, a title that needs escaping;
// - "Onda" and "Alba": none.
QString libreriaConTesti();

inline constexpr char lrcRiva[] = "[ar:Anna]\n[00:00.50]Riva\r\n[00:01.00][00:02.50]onda\n"
                                  "rumore \xff senza tempo\n[00:02.00]\xc3(\n";
inline constexpr char testoSera[] = "Sera, solo parole\n";

} // namespace prova
