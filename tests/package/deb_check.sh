#!/usr/bin/env bash
# The Debian package as a player gets it: lintian finds no error and no
# warning; installed with apt on this machine, the game reports its version,
# starts from its desktop entry's command on a private Xvfb with openbox,
# shows its title and ends through ﾌｧｲﾙ → 終了 with exit code 0; purged, it
# leaves none of the files it installed.
# Usage: deb_check.sh DEB VERSION
# The install part needs root (or sudo without a password) and a machine
# where no korvantis package is installed yet; elsewhere it is skipped with
# the reason. KORVANTIS_DEB_INSTALL=0 skips it too.
DEB=$(realpath "$1")
VERSION=$2
source "$(dirname "$0")/../desktop/session.sh"

# No warning is kept: any warning or error fails (informational tags, such
# as hardening notes on a test build, do not).
echo "lintian $(basename "$DEB")"
lintian --fail-on error,warning --display-info "$DEB" >"$WORKDIR/lintian.log" 2>&1 && status=0 || status=$?
grep -v 'running with root privileges' "$WORKDIR/lintian.log" || true
((status == 0)) || fail "lintian reports errors or warnings"
echo "lintian: clean"

sudo_cmd=()
if [[ "${KORVANTIS_DEB_INSTALL:-1}" == 0 ]]; then
  echo "SKIP: installing the package (KORVANTIS_DEB_INSTALL=0)"
  exit 0
elif [[ $(id -u) -ne 0 ]]; then
  if ! sudo -n true 2>/dev/null; then
    echo "SKIP: installing the package needs root or sudo without a password"
    exit 0
  fi
  sudo_cmd=(sudo -n)
fi
if dpkg-query -W -f='${Status}' korvantis 2>/dev/null | grep -q installed; then
  echo "SKIP: a korvantis package is installed on this machine already; it is left alone"
  exit 0
fi

purged=0
purge() {
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get purge -y -qq korvantis >"$WORKDIR/purge.log" 2>&1
}
# Whatever happens, the package does not stay on the machine.
trap '((purged)) || purge || true; cleanup' EXIT

DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$DEB" \
  >"$WORKDIR/install.log" 2>&1 || { cat "$WORKDIR/install.log" >&2; fail "apt-get install $DEB failed"; }
echo "installed with apt-get"
dpkg -L korvantis >"$WORKDIR/files"

# A player's PATH has /usr/games (Debian's /etc/profile); root's has not.
export PATH=$PATH:/usr/games
reported=$(korvantis --version) || fail "korvantis --version failed"
[[ "$reported" == "Korvantis $VERSION" ]] || fail "korvantis --version says \"$reported\", not \"Korvantis $VERSION\""
echo "korvantis --version: $reported"

# The menu's command, from the installed desktop entry.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.korvantis.Korvantis.desktop)
GAME=$(command -v "$exec_line") || fail "the desktop entry's command \"$exec_line\" is not on the PATH"
start_desktop
start_game
MAIN=$(wait_window Korvantis 60)
check_caption "$MAIN" Korvantis
# The title picture comes in with an effect of a second or two.
sleep 3
screenshot deb-title
# A key pressed while the window is still being activated can go astray:
# the menu is tried again until the game has ended.
for _ in $(seq 10); do
  press "$MAIN" alt+f
  sleep 0.5
  xdotool key c
  wait_until 6 bash -c "! kill -0 $GAME_PID 2>/dev/null" && break
done
game_running && fail "the game did not end after ﾌｧｲﾙ → 終了"
wait "$GAME_PID" && status=0 || status=$?
((status == 0)) || fail "the game ended with exit code $status (log: $(tail -n 5 "$WORKDIR/game.log"))"
echo "ﾌｧｲﾙ → 終了: exit code 0"

purge || { cat "$WORKDIR/purge.log" >&2; fail "apt-get purge korvantis failed"; }
purged=1
echo "purged"
# Every file is gone; a folder may stay only while another package owns it.
left=()
while IFS= read -r path; do
  [[ "$path" != /. ]] || continue
  [[ -e "$path" || -L "$path" ]] || continue
  if [[ -d "$path" && ! -L "$path" ]] && dpkg-query -S "$path" >/dev/null 2>&1; then
    continue
  fi
  left+=("$path")
done <"$WORKDIR/files"
((${#left[@]} == 0)) || fail "left after purge: ${left[*]}"
echo "nothing of the package is left ($(wc -l <"$WORKDIR/files") paths checked)"
echo "deb check passed"
