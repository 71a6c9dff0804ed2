#!/usr/bin/env bash
# Korvantis for Windows, built on Debian: installs what is missing, builds Qt
# for Windows once (cached outside the checkout), cross-builds the game, the
# balance tool and the tests with MinGW-w64, runs the tests under Wine,
# writes Korvantis-<version>-win64.zip and Korvantis-<version>-win64-setup.exe
# and tries both on a Wine desktop. Usage: bash scripts/windows.sh
# Environment: KORVANTIS_WIN_BUILD (build folder, default build-win),
# KORVANTIS_QT_PREFIX (a Qt for Windows to use instead of building one),
# KORVANTIS_SCREENSHOTS (folder for the desktop check's screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${KORVANTIS_WIN_BUILD:-$root/build-win}
started=$SECONDS

step() { echo "== $* ($((SECONDS - started)) s)"; }

# --- Packages ---------------------------------------------------------------
step "packages"
bash scripts/install-deps.sh
windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  wine wine64 ninja-build dpkg-dev libgtest-dev
  fonts-ipafont-mincho fonts-ipafont-gothic fonts-liberation2 fonts-noto-cjk python3-fonttools
  xvfb xauth openbox xdotool x11-utils imagemagick zip unzip
  nsis locales
)
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
missing=()
for p in "${windows_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- Qt for Windows ---------------------------------------------------------
step "Qt for Windows"
mkdir -p "$build"
qt_started=$SECONDS
# KORVANTIS_QT_PREFIX names a Qt for Windows built elsewhere.
if [[ -n "${KORVANTIS_QT_PREFIX:-}" ]]; then
  qt_prefix=$KORVANTIS_QT_PREFIX
elif ! qt_prefix=$(bash scripts/build-qt-windows.sh 2>"$build/qt-build.log"); then
  tail -n 40 "$build/qt-build.log" >&2
  echo "Building Qt for Windows failed; the whole log is $build/qt-build.log" >&2
  exit 1
fi
echo "Qt for Windows: $qt_prefix ($((SECONDS - qt_started)) s)"

# --- Wine -------------------------------------------------------------------
# Every Windows program of this build runs through build-win/wine-run: a Wine
# prefix of its own whose user folder has a non-ASCII name, no sound drivers
# (the tests play no music aloud), and none of this machine's fonts, as on a
# Windows without Japanese fonts: only those the game brings.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
mingw_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread_runtime=/usr/x86_64-w64-mingw32/lib
mkdir -p "$build/wine-fontconfig"
cat >"$build/wine-fontconfig/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><cachedir>$build/wine-fontconfig/cache</cachedir></fontconfig>
EOF
cat >"$build/wine-run" <<EOF
#!/usr/bin/env bash
# Runs a Windows program of this build under Wine (written by scripts/windows.sh).
export WINEPREFIX="\${KORVANTIS_WINEPREFIX:-$build/wine}"
export WINEDEBUG=-all
# winemenubuilder would copy the shortcuts a program makes into this
# machine's own menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv=d;winemenubuilder.exe=d"
export WINEPATH="\${KORVANTIS_WINEPATH-$(winpath "$qt_prefix/bin");$(winpath "$mingw_runtime");$(winpath "$pthread_runtime")}"
export FONTCONFIG_FILE="$build/wine-fontconfig/fonts.conf"
export USER=山田
# Qt on Windows sends its messages, and QtTest its results, to the debugger
# when no console is attached: this sends them to the terminal and CTest's log.
export QT_FORCE_STDERR_LOGGING=1
# Wine hides the caller's QT_* variables from Windows programs unless they are
# given as WINEQT_*: without this the tests' QT_QPA_PLATFORM=offscreen would not
# reach Qt, and they would run on the windows platform with no display.
for name in \$(compgen -e); do
  [[ \$name == QT_* ]] && export "WINE\$name=\${!name}"
done
# With no Wine server running yet (CTest run by hand), one is started here with
# Wine's own services, apart from the caller's output, and kept a minute past
# the last program: else the first test pays for the start, and a server
# that ends between two tests has to start again.
if [[ -f \$WINEPREFIX/system.reg ]] && ! /usr/lib/wine/wineserver64 -k0 2>/dev/null; then
  /usr/lib/wine/wineserver64 -p60
  /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1 || true
