#!/usr/bin/env bash
# The game natively on Wayland: a private headless Weston with its own
# runtime folder and socket, no X display. Checks that
#  1. the real game binary opens its main window there as a Wayland client;
#  2. a campaign begins and plays through the real windows, each attached
#     to the window it was opened from (test_wayland_session);
#  3. a game whose Qt lacks the Wayland plugin names that cause and the
#     Debian package, not the running display.
# Every process started here is ended by its PID on exit.
#   wayland_session.sh <korvantis> <test_wayland_session> <Qt plugin folder>
set -euo pipefail

GAME=$1
SESSION_TEST=$2
QT_PLUGINS=$3
SKIP=77

if ! command -v weston >/dev/null 2>&1; then
  echo "SKIP: weston is not installed (bash scripts/install-deps.sh --tests)"
  exit $SKIP
fi
if ! ls "$QT_PLUGINS"/platforms/libqwayland-*.so >/dev/null 2>&1; then
  echo "SKIP: Qt's Wayland platform plugin is not installed (qt6-wayland)"
  exit $SKIP
fi

PIDS=()
WORKDIR=$(mktemp -d)
cleanup() {
  local pid
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    kill "${PIDS[i]}" 2>/dev/null || true
  done
  for pid in "${PIDS[@]}"; do
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$WORKDIR"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAIL: $*" >&2
  for log in "$WORKDIR"/*.log; do
    [[ -f "$log" ]] || continue
    echo "--- $(basename "$log") (last lines)" >&2
    tail -n 20 "$log" >&2
  done
  exit 1
}

wait_until() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

# The session: nothing of the player's desktop leaks in.
export XDG_RUNTIME_DIR="$WORKDIR/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
SOCKET="korvantis-test-$$"
unset DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE XDG_CURRENT_DESKTOP QT_QPA_PLATFORM
export HOME="$WORKDIR/home" XDG_CONFIG_HOME="$WORKDIR/home/.config" XDG_DATA_HOME="$WORKDIR/home/.local/share"
mkdir -p "$HOME"

weston --backend=headless-backend.so --socket="$SOCKET" --idle-time=0 --no-config >"$WORKDIR/weston.log" 2>&1 &
PIDS+=($!)
wait_until 30 test -S "$XDG_RUNTIME_DIR/$SOCKET" || fail "weston did not open its socket"
export WAYLAND_DISPLAY="$SOCKET"

# 1. The real game: its main window reaches the compositor as a toplevel
#    with the game's title.
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland "$GAME" >"$WORKDIR/game.log" 2>&1 &
GAME_PID=$!
PIDS+=($GAME_PID)
mapped() { grep -q 'xdg_toplevel@[0-9]*\.set_title("Korvantis")' "$WORKDIR/game.log"; }
wait_until 120 mapped || fail "the game's main window never reached the compositor"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"
grep -q 'xcb\|could not connect to display' "$WORKDIR/game.log" && fail "the game tried X instead of Wayland"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
echo "ok: the game opened its main window natively on Weston"

# 2. A campaign through the real windows. What the compositor is told is
#    read from the client's protocol log: every toplevel but the main window
#    must name its parent, or the compositor cannot place it over that one.
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland "$SESSION_TEST" >"$WORKDIR/session.log" 2>"$WORKDIR/protocol.log" ||
  fail "test_wayland_session failed"
cat "$WORKDIR/session.log"
parents=$(awk '
  /get_toplevel\(new id xdg_toplevel@/ {
    match($0, /xdg_toplevel@[0-9]+\)/); id = substr($0, RSTART, RLENGTH - 1)
    n++; rec[id] = n; parent[n] = ""; title[n] = ""
  }
  /xdg_toplevel@[0-9]+\.set_parent\(/ {
    match($0, /xdg_toplevel@[0-9]+\.set_parent/); id = substr($0, RSTART, RLENGTH - 11)
    p = $0; sub(/.*set_parent\(/, "", p); sub(/\).*/, "", p); parent[rec[id]] = p
  }
  /xdg_toplevel@[0-9]+\.set_title\(/ {
    match($0, /xdg_toplevel@[0-9]+\.set_title/); id = substr($0, RSTART, RLENGTH - 10)
    t = $0; sub(/.*set_title\("/, "", t); sub(/"\).*/, "", t); title[rec[id]] = t
  }
  END {
    for (i = 1; i <= n; i++)
      if (title[i] != "Korvantis" && (parent[i] == "" || parent[i] == "nil")) { bad++; print "no parent: \"" title[i] "\"" }
    print n " toplevels, " bad + 0 " without a parent"
  }' "$WORKDIR/protocol.log")
echo "$parents"
[[ "$parents" == *" 0 without a parent" ]] || fail "windows the compositor cannot place: $parents"
[[ "$parents" != "0 toplevels"* ]] || fail "no window reached the compositor"

# 3. The same running compositor, a Qt without the Wayland plugin.
mkdir -p "$WORKDIR/noplugin/plugins/platforms"
for plugin in "$QT_PLUGINS"/platforms/*.so; do
  [[ "$(basename "$plugin")" == *wayland* ]] || ln -s "$plugin" "$WORKDIR/noplugin/plugins/platforms/"
done
cp "$GAME" "$WORKDIR/noplugin/"
printf '[Paths]\nPlugins = %s\n' "$WORKDIR/noplugin/plugins" >"$WORKDIR/noplugin/qt.conf"
set +e
"$WORKDIR/noplugin/$(basename "$GAME")" >"$WORKDIR/noplugin.log" 2>&1
code=$?
set -e
said=$(cat "$WORKDIR/noplugin.log")
((code != 0 && code != 134)) || fail "expected a plain failure, got exit $code: $said"
[[ "$said" == *"Wayland platform plugin is not installed"*"qt6-wayland"* ]] ||
  fail "the cause was not named: $said"
[[ "$said" != *"not running"* ]] || fail "blamed the running display: $said"
echo "ok: without the plugin: $said"
