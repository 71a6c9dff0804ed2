# Window look-ups for Windows programs on the private desktop, after
# tests/desktop/session.sh (whose versions look by process id).

# Wine's windows carry the process id of the Wine loader, not always the
# one started here; the private display holds nothing else.
find_window() {
  local title=$1 id found=""
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [[ "$(window_name "$id")" == "$title" ]] || continue
    if xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q =; then
      echo "$id"
      return 0
    fi
    found=${found:-$id}
  done
  [[ -n "$found" ]] && echo "$found"
}

visible_titles() {
  local id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    printf '%s\n' "$(window_name "$id")"
  done | sort -u | while read -r title; do printf '[%s] ' "$title"; done
  return 0
}
