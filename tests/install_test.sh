#!/usr/bin/env bash
# Installs the game into a temporary prefix and checks what a desktop needs.
set -euo pipefail
build_dir=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

for f in lib/korvantis/korvantis lib/korvantis/Korvantis.hlp lib/korvantis/Korvantis-en.hlp lib/korvantis/main.mid bin/korvantis \
         share/applications/org.korvantis.Korvantis.desktop share/metainfo/org.korvantis.Korvantis.metainfo.xml \
         share/icons/hicolor/32x32/apps/korvantis.png share/icons/hicolor/256x256/apps/korvantis.png \
         share/man/man6/korvantis.6; do
  [[ -e "$prefix/$f" ]] || { echo "missing after install: $f"; exit 1; }
done
[[ "$(readlink -f "$prefix/bin/korvantis")" == "$(readlink -f "$prefix/lib/korvantis/korvantis")" ]] \
  || { echo "bin/korvantis does not lead to the game"; exit 1; }
reported=$("$prefix/bin/korvantis" --version)
[[ "$reported" == "Korvantis $version" ]] || { echo "korvantis --version says \"$reported\""; exit 1; }
grep -q "^\.TH KORVANTIS 6 .*\"Korvantis $version\"" "$prefix/share/man/man6/korvantis.6" \
  || { echo "the manual page does not carry version $version"; exit 1; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix"/share/applications/*.desktop
else
  echo "SKIP: desktop-file-validate is not installed"
fi
if command -v appstreamcli >/dev/null; then
  # No network here: the screenshot and homepage addresses are not fetched.
  appstreamcli validate --no-net "$prefix"/share/metainfo/*.xml
else
  echo "SKIP: appstreamcli is not installed"
fi
echo "install check passed"
