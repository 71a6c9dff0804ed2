#!/usr/bin/env bash
# Puts the Windows game together, as a zip a player unpacks and starts and as
# a setup program that installs it: Korvantis.exe, the Qt and MinGW DLLs it
# loads, its music, help and fonts, the licences of everything shipped and a
# read-me. Both are made from one list of files, BUILD_DIR/package/files.txt.
# Usage: package-windows.sh BUILD_DIR QT_PREFIX ZIP_PATH [SETUP_PATH]
set -euo pipefail
build=$1
qt=$2
zip_path=$3
setup_path=${4:-}
root=$(cd "$(dirname "$0")/.." && pwd)
qt_src=$(dirname "$qt")/src/qtbase
stage_parent=$build/package
stage=$stage_parent/Korvantis
strip=x86_64-w64-mingw32-strip
mingw_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")

rm -rf "$stage_parent"
mkdir -p "$stage"/{platforms,styles,fonts,licences/Qt/3rdparty,licences/MinGW-runtime}

binary() { # SOURCE DEST: a DLL or exe, without its symbols
  cp "$1" "$2"
  "$strip" --strip-unneeded "$2"
}
binary "$build/korvantis.exe" "$stage/Korvantis.exe"
for dll in Qt6Core Qt6Gui Qt6Widgets; do
  binary "$qt/bin/$dll.dll" "$stage/$dll.dll"
done
binary "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/qwindows.dll"
# The style Qt picks on Windows.
binary "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/qwindowsvistastyle.dll"
binary "$mingw_runtime/libstdc++-6.dll" "$stage/libstdc++-6.dll"
binary "$mingw_runtime/libgcc_s_seh-1.dll" "$stage/libgcc_s_seh-1.dll"
binary /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/libwinpthread-1.dll"

# The music and each language's manual, and each language's fonts, as the
# build lists them from the language table.
package_files=$build/korvantis-package-files.txt
while read -r kind file; do
  if [[ "$kind" == runtime ]]; then cp "$root/$file" "$stage/"; fi
done <"$package_files"
# "ＭＳ 明朝" and "ＭＳ Ｐゴシック" fall back on IPA fonts ("ＭＳ Ｐ明朝", one
# Latin caption, on IPAMincho), the English texts' faces on Liberation, the
# Chinese ones on Noto CJK faces cut down to the game's characters (.otf).
cp "$build"/fonts/*.ttf "$build"/fonts/*.otf "$stage/fonts/"

# Licences: each font's from its Debian package, once a package family.
while read -r kind file; do
  [[ "$kind" == font ]] || continue
  package=$(dpkg -S "${file%%#*}" | head -n1 | cut -d: -f1)
  case "$package" in
    fonts-ipafont-*) licence=IPA-Font-License.txt ;;
    fonts-liberation2) licence=Liberation-Fonts-OFL-1.1.txt ;;
    fonts-noto-cjk) licence=Noto-CJK-Fonts-OFL-1.1.txt ;;
    *) licence=$package-copyright.txt ;;
  esac
  if [[ ! -f "$stage/licences/$licence" ]]; then
    cp "/usr/share/doc/$package/copyright" "$stage/licences/$licence"
  fi
done <"$package_files"
cp "$qt_src/LICENSES/LGPL-3.0-only.txt" "$qt_src/LICENSES/GPL-3.0-only.txt" "$stage/licences/Qt/"
for part in zlib pcre2 double-conversion tinycbor blake2 rfc6234 easing libpng freetype harfbuzz-ng icc md4c pixman; do
  for file in "$qt_src/src/3rdparty/$part"/{LICENSE,LICENCE,COPYING}*; do
    [[ -f "$file" ]] && cp "$file" "$stage/licences/Qt/3rdparty/$part-$(basename "$file" .txt).txt"
  done
done
qt_version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")/\1/p' "$qt/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake" 2>/dev/null || true)
qt_version=${qt_version:-$(basename "$(dirname "$qt")" | sed 's/^qt-\([0-9.]*\)-.*/\1/')}
debian_version=$(sed -n 's/^Version: //p' "$(dirname "$qt")"/src/qt6-base_*.dsc 2>/dev/null | head -n1)
cat >"$stage/licences/Qt/RELINKING.txt" <<EOF
Qt ${qt_version} is used under the GNU Lesser General Public License version 3
(LGPL-3.0-only.txt; it builds on GPL-3.0-only.txt). Qt6Core.dll, Qt6Gui.dll,
Qt6Widgets.dll, platforms/qwindows.dll and styles/qwindowsvistastyle.dll are
Qt's own libraries, unmodified, built from Debian's qtbase source package
(qt6-base ${debian_version:-$qt_version}) with MinGW-w64 GCC. The third-party code
inside them and its licences are listed in 3rdparty/.

Korvantis.exe links to these libraries dynamically. To use a Qt of your own,
build Qt ${qt_version%.*}.x for Windows (MinGW-w64, x86_64, shared libraries) and
replace the DLLs above with yours; Korvantis.exe loads whatever DLLs stand
beside it. The source of the Qt used here is obtained with
  apt-get source qt6-base=${debian_version:-$qt_version}
on Debian 12, or from https://download.qt.io/archive/qt/; the game's build
script scripts/build-qt-windows.sh shows the configuration used.
EOF
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/MinGW-runtime/libstdc++-libgcc-GCC-Runtime-Library-Exception.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licences/MinGW-runtime/GPL-3.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licences/MinGW-runtime/libwinpthread-mingw-w64.txt"

# The read-me: UTF-8 with a byte-order mark and CRLF lines, as Notepad
# reads it everywhere.
{
  printf '\xef\xbb\xbf'
  sed 's/$/\r/' "$root/resources/windows/README.txt"
} >"$stage/README.txt"

# Every DLL the game and its plugins import must be in the zip or be part
# of Windows.
system_dlls=$(ls /usr/lib/x86_64-linux-gnu/wine/x86_64-windows/ | tr 'A-Z' 'a-z')
shipped=$(cd "$stage" && find . -name '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z')
while IFS= read -r pe; do
  for import in $(x86_64-w64-mingw32-objdump -p "$pe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z'); do
    grep -qxF "$import" <<<"$shipped" && continue
    grep -qxF "$import" <<<"$system_dlls" && continue
    [[ "$import" == api-ms-win-* ]] && continue
    echo "$pe needs $import, which is neither shipped nor part of Windows" >&2
    exit 1
  done
done < <(find "$stage" -name '*.exe' -o -name '*.dll')

# The one list of the package's files, for the zip and the setup program.
files=$stage_parent/files.txt
(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$files"
rm -f "$zip_path"
(cd "$stage_parent" && sed 's|^|Korvantis/|' "$files" | zip -q -9 -X "$zip_path" -@)
size_kb=$(du -k "$zip_path" | cut -f1)
echo "$zip_path: $((size_kb / 1024)).$(((size_kb % 1024) * 10 / 1024)) MB"
unzip -l "$zip_path" | sed -n '4,$p' | awk 'NF >= 4 && $4 !~ /\/$/ {printf "  %10d  %s\n", $1, $4}'
if ((size_kb > 25 * 1024)); then
  echo "warning: the zip is larger than 25 MB" >&2
fi

if [[ -n "$setup_path" ]]; then
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  bash "$root/scripts/make-installer.sh" "$stage" "$files" "$version" "$setup_path"
fi
