#!/usr/bin/env bash
# The Windows setup program under Wine, in a new prefix on a Japanese system
# (user folder 山田, ANSI code page 932) on a private Xvfb with openbox:
# - an older build installed with /S, then this one over it: upgraded in
#   place (version, files, the older build's own file gone);
# - the Start-menu shortcut leads to the installed Korvantis.exe with its
#   icon; started from there the game shows its title, begins a campaign
#   (which writes the autosave) and ends through ﾌｧｲﾙ → 終了 with exit code 0;
#   while it runs, setup and the uninstaller refuse and change nothing;
# - uninstall.exe /S removes every file of the game, the shortcuts and the
#   entry in "Apps", and keeps the autosave, which a reinstalled game
#   resumes (ﾌｧｲﾙ → 続きから).
# Usage: installer_check.sh SETUP_EXE STAGE FILE_LIST WINE_RUN
# KORVANTIS_SCREENSHOTS, when set, names a folder for screenshots; the
# reinstall is then made through the setup's pages, each one shot.
SETUP=$(realpath "$1")
STAGE=$(realpath "$2")
LIST=$(realpath "$3")
WINE_RUN=$(realpath "$4")
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/tests/desktop/session.sh"
source "$ROOT/tests/windows/wine_windows.sh"
started=$SECONDS

# A Japanese system: Wine takes its language and code page from the locale,
# compiled here into the session's folder (nothing of the machine changes).
mkdir -p "$WORKDIR/locale"
localedef -i ja_JP -f UTF-8 "$WORKDIR/locale/ja_JP.UTF-8" 2>/dev/null \
  || fail "localedef cannot make ja_JP.UTF-8 (package locales)"
export LOCPATH=$WORKDIR/locale
{ export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8; } 2>/dev/null # bash itself cannot see LOCPATH
export KORVANTIS_WINEPREFIX=$WORKDIR/wine
# Only the game's own DLLs, none of the build's.
export KORVANTIS_WINEPATH=
unset QT_QPA_PLATFORM
trap 'WINEPREFIX=$KORVANTIS_WINEPREFIX /usr/lib/wine/wineserver64 -k 2>/dev/null || true; cleanup' EXIT
start_desktop
"$WINE_RUN" wineboot -i >/dev/null 2>&1 || fail "wineboot failed"

USER_DIR=$KORVANTIS_WINEPREFIX/drive_c/users/山田
[[ -d "$USER_DIR" ]] || fail "the Wine prefix has no user folder 山田"
INSTALL_DIR=$USER_DIR/AppData/Local/Programs/Korvantis
INSTALL_WIN='C:\users\山田\AppData\Local\Programs\Korvantis'
APPDATA_DIR=$USER_DIR/AppData/Roaming/Korvantis
START_LINK="$USER_DIR/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Korvantis.lnk"
DESKTOP_LINK=$USER_DIR/Desktop/Korvantis.lnk
KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvantis'

step() { echo "-- $* ($((SECONDS - started)) s)"; }

