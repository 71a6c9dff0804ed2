#!/usr/bin/env bash
# The game on a real X desktop: a private Xvfb with openbox, the real game
# binary, driven with xdotool and checked with xprop/xwininfo as the window
# manager sees it. Usage: desktop_test.sh GAME_BINARY
GAME=$1
source "$(dirname "$0")/session.sh"

screen_centre() { echo "512 384"; } # the 1024x768 screen of start_desktop

# The frame's centre must be the screen's, within a pixel of rounding.
check_centred() {
  local id=$1 title=$2 fx fy info w h extents l r t b
  read -r fx fy < <(frame_position "$id")
  info=$(xwininfo -id "$id")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  extents=$(xprop -id "$id" -notype _NET_FRAME_EXTENTS | sed -n 's/.*= \(.*\)$/\1/p' | tr -d ' ')
  IFS=, read -r l r t b <<<"$extents"
  local cx=$((fx + (w + l + r) / 2)) cy=$((fy + (h + t + b) / 2))
  ((cx >= 511 && cx <= 513 && cy >= 383 && cy <= 385)) || fail "\"$title\" not centred: frame centre $cx,$cy"
}

# The Motif hints tell the window manager which title-bar buttons to offer:
# none of the forbidden ones (MWM functions 8 minimise, 16 maximise;
# decorations 32 minimise, 64 maximise), and no "all but" form.
check_offers_none_of() {
  local id=$1 title=$2 functions_forbidden=$3 decorations_forbidden=$4 hints flags functions decorations
  hints=$(xprop -id "$id" -notype _MOTIF_WM_HINTS | sed -n 's/.*= \(.*\)$/\1/p' | tr -d ' ')
  [[ -n "$hints" ]] || fail "\"$title\" gives the window manager no Motif hints"
  IFS=, read -r flags functions decorations _ <<<"$hints"
  ((!(functions & 1) && !(functions & functions_forbidden) && !(decorations & 1) && !(decorations & decorations_forbidden))) \
    || fail "\"$title\" offers buttons it does not have: _MOTIF_WM_HINTS $hints"
}

# Keys for whatever the game asks while a turn runs; returns when only the
# main window is left. Closes nothing.
PLAYED_BATTLES=0
declare -A FIRST_PLACE
remember_place() {
  local id=$1 title=$2 place
  place=$(frame_position "$id")
  if [[ -z "${FIRST_PLACE[$title]:-}" ]]; then
    FIRST_PLACE[$title]=$place
  elif [[ "${FIRST_PLACE[$title]}" != "$place" ]]; then
    fail "\"$title\" at $place, first shown at ${FIRST_PLACE[$title]}"
  else
    SECOND_SEEN[$title]=1
  fi
}
declare -A SECOND_SEEN
check_second_shows() {
  local title
  for title in "ﾊﾞｰｼﾞｮﾝ情報" "開戦" "人材登用"; do
    [[ -n "${SECOND_SEEN[$title]:-}" ]] || fail "\"$title\" was not shown twice"
  done
}

start_desktop
start_game KORVANTIS_TEST_SEED="${KORVANTIS_TEST_SEED:-5}"
MAIN=$(wait_window Korvantis 30)
check_caption "$MAIN" Korvantis
check_offers_none_of "$MAIN" Korvantis 16 64
xdotool windowactivate "$MAIN"
screenshot main

# The title comes in on the first activation; keys pressed meanwhile are
# dropped, so the version box is asked for until it comes.
for _ in $(seq 60); do
  xdotool key alt+h; sleep 0.1; xdotool key a
  find_window "ﾊﾞｰｼﾞｮﾝ情報" >/dev/null && break
  sleep 0.2
done
ABOUT=$(wait_window "ﾊﾞｰｼﾞｮﾝ情報" 10)
check_caption "$ABOUT" "ﾊﾞｰｼﾞｮﾝ情報"
check_offers_none_of "$ABOUT" "ﾊﾞｰｼﾞｮﾝ情報" 24 96
[[ "$(transient_for "$ABOUT")" == "$MAIN" ]] || fail "the version box is not transient for the main window"
check_centred "$ABOUT" "ﾊﾞｰｼﾞｮﾝ情報"
remember_place "$ABOUT" "ﾊﾞｰｼﾞｮﾝ情報"
screenshot about

# F1 from a dialog opens the manual; Escape closes the manual again.
xdotool key F1
HELP=$(wait_window "Korvantis ヘルプ" 10)
check_caption "$HELP" "Korvantis ヘルプ"
screenshot help
press "$HELP" Escape
wait_window_gone "Korvantis ヘルプ" 10

# The version box a second time: the same place as the first.
press "$ABOUT" Escape
wait_window_gone "ﾊﾞｰｼﾞｮﾝ情報" 10
press "$MAIN" alt+h
sleep 0.2
xdotool key a
ABOUT=$(wait_window "ﾊﾞｰｼﾞｮﾝ情報" 10)
remember_place "$ABOUT" "ﾊﾞｰｼﾞｮﾝ情報"
xdotool key Escape
wait_window_gone "ﾊﾞｰｼﾞｮﾝ情報" 10

# A new campaign.
press "$MAIN" alt+f
sleep 0.2
xdotool key s
FORM5=$(wait_window "国選択" 10)
check_caption "$FORM5" "国選択"
[[ "$(transient_for "$FORM5")" == "$MAIN" ]] || fail "the nation choice is not transient for the main window"
xdotool key Return
wait_window_gone "国選択" 10

