#!/usr/bin/env bash
# Writes korvantis_<version>_amd64.deb from the game's install rules (the same
# `cmake --install` a source build uses), with the Debian parts around them:
# dependencies from the libraries the game links, the copyright file, a
# changelog and the compressed manual page.
# Usage: package-deb.sh [BUILD_DIR [OUT_DIR]]
# Without BUILD_DIR a release build is made in build-deb first; with it, that
# build is packaged as it stands (the test command packages its own build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
umask 022

if [[ -n "${1:-}" ]]; then
  build=$(realpath "$1")
else
  build=$root/build-deb
  bash scripts/install-deps.sh
  # Debian's hardening flags, as a Debian package is built with.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  # CMake reads no CPPFLAGS: the preprocessor's flags (_FORTIFY_SOURCE) go
  # with the compiler's. Given on every run, as the cache would keep old ones.
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKORVANTIS_BUILD_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
  cmake --build "$build" -j"$(nproc)" --target korvantis
fi
out_dir=$(realpath "${2:-$root}")
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install dpkg-dev)" >&2; exit 1; }
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
work=$build/deb
stage=$work/root
rm -rf "$work"
mkdir -p "$stage/DEBIAN" "$work/debian"

DESTDIR=$stage cmake --install "$build" --prefix /usr --strip >"$work/install.log"
# Debian keeps the commands of games in /usr/games; the link's target,
# ../lib/korvantis/korvantis, reads the same from there.
mkdir -p "$stage/usr/games"
mv "$stage/usr/bin/korvantis" "$stage/usr/games/korvantis"
rmdir "$stage/usr/bin"
# What the build's linker notes say is of no use to a player.
strip --remove-section=.comment --remove-section=.note "$stage/usr/lib/korvantis/korvantis"

# What dpkg and Debian's rules add around the installed files.
doc=$stage/usr/share/doc/korvantis
mkdir -p "$doc"
cp resources/debian/copyright "$doc/copyright"
release_date=$(sed -n 's/.*<release version="[^"]*" date="\([0-9-]*\)".*/\1/p' resources/desktop/org.korvantis.Korvantis.metainfo.xml | head -n1)
{
  echo "korvantis ($version) unstable; urgency=medium"
  echo
  echo "  * Korvantis $version."
  echo
  echo " -- The Korvantis developers <developers@korvantis.org>  $(LC_ALL=C date -u -R -d "$release_date 12:00")"
} | gzip -9n >"$doc/changelog.gz"
find "$stage/usr/share/man" -type f ! -name '*.gz' -exec gzip -9n {} +

# The libraries the game links, as Debian names their packages. FluidSynth is
# loaded only when the music plays (and a soundfont found), and the Wayland
# plugin only on a Wayland desktop: both are recommended, not required.
printf 'Source: korvantis\n\nPackage: korvantis\nArchitecture: any\n' >"$work/debian/control"
shlibs=$(cd "$work" && dpkg-shlibdeps -O -e "$stage/usr/lib/korvantis/korvantis" 2>"$work/shlibdeps.log" \
  | sed -n 's/^shlibs:Depends=//p') || { cat "$work/shlibdeps.log" >&2; exit 1; }
depends="$shlibs, fonts-ipafont-mincho, fonts-ipafont-gothic, fonts-liberation2"
recommends="libfluidsynth3, timgm6mb-soundfont | sf2-soundfont-gm, qt6-wayland"

installed_size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
{
  echo "Package: korvantis"
  echo "Version: $version"
  echo "Architecture: $arch"
  echo "Maintainer: The Korvantis developers <developers@korvantis.org>"
  echo "Installed-Size: $installed_size"
  echo "Depends: $depends"
  echo "Recommends: $recommends"
  echo "Section: games"
  echo "Priority: optional"
  echo "Homepage: https://korvantis.org/"
  echo "Description: $(cat resources/debian/description)"
} >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"

deb=$out_dir/korvantis_${version}_${arch}.deb
dpkg-deb --root-owner-group --build -Zxz "$stage" "$deb" >/dev/null
echo "$deb: $(du -k "$deb" | cut -f1) KB"
