#!/bin/sh
# Rebuilds the golden files of tests/golden: the --deterministic output of every runnable
# scenario in examples/, in both profiles. Each file starts with a "# " line naming the command
# (run from the source tree) that made it; tests/golden/check_goldens.sh runs it again and
# compares. Usage: scripts/update_goldens.sh [path/to/norvgpssim]   (default: build/bin/norvgpssim)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/bin/norvgpssim}")
count=130  # long enough for every example's timeline (noisy-line's last event is at 120 s)
cd "$root"
rm -f tests/golden/*.nmea
for scenario in examples/*.ini; do
  grep -qi '^\[Receiver\]' "$scenario" || continue  # satellites, waypoints and route files
  name=$(basename "$scenario" .ini)
  for profile in classic nmea4; do
    command="norvgpssim --scenario $scenario --profile $profile --deterministic --count $count"
    out=tests/golden/$name.$profile.nmea
    { echo "# $command"; "$program" ${command#norvgpssim }; } > "$out"
    echo "$out"
  done
done
