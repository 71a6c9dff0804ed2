#!/usr/bin/env bash
# The packaged Windows game on a Wine desktop: the zip unpacked into a new
# folder, a new Wine prefix whose user folder has a Japanese name, a private
# Xvfb with openbox, keys sent with xdotool. Checks the title window and its
# picture, a campaign started from the keyboard up to its first battle, the
# manual on F1, ﾌｧｲﾙ → 終了 ending the process with exit code 0, and the
# autosave written there resumed by a second run (ﾌｧｲﾙ → 続きから).
# Usage: desktop_check.sh ZIP WINE_RUN
# KORVANTIS_SCREENSHOTS, when set, names a folder for screenshots.
ZIP=$(realpath "$1")
WINE_RUN=$(realpath "$2")
source "$(dirname "$0")/../desktop/session.sh"
source "$(dirname "$0")/wine_windows.sh"

export KORVANTIS_WINEPREFIX=$WORKDIR/wine
# The game starts as on a Japanese Windows, whatever Wine takes for its locale.
export KORVANTIS_SYSTEM_LOCALE=ja_JP
GAME_DIR=$WORKDIR/game
unzip -q "$ZIP" -d "$GAME_DIR"
GAME=$GAME_DIR/Korvantis/Korvantis.exe
[[ -f "$GAME" ]] || fail "no Korvantis/Korvantis.exe in $ZIP"

# The Wine server of the new prefix goes with the other processes.
trap 'WINEPREFIX=$KORVANTIS_WINEPREFIX /usr/lib/wine/wineserver64 -k 2>/dev/null || true; cleanup' EXIT
start_desktop
# The prefix is made on the private display: the Wine services that wineboot
# starts stay with the server, and with them the display they were given;
# made without one, the game's windows could not be created.
echo "new Wine prefix"
"$WINE_RUN" wineboot -i >/dev/null 2>&1 || fail "wineboot failed"
APPDATA_DIR=$(echo "$KORVANTIS_WINEPREFIX"/drive_c/users/山田/AppData/Roaming)
[[ -d "$APPDATA_DIR" ]] || fail "the Wine prefix has no user folder 山田 ($(ls "$KORVANTIS_WINEPREFIX/drive_c/users"))"

# Only the game's own DLLs: none of the build's are on the path.
start_windows_game() {
  (cd "$GAME_DIR/Korvantis" && unset QT_QPA_PLATFORM && KORVANTIS_WINEPATH= KORVANTIS_TEST_SEED=5 exec "$WINE_RUN" Korvantis.exe) >"$WORKDIR/game.log" 2>&1 &
  GAME_PID=$!
  PIDS+=($GAME_PID)
}

# Ends the game through ﾌｧｲﾙ → 終了 and expects exit code 0.
quit_from_menu() {
  local main=$1 status
  press "$main" alt+f
  sleep 0.5
  xdotool key c
  wait_until 60 bash -c "! kill -0 $GAME_PID 2>/dev/null" || fail "the game did not end after ﾌｧｲﾙ → 終了 (shown: $(visible_titles))"
  wait "$GAME_PID" && status=0 || status=$?
  ((status == 0)) || fail "the game ended with exit code $status"
  echo "ﾌｧｲﾙ → 終了: exit code 0"
}

# The mean brightness (0..1) of a rectangle of the screen.
brightness() {
  local shot=$1 geometry=$2
  convert "$shot" -crop "$geometry" +repage -colorspace Gray -format '%[fx:mean]' info:
}

window_geometry() { # "WxH+X+Y" of the client area
  local info
  info=$(xwininfo -id "$1")
  printf '%sx%s+%s+%s' "$(sed -n 's/^ *Width: *//p' <<<"$info")" "$(sed -n 's/^ *Height: *//p' <<<"$info")" \
    "$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")" "$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"
}

shot() {
  local name=$1 path=$WORKDIR/$1.png
  import -window root "$path"
  if [[ -n "${KORVANTIS_SCREENSHOTS:-}" ]]; then
    mkdir -p "$KORVANTIS_SCREENSHOTS"
    cp "$path" "$KORVANTIS_SCREENSHOTS/windows-$name.png"
  fi
  echo "$path"
}

# --- First run: title, manual, a campaign up to its first battle, 終了. ---
start_windows_game
MAIN=$(wait_window Korvantis 120)
check_caption "$MAIN" Korvantis
xdotool windowactivate "$MAIN" 2>/dev/null || true
# The title picture comes in with an effect of at most a second or two.
sleep 4
geometry=$(window_geometry "$MAIN")
read -r w h x y < <(sed 's/[x+]/ /g' <<<"$geometry")
# The picture fills the window's upper part, below the menu bar.
picture="$((w - 20))x$((h / 2))+$((x + 10))+$((y + h / 4))"
title_shot=$(shot title)
level=$(brightness "$title_shot" "$picture")
echo "title picture brightness: $level"
awk -v l="$level" 'BEGIN { exit !(l > 0.05) }' || fail "the title picture is black (brightness $level in $picture)"
colours=$(convert "$title_shot" -crop "$picture" +repage -unique-colors -format '%w' info:)
((colours > 16)) || fail "the title window shows only $colours colours: no picture"

