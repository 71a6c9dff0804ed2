#!/usr/bin/env bash
# Builds everything (installing what is missing), runs every test headless,
# then packages the build as a .deb and tries it (tests/package/deb_check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"

# The Debian package of this build: lintian, then installed, started and
# purged on this machine where that is allowed (see deb_check.sh).
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
deb_started=$SECONDS
bash scripts/package-deb.sh build build
bash tests/package/deb_check.sh "build/korvantis_${version}_$(dpkg --print-architecture).deb" "$version"
echo "Debian package: $((SECONDS - deb_started)) s"
