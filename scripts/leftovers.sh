#!/usr/bin/env bash
# What a run leaves in /dev/shm and /tmp: the entries there that this user owns and whose names
# start with "norv" (as every file and folder of the project's programs, tests and fuzz targets
# does; a compiler's or another program's files running meanwhile are not ours), before and after.
#   scripts/leftovers.sh snapshot FILE   notes them in FILE
#   scripts/leftovers.sh check FILE      fails, naming them, when there are entries FILE lacks
set -euo pipefail
entries() {
  find /dev/shm /tmp -mindepth 1 -maxdepth 1 -user "$(id -u)" -name 'norv*' 2>/dev/null | LC_ALL=C sort
}
case ${1:-} in
  snapshot) entries >"$2" ;;
  check)
    left=$(entries | LC_ALL=C comm -13 "$2" -)
    if [ -n "$left" ]; then
      echo "left behind in /dev/shm or /tmp:" >&2
      echo "$left" >&2
      exit 1
    fi ;;
  *) echo "usage: $0 snapshot|check FILE" >&2; exit 64 ;;
esac
