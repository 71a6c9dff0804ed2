#!/usr/bin/env bash
# Builds Qt for Windows (MinGW-w64) from Debian's qtbase source into a cache
# outside the checkout, once per Qt version and compiler. Prints the prefix.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
host_qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+-].*//')"
compiler_version="$(x86_64-w64-mingw32-g++-posix -dumpversion)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/korvantis-win/qt-${host_qt_version}-mingw-gcc${compiler_version}"
prefix="$cache/prefix"
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache/src"
cd "$cache/src"
if [[ ! -d qtbase ]]; then
  if ! ls qt6-base_*.dsc >/dev/null 2>&1; then
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    # The source comes from the same Debian archive as the packages, through
    # a deb-src entry, which a fresh system lacks.
    if ! apt-cache showsrc qt6-base 2>/dev/null | grep -qx "Version: $version"; then
      sudo_cmd=()
      [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
      src_list=/etc/apt/sources.list.d/korvantis-src.sources
      echo "Adding Debian's source packages to apt ($src_list)" >&2
      "${sudo_cmd[@]}" tee "$src_list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
      "${sudo_cmd[@]}" apt-get update -qq >&2
    fi
    apt-get source --download-only -qq "qt6-base=$version" >&2
  fi
  rm -rf qtbase.tmp
  dpkg-source -x qt6-base_*.dsc qtbase.tmp >&2
  mv qtbase.tmp qtbase
fi

rm -rf "$cache/build" "$prefix"
# Only what the game, its tools and its tests use is built: this build is a
# large part of a fresh CI run. Off beside the modules: the Direct2D platform
# plugin (the game runs on the plain windows plugin; the "direct2d" feature
# itself stays, as Gui's DirectWrite font database depends on it), the GIF and
# ICO image plugins (its pictures are BMP and PNG, compiled in), and widgets,
# dialogs, writers and calendars it never shows (the input dialog stays: the
# Vista style includes it).
unused_features=(
  sql network dbus printsupport concurrent xml vulkan sql_sqlite
  direct2d1_1 gif ico jpeg movie pdf textodfwriter textmarkdownreader textmarkdownwriter
  systemtrayicon syntaxhighlighter undocommand undostack undogroup undoview
  graphicsview mdiarea dockwidget calendarwidget datetimeedit columnview wizard
  keysequenceedit lcdnumber dial splashscreen toolbox fontcombobox fontdialog
  colordialog filedialog errormessage datawidgetmapper
  sharedmemory systemsemaphore jalalicalendar islamiccivilcalendar hijricalendar
)
feature_flags=()
for feature in "${unused_features[@]}"; do
  feature_flags+=("-DFEATURE_$feature=OFF")
done
cmake -S "$cache/src/qtbase" -B "$cache/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF \
  "${feature_flags[@]}" \
  `# This version's windows plugin needs OpenGL; Debian's source lacks the wintab header.` \
  -DFEATURE_opengl=ON -DFEATURE_tabletevent=OFF -DFEATURE_system_zlib=OFF \
  -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_icu=OFF >&2
nice -n 10 cmake --build "$cache/build" >&2
cmake --install "$cache/build" >&2
touch "$prefix/.complete"
echo "$prefix"
