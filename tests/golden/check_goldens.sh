#!/bin/bash
# Runs the command in the first line of each golden file of this folder with the given
# norvgpssim, from the source tree, and compares its output with the rest of the file byte for
# byte. Usage: check_goldens.sh path/to/norvgpssim
set -euo pipefail
program=$(realpath "$1")
cd "$(dirname "$0")/../.."
failed=0 checked=0
for golden in tests/golden/*.nmea; do
  command=$(head -n 1 "$golden")
  if [[ $command != "# norvgpssim "* ]]; then
    echo "$golden: the first line does not name a norvgpssim command" >&2
    exit 1
  fi
  read -ra args <<< "${command#"# norvgpssim "}"
  if ! cmp -s <("$program" "${args[@]}") <(tail -n +2 "$golden"); then
    echo "$golden: differs from: ${command#"# "}" >&2
    failed=$((failed + 1))
  fi
  checked=$((checked + 1))
done
if ((checked == 0)); then echo "no golden file in tests/golden" >&2; exit 1; fi
echo "$checked golden files checked, $failed differ"
((failed == 0))
