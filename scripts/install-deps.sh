#!/usr/bin/env bash
# Installs the Debian packages the game needs (and, with --tests, what the
# tests need) when any of them is missing. Runs apt only when needed.
set -euo pipefail

packages=(
  cmake g++ make pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libfluidsynth3 timgm6mb-soundfont
  fonts-ipafont-mincho fonts-ipafont-gothic fonts-noto-cjk
  qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools fonts-liberation2
  qt6-wayland
)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(libgtest-dev desktop-file-utils appstream
    pipewire pipewire-pulse wireplumber pulseaudio pulseaudio-utils dbus
    libasound2-plugins)
  # bench/music_under_load.sh serves an unprivileged user through RealtimeKit.
  packages+=(rtkit polkitd)
  packages+=(xvfb xauth openbox xdotool x11-utils wmctrl)
  # test_windowsfonts cuts the Chinese faces as the Windows package does.
  packages+=(python3-fonttools)
  packages+=(weston)
  # The Debian package: its dependencies and its check.
  packages+=(dpkg-dev lintian)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