fi
exec /usr/lib/wine/wine64 "\$@"
EOF
chmod +x "$build/wine-run"
export WINEPREFIX=$build/wine
if [[ ! -f "$WINEPREFIX/.korvantis-ready" ]]; then
  step "Wine prefix"
  rm -rf "$WINEPREFIX"
  # wineboot's own exit code says little on a first start; the registry does.
  "$build/wine-run" wineboot -i >"$build/wineboot.log" 2>&1 || true
  WINEDEBUG=-all /usr/lib/wine/wineserver64 -w || true
  if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    cat "$build/wineboot.log" >&2
    echo "Making the Wine prefix $WINEPREFIX failed" >&2
    exit 1
  fi
  touch "$WINEPREFIX/.korvantis-ready"
fi
# One Wine server for all the tests, ended when the script ends.
WINEDEBUG=-all /usr/lib/wine/wineserver64 -p
# Wine's own services start with the first program and stay while the server
# does; started here, they hold no test's output pipe open (CTest would wait
# on it until its timeout).
"$build/wine-run" wineboot </dev/null >/dev/null 2>&1 || true
trap 'WINEPREFIX=$build/wine /usr/lib/wine/wineserver64 -k 2>/dev/null || true' EXIT

# --- Build ------------------------------------------------------------------
step "build"
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$build/wine-run" >"$build/configure.log" \
  || { cat "$build/configure.log"; exit 1; }
build_started=$SECONDS
cmake --build "$build" -j"$(nproc)"
echo "Cross-build: $((SECONDS - build_started)) s"

# --- Tests under Wine -------------------------------------------------------
step "tests under Wine"
tests_started=$SECONDS
# A failing test does not stop the zip and the desktop check; the script
# still ends with a failure.
failed=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@" | tee "$build/ctest.log" || failed=1
echo "Tests under Wine: $((SECONDS - tests_started)) s"
summary=$(grep -E '^[0-9]+% tests passed' "$build/ctest.log" || echo "no CTest summary")
skipped=$(grep -c 'Skipped$\|\*\*\*Skipped' "$build/ctest.log" || true)
echo "CTest under Wine: $summary; skipped: $skipped"

# --- A replay recorded under Wine, played by the Linux build ----------------
# The same number and choices make the same campaign on both systems: the
# Windows build records one (test_replay_file plays the Linux ones under
# Wine above), and the Linux build in build/, if there is one, plays it.
step "a replay from Wine on Linux"
wine_replays=$build/wine-replays
rm -rf "$wine_replays"
mkdir -p "$wine_replays"
if "$build/wine-run" "$build/tests/replay_recorder.exe" "$wine_replays" number 161803398 0; then
  if [[ -x build/tests/test_replay_file ]]; then
    KORVANTIS_EXTRA_REPLAYS=$wine_replays/replays QT_QPA_PLATFORM=offscreen \
      build/tests/test_replay_file keptReplaysPlayToTheirEnd || failed=1
  else
    echo "No Linux build in build/: the replay recorded under Wine is in $wine_replays/replays"
  fi
else
  echo "The replay could not be recorded under Wine" >&2
  failed=1
fi

# --- The zip and the setup program ------------------------------------------
step "package"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip_path=$root/Korvantis-$version-win64.zip
setup_path=$root/Korvantis-$version-win64-setup.exe
bash scripts/package-windows.sh "$build" "$qt_prefix" "$zip_path" "$setup_path"

# --- The packaged game on a Wine desktop -------------------------------------
step "desktop check"
bash tests/windows/desktop_check.sh "$zip_path" "$build/wine-run" || failed=1

# --- The setup program on a Wine desktop -------------------------------------
step "installer check"
bash tests/windows/installer_check.sh "$setup_path" "$build/package/Korvantis" "$build/package/files.txt" \
  "$build/wine-run" || failed=1

step "done: $zip_path ($(du -k "$zip_path" | cut -f1) KB), $setup_path ($(du -k "$setup_path" | cut -f1) KB)"
echo "CTest under Wine: $summary"
if ((failed)); then
  echo "Windows: FAILED (see the test output above)" >&2
  exit 1
fi