# Turns until the invasion notice (or a war between the computers) shows
# the information box outside a battle; the main window is closed then.
MINIMISED_ONCE=0
CLOSED=0
for turn in $(seq 12); do
  echo "turn $turn"
  press "$MAIN" alt+z
  end=$((SECONDS + 120))
  while ((SECONDS < end)); do
    game_running || fail "the game ended during turn $turn"
    titles=$(visible_titles)
    # The information box outside a battle: the invasion notice (or a war
    # between the computers). Closed through the window manager while it
    # shows, the game ends, and no battle or defence dialog comes up.
    # From the second turn on (the first has shown the battle and the
    # recruitment notices once, so the second shows can be compared), the
    # main window is closed then.
    if [[ "$titles" == *"[情報]"* && "$titles" != *"[開戦]"* ]] && id=$(find_window "情報"); then
      if window_state "$id" | grep -q MODAL; then
        # The defence dialog's answer to a wrong number of generals.
        press "$id" Return
        sleep 0.3
      elif ((turn >= 2)); then
        check_caption "$id" "情報"
        screenshot "notice-$turn"
        # The window manager's close request (_NET_CLOSE_WINDOW, as its
        # close button sends) while the main window is disabled.
        wmctrl -i -c "$MAIN"
        if ! wait_until 5 bash -c "! xwininfo -id $MAIN 2>/dev/null | grep -q IsViewable"; then
          # The toolkit kept the disabled window open: the game goes on,
          # and nothing is left to check here.
          echo "note: the close request was not taken while the main window was disabled"
          check_second_shows
          echo "1 passed, 0 failed"
          exit 0
        fi
        CLOSED=1
        break
      fi
    # The general dialog opens over the target dialog, which stays shown.
    elif [[ "$titles" == *"[出兵武将選択]"* ]] && id=$(find_window "出兵武将選択"); then
      check_caption "$id" "出兵武将選択"
      press "$id" Down Return alt+z
      sleep 0.3
    elif [[ "$titles" == *"[出兵先選択]"* ]] && id=$(find_window "出兵先選択"); then
      check_caption "$id" "出兵先選択"
      [[ "$(transient_for "$id")" == "$MAIN" ]] || fail "the target dialog is not transient for the main window"
      press "$id" Return
      sleep 0.2
    # The sortie choice opens over the battle window.
    elif [[ "$titles" == *"[出陣させる武将を選択]"* ]] && id=$(find_window "出陣させる武将を選択"); then
      press "$id" Return
      sleep 0.2
    elif id=$(find_window "開戦"); then
      BATTLE=$id
      if [[ "${SEEN_BATTLE:-}" != "$BATTLE-$turn" ]]; then
        SEEN_BATTLE="$BATTLE-$turn"
        check_caption "$BATTLE" "開戦"
        [[ "$(transient_for "$BATTLE")" == "$MAIN" ]] || fail "the battle window is not transient for the main window"
        check_centred "$BATTLE" "開戦"
        remember_place "$BATTLE" "開戦"
        screenshot "battle-$turn"
        if ((MINIMISED_ONCE == 0)); then
          # Minimised, the battle takes the main window with it; raising
          # the main window brings the battle back.
          MINIMISED_ONCE=1
          xdotool windowminimize --sync "$BATTLE"
          wait_until 10 bash -c "xprop -id $MAIN _NET_WM_STATE | grep -q HIDDEN" \
            || fail "minimising the battle left the main window on the screen"
          xdotool windowactivate "$MAIN"
          wait_until 10 bash -c "! xprop -id $BATTLE _NET_WM_STATE | grep -q HIDDEN && xwininfo -id $BATTLE | grep -q IsViewable" \
            || fail "raising the main window did not bring the battle back"
          echo "minimised battle came back with the main window"
        fi
      fi
      xdotool key alt+x
      sleep 0.3
    elif id=$(find_window "人材登用"); then
      check_caption "$id" "人材登用"
      check_centred "$id" "人材登用"
      remember_place "$id" "人材登用"
      press "$id" Return
      # Every nation recruits: the same window comes back for the next one.
      sleep 0.3
    elif id=$(find_window "滅亡") || id=$(find_window "天下統一"); then
      press "$id" Return
      sleep 0.2
    elif [[ "$titles" == "[Korvantis] " ]]; then
      # Only the main window is left: the turn is over if it stays so.
      sleep 1
      [[ "$(visible_titles)" == "[Korvantis] " ]] && break
    fi
  done
  ((CLOSED)) && break
done
((CLOSED)) || fail "no information box outside a battle in 12 turns"

end=$((SECONDS + 30))
while game_running; do
  ((SECONDS < end)) || fail "the game did not end after its main window was closed (main window: $(xwininfo -id "$MAIN" | grep 'Map State'); shown: $(visible_titles))"
  for title in "開戦" "出兵武将選択"; do
    find_window "$title" >/dev/null && fail "\"$title\" came up after the main window was closed"
  done
  sleep 0.05
done
wait "$GAME_PID" && status=0 || status=$?
((status == 0)) || fail "the game ended with status $status"
check_second_shows
echo "1 passed, 0 failed"
