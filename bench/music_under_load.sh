#!/usr/bin/env bash
# The live music under load: bench_music_start records the campaign's music
# through private PipeWire and PulseAudio servers while two busy loops and a
# parallel build (make -j2 of the rules, compiled afresh) run beside it, in
# the same scheduling group. Run as root, it measures three ways:
#  - as root: the game and the servers take real-time priority themselves;
#  - as an unprivileged user with no right to any priority, servers too;
#  - as that user on a desktop: a private system bus with RealtimeKit (and
#    polkit, granting what an active session's user gets) serves the game
#    and the servers, which run as that user too.
#   bash bench/music_under_load.sh <build dir> [seconds recorded] [user] [runs] [recorder's ms]
# The user is "nobody" by default; "-" measures as root only. The recorder
# asks for 20 ms by default (see bench_music_start).
set -euo pipefail

build=$(realpath "${1:?build dir}")
seconds=${2:-30}
user=${3:-nobody}
runs=${4:-1}
recorder_ms=${5:-20}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
bench="$build/bench/bench_music_start"
[[ -x "$bench" ]] || { echo "build bench_music_start first: cmake --build $build --target bench_music_start" >&2; exit 1; }

# A group of its own at normal weight: the load and the game compete as on
# a desktop, whatever the calling shell's group was lowered to.
if [[ "${MUSIC_UNDER_LOAD_GROUP:-}" != 1 ]]; then
  MUSIC_UNDER_LOAD_GROUP=1 exec setsid --wait bash "$0" "$@"
fi
echo 0 > /proc/self/autogroup 2>/dev/null || true

work=$(mktemp -d)
# The user and the daemons that drop to users of their own reach in.
chmod 755 "$work"
# Each load in a process group of its own, ended by its id with its children.
set -m
pids=()
finish() {
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

measure() {
  local who=$1
  shift
  echo "=== $who, load $(cut -d' ' -f1 /proc/loadavg)"
  "$@" "$bench" 1 3 "$seconds" "$recorder_ms" 2>&1 | grep -E "recorded|ran out|music start|CPU|thread" || true
}

# RealtimeKit on a system bus of its own, asking polkit as on a desktop.
# polkit reads its rules from a fixed folder: the rule that counts the
# bus's users as the active session's is mounted there for polkit alone.
bus=
start_realtimekit() {
  local rtkit=/usr/libexec/rtkit-daemon polkitd=/usr/lib/polkit-1/polkitd
  for program in dbus-daemon unshare "$rtkit" "$polkitd"; do
    command -v "$program" >/dev/null || { echo "no $program: RealtimeKit not measured (Debian: dbus-daemon rtkit polkitd)"; return 1; }
  done
  sed -e 's|<user>.*</user>||' -e 's|<fork/>||' -e 's|<pidfile>.*</pidfile>||' -e 's|<syslog/>||' \
    -e 's|<servicehelper>.*</servicehelper>||' -e 's|<standard_system_servicedirs/>||' \
    -e "s|<listen>.*</listen>|<listen>unix:path=$work/system_bus</listen>|" \
    -e 's|<includedir>system.d</includedir>|<includedir>/usr/share/dbus-1/system.d</includedir>|' \
    /usr/share/dbus-1/system.conf > "$work/system-bus.conf"
  dbus-daemon --config-file="$work/system-bus.conf" --nofork --nopidfile > "$work/system-bus.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [[ -S "$work/system_bus" ]] && break; sleep 0.1; done
  bus="unix:path=$work/system_bus"
  mkdir -p "$work/polkit-rules"
  cat > "$work/polkit-rules/50-korvantis-bench.rules" <<'RULE'
polkit.addRule(function(action, subject) {
    if (action.id.indexOf("org.freedesktop.RealtimeKit1.") == 0)
        return polkit.Result.YES;
});
RULE
  DBUS_SYSTEM_BUS_ADDRESS=$bus unshare -m --propagation private \
    sh -c "mount --bind '$work/polkit-rules' /etc/polkit-1/rules.d && exec $polkitd --no-debug" > "$work/polkit.log" 2>&1 &
  pids+=($!)
  # RealtimeKit forbids itself to write files: its log goes through a pipe.
  DBUS_SYSTEM_BUS_ADDRESS=$bus "$rtkit" --stderr > >(cat > "$work/rtkit.log") 2>&1 &
  pids+=($!)
  for name in org.freedesktop.PolicyKit1 org.freedesktop.RealtimeKit1; do
    for ((i = 0; ; ++i)); do
      DBUS_SYSTEM_BUS_ADDRESS=$bus dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$name" 2>/dev/null | grep -q "boolean true" && break
      ((i < 300)) || { echo "$name did not come up on the private system bus"; cat "$work"/*.log; return 1; }
      sleep 0.1
    done
  done
}
if [[ "$user" != - ]]; then
  start_realtimekit || bus=
  home="$work/home-$user"
  mkdir -p "$home" && chown "$user" "$home" && chmod 700 "$home"
  as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen)
fi

# The parallel build: the rules' sources, compiled with optimisation, over
# and over, without the compiler cache.
n=0
objects=()
for source in "$source_dir"/campaign/rules/*.cpp "$source_dir"/battle/rules/*.cpp; do
  objects+=("o$n.o")
  printf 'o%d.o:\n\tg++ -std=c++20 -O2 -I%s -c %s -o $@\n' "$n" "$source_dir" "$source" >> "$work/Makefile"
  n=$((n + 1))
done
echo "all: ${objects[*]}" >> "$work/Makefile"
printf '.DEFAULT_GOAL := all\n' >> "$work/Makefile"
(cd "$work" && while :; do make -s -B -j2 >/dev/null 2>&1 || true; done) &
pids+=($!)
for _ in 1 2; do
  (while :; do :; done) &
  pids+=($!)
done
sleep 5

for ((run = 1; run <= runs; ++run)); do
  echo "--- run $run"
  measure "as root" env QT_QPA_PLATFORM=offscreen
  [[ "$user" == - ]] && continue
  measure "as $user without rights (RLIMIT_RTPRIO $("${as_user[@]}" sh -c 'ulimit -r'))" "${as_user[@]}"
  [[ -n "$bus" ]] && measure "as $user with RealtimeKit" "${as_user[@]}" DBUS_SYSTEM_BUS_ADDRESS="$bus"
done
if [[ -n "$bus" ]]; then
  echo "RealtimeKit granted: $(grep -c "Successfully made thread" "$work/rtkit.log" || true), refused or failed: $(grep -ciE "refus|fail|denied" "$work/rtkit.log" || true)"
fi
