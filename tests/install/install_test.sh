#!/usr/bin/env bash
# The installed libraries (the component's and the engine's) as their users meet them. One check
# per call:
#   install_test.sh install|find-package|pkg-config|public-names|public-names-catches-unexported
#                   |symbols|headers|soname BUILD SOURCE [REFERENCE]
#   install_test.sh engine-example|engine-example-speed BUILD SOURCE NORVGPSSIM
# "install" installs BUILD into BUILD/install-test/first and moves the tree to .../moved, so every
# other check also shows that the installed files do not depend on where they were installed.
# REFERENCE is a program of the build tree that prints what tests/install/consumer/gga.cpp prints:
# a GGA, then 0.5 as FloatToStr writes it after the program set the decimal separator to ','.
# NORVGPSSIM is the build tree's program, whose output the engine's example must repeat.
set -euo pipefail
check=$1 build=$2 source=$3 reference=${4:-}
work=$build/install-test
prefix=$work/moved
library() { find "$prefix" -name "lib${1:-NorvGPSSimPack}.so" | head -n1; }
build_example() {  # builds examples/engine against the moved tree; prints the program's path
  cmake -S "$source/examples/engine" -B "$work/engine-example-build" --no-warn-unused-cli \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$work/engine-example-build" >/dev/null
  echo "$work/engine-example-build/run_scenario"
}
same_gga() {  # same_gga PROGRAM: its output is the build tree's own GGA, byte for byte
  local got expected
  got=$("$1") expected=$("$reference")
  [[ $expected == \$GPGGA,* ]] || { echo "reference printed no GGA: '$expected'"; return 1; }
  [[ $got == "$expected" ]] || { echo "consumer: '$got'"; echo "library:  '$expected'"; return 1; }
  # The host's ',' reaches its own numbers, and the sentence keeps the '.' of NMEA 0183.
  [[ $got == *$'\n0,5' ]] || { echo "the separator ',' did not reach FloatToStr: '$got'"; return 1; }
  [[ $got == '$GPGGA,123456.780,5954.208333,N,01045.054167,E,1,1,0.9,17.5,M,'* ]] ||
    { echo "the GGA lost its '.': '$got'"; return 1; }
  echo "$got"
}