# F1: the manual.
press "$MAIN" F1
HELP=$(wait_window "Korvantis ヘルプ" 60)
check_caption "$HELP" "Korvantis ヘルプ"
sleep 1
help_shot=$(shot manual)
level=$(brightness "$help_shot" "$(window_geometry "$HELP")")
awk -v l="$level" 'BEGIN { exit !(l > 0.3) }' || fail "the manual window is dark (brightness $level)"
press "$HELP" Escape
wait_window_gone "Korvantis ヘルプ" 30

# A new campaign: ﾌｧｲﾙ → 創業, the nation choice answered with Return.
for _ in $(seq 20); do
  press "$MAIN" alt+f
  sleep 0.5
  xdotool key s
  find_window "国選択" >/dev/null && break
  sleep 1
done
FORM5=$(wait_window "国選択" 30)
check_caption "$FORM5" "国選択"
press "$FORM5" Return
wait_window_gone "国選択" 30
echo "campaign started"

# A turn, answered with the keyboard until the battle window has come up
# and the turn is over.
play_turn() {
  BATTLE_SEEN=0
  local end=$((SECONDS + 600)) titles id
  while ((SECONDS < end)); do
    game_running || fail "the game ended during a turn (log: $(tail -n 5 "$WORKDIR/game.log"))"
    titles=$(visible_titles)
    if [[ "$titles" == *"[出兵武将選択]"* ]] && id=$(find_window "出兵武将選択"); then
      press "$id" Down Return alt+z
      sleep 0.5
    elif [[ "$titles" == *"[出兵先選択]"* ]] && id=$(find_window "出兵先選択"); then
      press "$id" Return
      sleep 0.5
    elif [[ "$titles" == *"[出陣させる武将を選択]"* ]] && id=$(find_window "出陣させる武将を選択"); then
      press "$id" Return
      sleep 0.5
    elif id=$(find_window "開戦"); then
      if ((!BATTLE_SEEN)); then
        BATTLE_SEEN=1
        check_caption "$id" "開戦"
        sleep 2
        if [[ -n "${1:-}" ]]; then
          battle_shot=$(shot "$1")
          level=$(brightness "$battle_shot" "$(window_geometry "$id")")
          echo "battle window brightness: $level"
        fi
      fi
      xdotool key alt+x
      sleep 0.5
    elif [[ "$titles" == *"[情報]"* ]] && id=$(find_window "情報") && window_state "$id" | grep -q MODAL; then
      press "$id" Return
      sleep 0.5
    elif id=$(find_window "人材登用") || id=$(find_window "滅亡") || id=$(find_window "天下統一"); then
      press "$id" Return
      sleep 0.5
    elif [[ "$titles" == "[Korvantis] " ]]; then
      sleep 2
      [[ "$(visible_titles)" == "[Korvantis] " ]] && break
    else
      sleep 0.3
    fi
  done
  ((SECONDS < end)) || fail "the turn did not end (shown: $(visible_titles))"
  ((BATTLE_SEEN)) || fail "no battle window in the turn"
}

press "$MAIN" alt+z
play_turn battle
echo "first turn played"
quit_from_menu "$MAIN"

autosave=$(find "$APPDATA_DIR/Korvantis" -name autosave.dat 2>/dev/null | head -n1)
[[ -n "$autosave" ]] || fail "no autosave under %APPDATA%\\Korvantis ($(find "$KORVANTIS_WINEPREFIX/drive_c/users" -name 'autosave*'))"
echo "autosave: C:${autosave#"$KORVANTIS_WINEPREFIX"/drive_c}"

# --- Second run: ﾌｧｲﾙ → 続きから resumes the campaign. ---
start_windows_game
MAIN=$(wait_window Korvantis 120)
xdotool windowactivate "$MAIN" 2>/dev/null || true
sleep 3
for _ in $(seq 20); do
  press "$MAIN" alt+f
  sleep 0.5
  xdotool key r
  sleep 1
  # Only a campaign in progress answers the turn key.
  press "$MAIN" alt+z
  find_window "出兵先選択" >/dev/null && break
  sleep 1
done
wait_window "出兵先選択" 30 >/dev/null
echo "the campaign resumed: its turn begins"
shot resumed >/dev/null
# A turn cannot be called off: it is played to its end before 終了.
play_turn
echo "the resumed campaign's turn played"
quit_from_menu "$MAIN"

echo "1 passed, 0 failed"
