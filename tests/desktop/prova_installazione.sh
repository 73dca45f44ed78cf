#!/usr/bin/env bash
# The desktop files are valid, scripts/installa puts the program under a
# prefix where the desktop's own tools find it for music files, and
# scripts/disinstalla leaves that prefix as empty as it was.
#   prova_installazione.sh <sorgenti> <build>
set -euo pipefail
sorgenti=$1 build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
errore() { echo "FALLITO: $*" >&2; exit 1; }

desktop-file-validate "$sorgenti/runner/desktop/ondalia.desktop"
appstreamcli validate --no-net "$sorgenti/runner/desktop/org.ondalia.ondalia.metainfo.xml"

# A space in the path, as a home folder may have: the entry quotes it.
spazio="$tmp/con spazio"
mkdir "$spazio"
"$sorgenti/scripts/installa" --build "$build" --prefisso "$spazio" >/dev/null
desktop-file-validate "$spazio/share/applications/ondalia.desktop"
grep -qxF "Exec=\"$spazio/bin/ondalia\" %U" "$spazio/share/applications/ondalia.desktop" || errore "Exec senza virgolette"
"$sorgenti/scripts/disinstalla" --prefisso "$spazio"
[ -z "$(find "$spazio" -mindepth 1)" ] || errore "con lo spazio resta qualcosa"

# An ampersand, which a sed replacement would have read as the match.
prefisso="$tmp/prefisso&co"
mkdir "$prefisso"
"$sorgenti/scripts/installa" --build "$build" --prefisso "$prefisso"
voce=$prefisso/share/applications/ondalia.desktop
desktop-file-validate "$voce"
grep -qxF "Exec=\"$prefisso/bin/ondalia\" %U" "$voce" || errore "Exec non punta al programma installato"
grep -qxF "TryExec=$prefisso/bin/ondalia" "$voce" || errore "TryExec non punta al programma installato"
for lato in 16 22 24 32 48 64 128 256 512; do
  [ -s "$prefisso/share/icons/hicolor/${lato}x${lato}/apps/ondalia.png" ] || errore "manca l'icona ${lato}"
done
[ -s "$prefisso/share/icons/hicolor/scalable/apps/ondalia.svg" ] || errore "manca l'icona SVG"
appstreamcli validate --no-net "$prefisso/share/metainfo/org.ondalia.ondalia.metainfo.xml"
[ "$("$prefisso/bin/ondalia" --versione)" = "Ondalia $(sed -n 's/.*ondaliaVersione = "\(.*\)";/\1/p' "$build/app/versione.h")" ] \
  || errore "il programma installato non parte"

# Only the prefix is searched: no user folder, no system one.
export XDG_DATA_DIRS=$prefisso/share XDG_DATA_HOME=$tmp/vuota XDG_CONFIG_HOME=$tmp/vuota XDG_CONFIG_DIRS=$tmp/vuota
unset XDG_CURRENT_DESKTOP
mkdir "$tmp/vuota"
for tipo in audio/flac audio/mpeg audio/ogg; do
  gio mime "$tipo" | grep -q "ondalia.desktop" || errore "gio non trova l'entrata per $tipo"
done
[ "$(xdg-mime query default audio/flac)" = ondalia.desktop ] || errore "xdg-mime non trova l'entrata"

"$sorgenti/scripts/disinstalla" --prefisso "$prefisso"
rimasto=$(find "$prefisso" -mindepth 1)
[ -z "$rimasto" ] || errore "dopo la disinstallazione resta: $rimasto"

# Somebody else's program under the same name is left alone.
mkdir -p "$prefisso/bin"
echo altrui >"$prefisso/bin/ondalia"
if "$sorgenti/scripts/installa" --build "$build" --prefisso "$prefisso" 2>/dev/null; then
  errore "installato sopra un file altrui"
fi
[ "$(cat "$prefisso/bin/ondalia")" = altrui ] || errore "il file altrui è stato toccato"
[ ! -e "$prefisso/lib/ondalia" ] || errore "installato a metà sopra un file altrui"
rm "$prefisso/bin/ondalia"
echo "installazione e disinstallazione pulite"