case $check in
  install)
    rm -rf "$work"
    cmake --install "$build" --prefix "$work/first" >/dev/null
    mv "$work/first" "$prefix"
    ;;
  find-package)
    cmake -S "$source/tests/install/consumer" -B "$work/find-package" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$work/find-package" >/dev/null
    same_gga "$work/find-package/gga"
    ;;
  engine-example)
    # examples/engine built against the moved tree prints what the program prints for the same
    # scenario and count, byte for byte: in the default profile, and in the classic profile the
    # scenario's [Output] names.
    run_scenario=$(build_example)
    dir=$work/engine-example
    rm -rf "$dir" && mkdir -p "$dir"
    cp "$source/examples/tunnel.ini" "$source/examples/harbour-satellites.ini" "$dir"
    printf '\n[Output]\nProfile=classic\n' >>"$dir/tunnel.ini"
    for run in "$source/examples/tunnel.ini default" "$dir/tunnel.ini classic"; do
      read -r scenario profile <<<"$run"
      "$run_scenario" "$scenario" >"$dir/example.$profile" 2>/dev/null
      "$reference" --scenario "$scenario" --deterministic --count 70 \
        >"$dir/program.$profile" 2>/dev/null
      [[ -s $dir/program.$profile ]] || { echo "the program printed nothing ($profile)"; exit 1; }
      cmp "$dir/example.$profile" "$dir/program.$profile" ||
        { echo "the example and the program differ ($profile)"; exit 1; }
      echo "$profile: $(wc -c <"$dir/example.$profile") bytes alike"
    done
    ;;
  engine-example-speed)
    # Given a speed, the example sets it after 35 of its 70 epochs: the first 35 are those it
    # prints without one, and every RMC with a fix from 12:00:35 on carries the speed (the speeds
    # of examples/tunnel.ini are 27 kn; its tunnel has no fix from 12:00:20 to 12:00:50).
    run_scenario=$(build_example)
    dir=$work/engine-example-speed
    mkdir -p "$dir"
    "$run_scenario" "$source/examples/tunnel.ini" >"$dir/plain" 2>/dev/null
    "$run_scenario" "$source/examples/tunnel.ini" 5 >"$dir/speed" 2>/dev/null
    half=$(grep -n -m1 ',120035\.0*,' "$dir/plain" | cut -d: -f1)
    [[ -n $half ]] || { echo "no epoch at 12:00:35"; exit 1; }
    cmp <(head -n $((half - 1)) "$dir/plain") <(head -n $((half - 1)) "$dir/speed") ||
      { echo "the first half changed"; exit 1; }
    awk -F, '/^\$..RMC,/ && $3 == "A" { late = $2 >= "120035"; want = late ? "5" : "27"; n[late]++
                           if ($8 != want) { print "RMC at " $2 ": speed " $8 ", not " want; bad = 1 } }
             END { if (bad || n[0] == 0 || n[1] == 0) exit 1
                   print n[0] " RMC at 27 kn, then " n[1] " at 5 kn" }' "$dir/speed"
    ;;
  pkg-config)
    export PKG_CONFIG_PATH
    PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name norvgpssim.pc)")
    mkdir -p "$work/pkg-config"
    # shellcheck disable=SC2046  # the flags are words
    c++ -std=c++20 "$source/tests/install/consumer/gga.cpp" -o "$work/pkg-config/gga" \
      $(pkg-config --cflags --libs norvgpssim) -Wl,-rpath,"$(pkg-config --variable=libdir norvgpssim)"
    same_gga "$work/pkg-config/gga"
    # The engine's .pc brings the component's flags through its Requires: the example links.
    # shellcheck disable=SC2046
    c++ -std=c++20 "$source/examples/engine/run_scenario.cpp" -o "$work/pkg-config/run_scenario" \
      $(pkg-config --cflags --libs norvgpssim-engine) \
      -Wl,-rpath,"$(pkg-config --variable=libdir norvgpssim-engine)"
    "$work/pkg-config/run_scenario" "$source/examples/tunnel.ini" | grep -c '^\$G.RMC,' |
      grep -qx 70 || { echo "the example built with pkg-config did not print 70 RMC"; exit 1; }
    ;;
  public-names)
    # A program that takes the address of every function and variable the installed headers
    # declare (and of the members they declare but do not define) builds and links: a public
    # name the library does not export fails here.
    dir=$work/public-names
    mkdir -p "$dir"
    python3 "$source/tests/install/public_names.py" "$prefix/include" "$dir/public_names.cpp"
    cmake -S "$source/tests/install/consumer" -B "$dir/build" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_BUILD_TYPE=Release -DNORV_PUBLIC_NAMES="$dir/public_names.cpp" >/dev/null
    if ! cmake --build "$dir/build" --target public_names >"$dir/build.log" 2>&1; then
      grep -E 'undefined reference|error' "$dir/build.log"
      exit 1
    fi
    LD_BIND_NOW=1 "$dir/build/public_names"
    ;;
  public-names-catches-unexported)
    # The public-names check on a copy of the headers that also declares norv::RRound: the
    # library compiles it in without exporting it, as a public name that lost its NORV_API.
    hidden='norv::RRound(double)'
    dir=$work/public-names-catches
    rm -rf "$dir" && mkdir -p "$dir"
    archive=$(find "$build" -name libnorv_internal.a | head -n1)
    nm -C --defined-only "$archive" | grep " T $hidden\$" >/dev/null ||
      { echo "the library's objects do not define $hidden"; exit 1; }
    if nm -D -C --defined-only "$(library)" | grep " $hidden\$"; then
      echo "the library exports $hidden"; exit 1
    fi
    cp -r "$prefix/include" "$dir/include"
    printf '\nnamespace norv {\ndouble RRound(double Value);\n}\n' >>"$dir/include/norv/Export.h"
    python3 "$source/tests/install/public_names.py" "$dir/include" "$dir/public_names.cpp"
    cmake -S "$source/tests/install/consumer" -B "$dir/build" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_BUILD_TYPE=Release -DNORV_PUBLIC_NAMES="$dir/public_names.cpp" \
      -DCMAKE_CXX_FLAGS="-I$dir/include" >/dev/null
    if cmake --build "$dir/build" --target public_names >"$dir/build.log" 2>&1; then
      echo "linked, though the library does not export $hidden"; exit 1
    fi
    grep "undefined reference to \`$hidden'" "$dir/build.log"
    ;;
  symbols)
    # The exported names of each library, demangled; a new export is added to its kept list on
    # purpose.
    for kept in exported_symbols.txt:NorvGPSSimPack engine_exported_symbols.txt:NorvGPSSimEngine; do
      name=${kept#*:} kept=$source/tests/install/${kept%:*}
      nm -D --defined-only -P "$(library "$name")" | cut -d' ' -f1 | c++filt | LC_ALL=C sort \
        >"$work/symbols.$name"
      diff -u <(grep -v '^#' "$kept") "$work/symbols.$name"
      echo "$name: $(wc -l <"$work/symbols.$name") exported symbols"
    done
    ;;
  headers)
    # The public headers are installed, the component's and the engine's, and nothing else.
    diff -u <(cd "$source/include" && find norv -name '*.h' | LC_ALL=C sort) \
            <(cd "$prefix/include" && find norv -type f | LC_ALL=C sort)
    ;;
  soname)
    for name in NorvGPSSimPack NorvGPSSimEngine; do
      soname=$(readelf -d "$(library $name)" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
      [[ $soname == lib$name.so.2 ]] || { echo "$name: SONAME '$soname'"; exit 1; }
      [[ -f $(dirname "$(library $name)")/$soname ]]
    done
    ;;
  *) echo "unknown check $check" >&2; exit 2 ;;
esac
