#!/usr/bin/env bash
# Installs the given .deb files with apt-get, checks what a user and a developer get from them,
# then removes them and checks that none of their files is left. Run as root:
#   scripts/check_packages.sh build-pkg/packages/*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
debs=()
for deb in "$@"; do debs+=("$(realpath "$deb")"); done
names=()
for deb in "${debs[@]}"; do names+=("$(dpkg-deb -f "$deb" Package)"); done
work=$(mktemp -d)
trap 'apt-get remove -y -qq "${names[@]}" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "${debs[@]}" >/dev/null
for name in "${names[@]}"; do dpkg -L "$name"; done | sort -u >"$work/files"

echo "== installed: ${names[*]}"
norvgpssim --version
fail() { echo "$*"; exit 1; }
man -P cat norvgpssim 2>/dev/null | grep -q -- '--scenario' || fail "man norvgpssim shows no page"
scripts/check_man_examples.sh norvgpssim || fail "man norvgpssim: the examples are not as --help has them"
echo "man norvgpssim: ok"
# The documents the help and the man page point to.
docs=/usr/share/doc/norvgpssim
for file in README.md copyright changelog.Debian.gz examples/tunnel.ini examples/harbour-route.ini; do
  [ -s "$docs/$file" ] || fail "$docs/$file is not installed"
done
gzip -t "$docs/changelog.Debian.gz" || fail "$docs/changelog.Debian.gz is no gzip file"
norvgpssim --help | grep -q "$docs/examples/" || fail "--help does not name $docs/examples/"
man -P cat norvgpssim 2>/dev/null | grep -q "$docs/examples/" || fail "man norvgpssim does not name $docs/examples/"
norvgpssim --scenario "$docs/examples/tunnel.ini" --deterministic --count 1 >/dev/null ||
  fail "the installed example tunnel.ini does not run"
echo "documents in $docs: ok"
bash -c '. /usr/share/bash-completion/bash_completion
         . /usr/share/bash-completion/completions/norvgpssim
         COMP_LINE="norvgpssim --sce"; COMP_POINT=${#COMP_LINE}; COMP_WORDS=($COMP_LINE)
         COMP_CWORD=1; _norvgpssim norvgpssim --sce norvgpssim
         [[ ${COMPREPLY[*]} == --scenario ]]' || fail "bash completion does not complete --sce"
echo "bash completion: ok"

# The consumers of the test suite, against the system's -dev package this time.
cmake -S tests/install/consumer -B "$work/find-package" >/dev/null
cmake --build "$work/find-package" >/dev/null
# shellcheck disable=SC2046  # the flags are words
c++ -std=c++20 tests/install/consumer/gga.cpp -o "$work/pkg-config" $(pkg-config --cflags --libs norvgpssim)
a=$("$work/find-package/gga") b=$("$work/pkg-config")
[[ $a == \$GPGGA,* && $a == "$b" ]] || { echo "consumers differ: '$a' '$b'"; exit 1; }
echo "consumers (find_package, pkg-config): $a"
# The engine's example, against its -dev package both ways, repeats the installed program.
cmake -S examples/engine -B "$work/engine" >/dev/null
cmake --build "$work/engine" >/dev/null
# shellcheck disable=SC2046
c++ -std=c++20 examples/engine/run_scenario.cpp -o "$work/engine-pc" $(pkg-config --cflags --libs norvgpssim-engine)
norvgpssim --scenario examples/tunnel.ini --deterministic --count 70 >"$work/program.nmea"
for example in "$work/engine/run_scenario" "$work/engine-pc"; do
  "$example" examples/tunnel.ini | cmp - "$work/program.nmea" || fail "$example differs from norvgpssim"
done
echo "engine example (find_package, pkg-config): $(wc -c <"$work/program.nmea") bytes as norvgpssim's"

# The Python module from the system's dist-packages alone (no build tree, no PYTHONPATH), and the
# example test through the plugin the installed package registers with pytest.
cp -r examples/python "$work/python-example"
(cd "$work" && env -u PYTHONPATH /usr/bin/python3 -c \
  'import norvgpssim, sys; assert norvgpssim.__file__.startswith("/usr/lib/python3/"), norvgpssim.__file__; print("python module:", norvgpssim.__file__)')
(cd "$work" && env -u PYTHONPATH /usr/bin/python3 -m pytest -q -p no:cacheprovider python-example) ||
  fail "the Python example test fails against the installed packages"
echo "python example test: ok"

apt-get remove -y -qq "${names[@]}" >/dev/null
left=()
# Every file is gone, and every directory of the project's own (shared ones like /usr/lib stay).
while read -r file; do
  if [ -d "$file" ]; then
    shopt -s nocasematch
    [[ $file == *norv* ]] && left+=("$file")
    shopt -u nocasematch
  elif [ -e "$file" ] || [ -L "$file" ]; then
    left+=("$file")
  fi
done <"$work/files"
if ((${#left[@]})); then
  echo "left behind after apt-get remove:"; printf '  %s\n' "${left[@]}"; exit 1
fi
# Not even a record in dpkg's database (a package with maintainer scripts would stay in "rc").
if { dpkg-query -W -f='${db:Status-Abbrev}\n' "${names[@]}" 2>/dev/null || true; } | grep -qv '^un'; then
  echo "dpkg still knows them:"; dpkg -l "${names[@]}"; exit 1
fi
echo "== removed: nothing of ${names[*]} is left"
