#!/usr/bin/env bash
# Builds the Windows setup program from the packaged game folder and its file
# list (the zip's list: scripts/package-windows.sh writes both), with Debian's
# makensis. Usage: make-installer.sh STAGE FILE_LIST VERSION SETUP_EXE
# KORVANTIS_INSTALLER_STORE=1 packs without compressing (quick, for tests).
set -euo pipefail
stage=$(realpath "$1")
list=$(realpath "$2")
version=$3
setup=$(realpath -m "$4")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The installer's version resource wants four numbers.
IFS=. read -r -a numbers <<<"$version"
while ((${#numbers[@]} < 4)); do numbers+=(0); done
version4=$(IFS=.; echo "${numbers[*]:0:4}")

# File lines for the installer, Delete lines (then the folders, deepest
# first) for the uninstaller: both from the one list.
win() { printf '%s' "${1//\//\\}"; }
last_dir=
while IFS= read -r file; do
  dir=$(dirname "$file")
  if [[ "$dir" != "$last_dir" ]]; then
    if [[ "$dir" == . ]]; then echo "SetOutPath \"\$INSTDIR\""; else echo "SetOutPath \"\$INSTDIR\\$(win "$dir")\""; fi
    last_dir=$dir
  fi
  echo "File \"$stage/$file\""
done < <(sort "$list") >"$work/install.nsh"
{
  while IFS= read -r file; do echo "Delete \"\$INSTDIR\\$(win "$file")\""; done <"$list"
  while IFS= read -r dir; do
    [[ "$dir" == . ]] || echo "RMDir \"\$INSTDIR\\$(win "$dir")\""
  done < <(while IFS= read -r file; do
             d=$(dirname "$file")
             while [[ "$d" != . ]]; do echo "$d"; d=$(dirname "$d"); done
           done <"$list" | sort -u | awk -F/ '{print NF "\t" $0}' | sort -rn | cut -f2)
} >"$work/uninstall.nsh"

# The licence page: every licence the package ships, one after another,
# as UTF-8 with a byte-order mark and CRLF lines.
{
  printf '\xef\xbb\xbf'
  echo "Korvantis brings the following software and fonts, each under its own licence;"
  echo "the same texts are installed in the licences folder."
  echo "Korvantis には以下のソフトウェアとフォントが含まれ、それぞれのライセンスに従います。"
  echo "同じ文書が licences フォルダーにインストールされます。"
  grep '^licences/' "$list" | sort | while IFS= read -r file; do
    echo
    echo "======================================================================"
    echo "${file#licences/}"
    echo "======================================================================"
    echo
    sed 's/^\xef\xbb\xbf//' "$stage/$file"
  done
} | sed 's/\r$//; s/$/\r/' >"$work/licences.txt"

store=()
[[ "${KORVANTIS_INSTALLER_STORE:-0}" == 1 ]] && store=(-DSTORE)
makensis -V2 -INPUTCHARSET UTF8 "${store[@]}" \
  -DVERSION="$version" -DVERSION4="$version4" -DOUTFILE="$setup" \
  -DICON="$root/resources/windows/korvantis.ico" -DLICENCE="$work/licences.txt" \
  -DINSTALL_LIST="$work/install.nsh" -DUNINSTALL_LIST="$work/uninstall.nsh" \
  "$root/resources/windows/installer.nsi"
size_kb=$(du -k "$setup" | cut -f1)
echo "$setup: $((size_kb / 1024)).$(((size_kb % 1024) * 10 / 1024)) MB"
if ((size_kb > 25 * 1024)); then
  echo "warning: the installer is larger than 25 MB" >&2
fi
