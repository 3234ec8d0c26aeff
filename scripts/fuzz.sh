#!/bin/sh
# The fuzzing harnesses (fuzz/): builds them with clang's libFuzzer and the
# address and undefined-behaviour sanitizers in build-fuzz, then runs each
# on its corpus and prints executions, executions a second and coverage.
#
#   scripts/fuzz.sh           every harness for a short budget (CI): 20 s each
#   scripts/fuzz.sh --long    every harness for 10 million executions
#   scripts/fuzz.sh --seeds   remakes the seed corpora in fuzz/corpus
#
# FUZZ_SECONDS (budget per harness, also a bound for --long), FUZZ_RUNS and
# FUZZ_ONLY ("pcx256 lister") narrow a run. New inputs go to
# build-fuzz/corpus, findings to build-fuzz/findings; the checked-in corpus
# is only read.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
mode="${1:-short}"

if [ "$mode" = "--seeds" ]; then
  "$root/scripts/build.sh" "$root/build" -DKV8_BENCH=OFF
  exec "$root/build/fuzz/kv8fuzzseeds" --content "$root/content" --out "$root/fuzz/corpus"
fi

case "$mode" in
  short) runs="${FUZZ_RUNS:--1}"; seconds="${FUZZ_SECONDS:-20}" ;;
  --long) runs="${FUZZ_RUNS:-10000000}"; seconds="${FUZZ_SECONDS:-0}" ;;
  *) echo "usage: scripts/fuzz.sh [--long | --seeds]" >&2; exit 2 ;;
esac

mkdir -p "$build"
CC=clang-16 CXX=clang++-16 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKV8_FUZZ=ON -DKV8_TESTS=OFF -DKV8_BENCH=OFF -DKV8_SDL=OFF > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target kv8_fuzzers -j "$(nproc)"

# harness:corpus; the adapters share the pictures, playing shares the modules.
harnesses="pcx256:pcx256 pcx16_vga:pcx16 pcx16_ega:pcx16 pcx16_hercules:pcx16 lister:lister charts:charts
  mod:mod mod_play:mod start_screen:start_screen script:script font:font iff:iff terrain:terrain flight:flight"

mkdir -p "$build/corpus" "$build/findings" "$build/logs"
failed=""
printf '%-16s %12s %8s %6s %6s\n' harness executions exec/s cov ft
for entry in $harnesses; do
  name="${entry%%:*}"
  corpus="${entry#*:}"
  if [ -n "${FUZZ_ONLY:-}" ] && ! echo " $FUZZ_ONLY " | grep -q " $name "; then continue; fi
  mkdir -p "$build/corpus/$name"
  log="$build/logs/$name.log"
  # A hang is a failure: libFuzzer's -timeout, and the harness's own
  # machine time limit. Memory beyond 2 GiB is a finding too. The bound
  # is wide: a 16-colour header may ask for 480 rows of 4 x 65535 bytes,
  # which the viewer decodes as it always did (seconds, instrumented).
  if (cd "$build" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$build/fuzz/${name}_fuzzer" -runs="$runs" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
      "$build/corpus/$name" "$root/fuzz/corpus/$corpus") > "$log" 2>&1; then
    status=""
  else
    status="  FAILED (see $log)"
    failed="$failed $name"
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  printf '%-16s %12s %8s %6s %6s%s\n' "$name" "${executions:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "$status"
done
if [ -n "$failed" ]; then
  echo "fuzz: findings in:$failed" >&2
  for name in $failed; do tail -40 "$build/logs/$name.log" >&2; done
  exit 1
fi
