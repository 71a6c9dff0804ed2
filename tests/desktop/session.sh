# Shared by the desktop tests: a private X server with openbox, the game
# started against it, and helpers that wait for windows with a bounded poll.
# Every process started here is ended by its PID on exit.

set -euo pipefail
# The game starts as on a Japanese system, whatever this machine's locale.
export KORVANTIS_SYSTEM_LOCALE=ja_JP

PIDS=()
WORKDIR=$(mktemp -d)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cleanup() {
  local pid
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    pid=${PIDS[i]}
    kill "$pid" 2>/dev/null || true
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

# Polls a command until it succeeds, at most $1 seconds.
wait_until() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.05
  done
}

start_desktop() {
  # -displayfd makes the server pick a free display number itself.
  Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset 9>"$WORKDIR/display" 2>"$WORKDIR/xvfb.log" &
  PIDS+=($!)
  wait_until 20 test -s "$WORKDIR/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$WORKDIR/display")"
  wait_until 20 xdpyinfo >/dev/null 2>&1 || fail "display $DISPLAY not answering"
  openbox --sm-disable >"$WORKDIR/openbox.log" 2>&1 &
  PIDS+=($!)
  wait_until 20 window_manager_running || fail "openbox did not start"
}

window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts the game; extra arguments are environment settings. Its settings,
# records and autosave live in this session's folder, never the user's.
start_game() {
  env QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$WORKDIR/config" XDG_DATA_HOME="$WORKDIR/data" \
    "$@" "$GAME" >"$WORKDIR/game.log" 2>&1 &
  GAME_PID=$!
  PIDS+=($GAME_PID)
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }

# The visible window of the game with exactly this _NET_WM_NAME; one the
# window manager framed when there are several (Qt's native child windows
# carry their window's name too).
find_window() {
  local title=$1 id found=""
  for id in $(xdotool search --onlyvisible --pid "$GAME_PID" --name . 2>/dev/null); do
    [[ "$(window_name "$id")" == "$title" ]] || continue
    if xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q =; then
      echo "$id"
      return 0
    fi
    found=${found:-$id}
  done
  [[ -n "$found" ]] && echo "$found"
}

wait_window() {
  local title=$1 limit=${2:-30} id=""
  local end=$((SECONDS + limit))
  until id=$(find_window "$title"); do
    ((SECONDS < end)) || fail "no window \"$title\" after ${limit}s (visible: $(visible_titles))"
    game_running || fail "the game ended while waiting for \"$title\""
    sleep 0.05
  done
  echo "$id"
}

wait_window_gone() {
  local title=$1 limit=${2:-30}
  local end=$((SECONDS + limit))
  while find_window "$title" >/dev/null; do
    ((SECONDS < end)) || fail "window \"$title\" still shown after ${limit}s"
    sleep 0.05
  done
}

# _NET_WM_NAME as the window manager reads it (UTF-8).
window_name() {
  xprop -id "$1" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}

visible_titles() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$GAME_PID" --name . 2>/dev/null); do
    printf '%s\n' "$(window_name "$id")"
  done | sort -u | while read -r title; do printf '[%s] ' "$title"; done
  return 0
}

# WM_NAME, the old-style caption, as the window manager reads it.
window_wm_name() {
  xprop -id "$1" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([A-Z0-9_]*) = "\(.*\)"$/\1/p'
}

check_caption() {
  local id=$1 title=$2
  [[ "$(window_name "$id")" == "$title" ]] || fail "_NET_WM_NAME is \"$(window_name "$id")\", not \"$title\""
  [[ "$(window_wm_name "$id")" == "$title" ]] || fail "WM_NAME is \"$(window_wm_name "$id")\", not \"$title\""
  echo "caption ok: $title"
}

# The window this one is transient for, as a decimal id.
transient_for() {
  local hex
  hex=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  [[ -n "$hex" ]] && echo $((hex))
}

window_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }

# Clicks the close button of the window manager's frame (top right).
click_frame_close() {
  local id=$1 info x y width extents left right top
  info=$(xwininfo -id "$id")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/^ *Width: *//p' <<<"$info")
  extents=$(xprop -id "$id" -notype _NET_FRAME_EXTENTS | sed -n 's/.*= \(.*\)$/\1/p' | tr -d ' ')
  IFS=, read -r left right top _ <<<"$extents"
  xdotool mousemove $((x + width + right - 11)) $((y - top / 2)) click 1
}

# The frame's top-left corner on the screen: the client area's absolute
# position less the frame the window manager put around it.
frame_position() {
  local id=$1 info x y extents left top
  info=$(xwininfo -id "$id")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  extents=$(xprop -id "$id" -notype _NET_FRAME_EXTENTS | sed -n 's/.*= \(.*\)$/\1/p' | tr -d ' ')
  IFS=, read -r left _ top _ <<<"$extents"
  echo "$((x - left)) $((y - top))"
}

# Asks the window manager to activate the window, waits (bounded) until it
# is, and presses the keys there.
press() {
  local id=$1
  shift
  xdotool windowactivate "$id" 2>/dev/null || true
  wait_until 3 bash -c "[[ \$(xdotool getactivewindow 2>/dev/null) == $id ]]" || true
  xdotool key "$@"
}

screenshot() {
  [[ -n "${KORVANTIS_SCREENSHOTS:-}" ]] || return 0
  mkdir -p "$KORVANTIS_SCREENSHOTS"
  import -window root "$KORVANTIS_SCREENSHOTS/$1.png"
}
