#!/usr/bin/env bash
# Reads a build's output on stdin and shows its progress on stderr: on a terminal one line
# rewritten in place ("building: [#######.............]  35%"), otherwise a short line at every
# tenth. Make's "[ 35%]" and Ninja's "[12/345]" both count; what is no progress line (a
# compiler's error or warning, a CMake message) is passed through whole.
#   cmake --build build 2>&1 | scripts/build_progress.sh
set -uo pipefail
width=30
tty=0
[ -t 2 ] && tty=1
shown=-1

bar() {  # a percentage as a bar of $width characters
  local filled=$(($1 * width / 100))
  printf '%*s' "$filled" '' | tr ' ' '#'
  printf '%*s' $((width - filled)) '' | tr ' ' '.'
}

show() {
  local percent=$1
  if ((tty)); then
    ((percent == shown)) && return
    printf '\rbuilding: [%s] %3d%%' "$(bar "$percent")" "$percent" >&2
  elif ((percent / 10 > shown / 10 || shown < 0)); then
    printf 'building: %d%%\n' "$((percent / 10 * 10))" >&2
  fi
  shown=$percent
}

while IFS= read -r line; do
  if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
    show "${BASH_REMATCH[1]}"
  elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
    show $((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
  elif [[ $line =~ ^(Scanning\ dependencies|Consolidate\ compiler) ]]; then
    continue
  else
    ((tty && shown >= 0)) && printf '\r\033[K' >&2
    printf '%s\n' "$line" >&2
    ((tty && shown >= 0)) && printf 'building: [%s] %3d%%' "$(bar "$shown")" "$shown" >&2
  fi
done
((tty && shown >= 0)) && printf '\n' >&2
exit 0