# The game's entry in "Apps", one "name=value" line each; nothing without one.
uninstall_entry() {
  rm -f "$WORKDIR/entry.reg"
  "$WINE_RUN" reg export "$KEY" "Z:${WORKDIR//\//\\}\\entry.reg" /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$WORKDIR/entry.reg" | tr -d '\r' \
    | sed -n 's/^"\([^"]*\)"=\(dword:\)\{0,1\}"\{0,1\}\(.*\)$/\1=\3/p' | sed 's/"$//; s/\\\\/\\/g; s/\\"/"/g'
}
entry_value() { uninstall_entry | sed -n "s/^$1=//p"; }

install_silently() { # SETUP: expects exit code 0
  "$WINE_RUN" "$1" /S >"$WORKDIR/setup.log" 2>&1 || fail "$(basename "$1") /S ended with exit code $?"
}

installed_files_match() {
  local file
  while IFS= read -r file; do
    cmp -s "$STAGE/$file" "$INSTALL_DIR/$file" || fail "installed $file differs from the package's (or is missing)"
  done <"$LIST"
  [[ -f "$INSTALL_DIR/uninstall.exe" ]] || fail "no uninstall.exe"
}

# --- An older build, then this one over it ---------------------------------
step "an older build"
version=$(sed -n 's/^\([0-9.]*\)$/\1/p' <<<"$(basename "$SETUP" | sed -n 's/^Korvantis-\(.*\)-win64-setup\.exe$/\1/p')")
[[ -n "$version" ]] || fail "cannot read the version from $(basename "$SETUP")"
old_stage=$WORKDIR/old/Korvantis
mkdir -p "$old_stage"
cp -al "$STAGE/." "$old_stage/"
echo "a file only the older build has" >"$old_stage/older-only.txt"
{ cat "$LIST"; echo older-only.txt; } >"$WORKDIR/old/files.txt"
KORVANTIS_INSTALLER_STORE=1 bash "$ROOT/scripts/make-installer.sh" "$old_stage" "$WORKDIR/old/files.txt" 0.1 \
  "$WORKDIR/old/Korvantis-0.1-win64-setup.exe" >"$WORKDIR/old/makensis.log" 2>&1 \
  || { cat "$WORKDIR/old/makensis.log" >&2; fail "building the older setup failed"; }
install_silently "$WORKDIR/old/Korvantis-0.1-win64-setup.exe"
[[ "$(entry_value DisplayVersion)" == 0.1 ]] || fail "the older build's entry says version \"$(entry_value DisplayVersion)\""
[[ -f "$INSTALL_DIR/older-only.txt" ]] || fail "the older build is not installed in $INSTALL_DIR"
echo "Korvantis 0.1 installed with /S"

step "upgrade to $version"
install_silently "$SETUP"
installed_files_match
[[ ! -e "$INSTALL_DIR/older-only.txt" ]] || fail "the older build's own file stayed after the upgrade"
uninstall_entry >"$WORKDIR/entry.txt"
expect_entry() {
  grep -qxF "$1=$2" "$WORKDIR/entry.txt" || fail "the entry in Apps has no $1=$2: $(tr '\n' ' ' <"$WORKDIR/entry.txt")"
}
expect_entry DisplayName Korvantis
expect_entry DisplayVersion "$version"
expect_entry Publisher "The Korvantis developers"
expect_entry DisplayIcon "$INSTALL_WIN\\Korvantis.exe,0"
expect_entry UninstallString "\"$INSTALL_WIN\\uninstall.exe\""
expect_entry InstallLocation "$INSTALL_WIN"
size_kb=$((16#$(entry_value EstimatedSize)))
((size_kb > $(du -sk "$STAGE" | cut -f1) / 2)) || fail "EstimatedSize is $size_kb KB"
echo "upgraded in place to $version: $(wc -l <"$LIST") files, entry in Apps ($size_kb KB)"
[[ ! -e "$DESKTOP_LINK" ]] || fail "a desktop shortcut was made without being chosen"

# The pages follow the system's language: English where it is not Japanese.
for language in "C.UTF-8 Korvantis Setup" "ja_JP.UTF-8 Korvantis セットアップ"; do
  read -r locale title <<<"$language"
  (export LC_ALL=$locale LANG=$locale; exec "$WINE_RUN" "$SETUP") >/dev/null 2>&1 &
  GAME_PID=$! # for the window waits: the setup, while it runs
  PIDS+=($GAME_PID)
  wait_window "$title" 60 >/dev/null
  [[ $locale == C.* ]] && screenshot installer-english
  kill "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null || true
  echo "$locale: the setup's window is \"$title\""
done

# --- The game from the Start-menu shortcut ----------------------------------
step "the game from the Start-menu shortcut"
[[ -f "$START_LINK" ]] || fail "no Start-menu shortcut"
link=$(perl "$ROOT/tests/windows/shortcut_target.pl" "$START_LINK" cp932)
link_value() { sed -n "s/^$1\t//p" <<<"$link"; }
[[ "$(link_value target)" == "$INSTALL_WIN\\Korvantis.exe" ]] || fail "the shortcut leads to \"$(link_value target)\""
[[ "$(link_value icon)" == "$INSTALL_WIN\\Korvantis.exe" && "$(link_value iconindex)" == 0 ]] \
  || fail "the shortcut's icon is \"$(link_value icon)\",$(link_value iconindex)"
echo "shortcut: $(link_value target) in $(link_value workdir), icon $(link_value icon),$(link_value iconindex)"

start_installed_game() {
  local dir
  dir=$KORVANTIS_WINEPREFIX/drive_c/$(link_value workdir | sed 's/^C:\\//; s/\\/\//g')
  (cd "$dir" && exec "$WINE_RUN" "$(link_value target)") >"$WORKDIR/game.log" 2>&1 &
  GAME_PID=$!
  PIDS+=($GAME_PID)
}
start_installed_game
MAIN=$(wait_window Korvantis 120)
check_caption "$MAIN" Korvantis
xdotool windowactivate "$MAIN" 2>/dev/null || true
sleep 3
screenshot installed-game-title
for _ in $(seq 20); do
  press "$MAIN" alt+f
  sleep 0.5
  xdotool key s
  find_window "国選択" >/dev/null && break
  sleep 1
done
FORM5=$(wait_window "国選択" 30)
press "$FORM5" Return
wait_window_gone "国選択" 30
wait_until 30 test -f "$APPDATA_DIR/autosave.dat" || fail "the new campaign wrote no autosave"
echo "campaign begun, autosave written"

step "setup and uninstaller while the game runs"
"$WINE_RUN" "$SETUP" /S >/dev/null 2>&1 && fail "setup /S went ahead while the game runs"
"$WINE_RUN" "$INSTALL_WIN\\uninstall.exe" /S "_?=$INSTALL_WIN" >/dev/null 2>&1 && fail "uninstall /S went ahead while the game runs"
if [[ -n "${KORVANTIS_SCREENSHOTS:-}" ]]; then
  # Started by hand, setup says why it cannot go on; Escape is its Cancel.
  "$WINE_RUN" "$SETUP" >/dev/null 2>&1 &
  SETUP_PID=$!
  PIDS+=($SETUP_PID)
  game_pid=$GAME_PID
  GAME_PID=$SETUP_PID # for the window wait: the setup, while it runs
  wait_window "Korvantis セットアップ" 60 >/dev/null
  sleep 1
  screenshot installer-game-running
  xdotool key Escape
  wait_until 30 bash -c "! kill -0 $SETUP_PID 2>/dev/null" || fail "setup did not end on Cancel"
  wait "$SETUP_PID" && fail "setup ended with exit code 0 after Cancel"
  GAME_PID=$game_pid
fi
installed_files_match
echo "both refused while the game runs; nothing changed"

press "$MAIN" alt+f
sleep 0.5
xdotool key c
wait_until 60 bash -c "! kill -0 $GAME_PID 2>/dev/null" || fail "the game did not end after ﾌｧｲﾙ → 終了"
wait "$GAME_PID" && status=0 || status=$?
((status == 0)) || fail "the game ended with exit code $status"
echo "ﾌｧｲﾙ → 終了: exit code 0"
cp "$APPDATA_DIR/autosave.dat" "$WORKDIR/autosave.dat"

# --- Uninstalled ------------------------------------------------------------
step "uninstall.exe /S"
# The uninstaller runs on from a copy of itself and returns at once.
if [[ -n "${KORVANTIS_SCREENSHOTS:-}" ]]; then
  # Through its pages, the box "also remove my settings and saves" left
  # as it comes (not ticked).
  "$WINE_RUN" "$INSTALL_WIN\\uninstall.exe" >/dev/null 2>&1 || fail "uninstall.exe failed"
  GAME_PID=$$ # no game runs: the window waits below need no process of it
  # NSIS's Japanese caption of the uninstaller ends in a space.
  UNINSTALLER=$(wait_window "Korvantis アンインストール " 60)
  for page in confirm components; do
    sleep 2
    screenshot "uninstaller-$page"
    press "$UNINSTALLER" Return
  done
  wait_until 120 bash -c "[[ ! -e '$INSTALL_DIR/uninstall.exe' ]]" || fail "uninstall.exe is still there after 120 s"
  sleep 2
  screenshot uninstaller-done
  press "$UNINSTALLER" Return
  wait_window_gone "Korvantis アンインストール " 30
else
  "$WINE_RUN" "$INSTALL_WIN\\uninstall.exe" /S >/dev/null 2>&1 || fail "uninstall.exe /S failed"
  wait_until 120 bash -c "[[ ! -e '$INSTALL_DIR/uninstall.exe' ]]" || fail "uninstall.exe is still there after 120 s"
fi
wait_until 60 bash -c "[[ ! -e '$INSTALL_DIR' ]]" || fail "left in the install folder: $(cd "$INSTALL_DIR" && find . | head)"
[[ ! -e "$START_LINK" ]] || fail "the Start-menu shortcut stayed"
[[ ! -e "$DESKTOP_LINK" ]] || fail "a desktop shortcut stayed"
[[ -z "$(uninstall_entry)" ]] || fail "the entry in Apps stayed"
cmp -s "$APPDATA_DIR/autosave.dat" "$WORKDIR/autosave.dat" || fail "the autosave did not survive the uninstall"
echo "every file, the shortcut and the entry gone; the autosave kept"

# --- Reinstalled: the campaign resumes --------------------------------------
step "reinstall"
if [[ -n "${KORVANTIS_SCREENSHOTS:-}" ]]; then
  # Through the pages, as a player: Welcome, licence, components,
  # folder, progress, finish; each page is shot before Return moves on.
  "$WINE_RUN" "$SETUP" >"$WORKDIR/setup.log" 2>&1 &
  SETUP_PID=$!
  PIDS+=($SETUP_PID)
  GAME_PID=$SETUP_PID # for the window waits: the setup, while it runs
  SETUP_WINDOW=$(wait_window "Korvantis セットアップ" 60)
  for page in welcome licence components folder; do
    sleep 2
    screenshot "installer-$page"
    press "$SETUP_WINDOW" Return
  done
  wait_until 180 test -f "$INSTALL_DIR/uninstall.exe" || fail "the setup's pages did not install"
  sleep 3
  screenshot installer-finish
  # The finish page would start the game (its box "Run Korvantis", Alt+R,
  # comes ticked); the shortcut does that here.
  press "$SETUP_WINDOW" alt+r
  sleep 0.5
  press "$SETUP_WINDOW" Return
  wait_until 60 bash -c "! kill -0 $SETUP_PID 2>/dev/null" || fail "the setup did not end on its finish page"
  wait "$SETUP_PID" || fail "the setup ended with exit code $?"
else
  install_silently "$SETUP"
fi
installed_files_match
start_installed_game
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
screenshot installed-game-resumed
echo "reinstalled; ﾌｧｲﾙ → 続きから resumed the campaign"
kill "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true

echo "installer check passed ($((SECONDS - started)) s)"
