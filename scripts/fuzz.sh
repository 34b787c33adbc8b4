#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz, writes the generated
# seed corpora, and runs every target for the given seconds on a scratch copy of its
# corpus:   scripts/fuzz.sh [seconds-per-target]     (default 12: about a minute in all)
# Exits non-zero when a target crashes, trips a sanitizer or fails one of its checks;
# the input that did it is left in the scratch folder, whose path is printed.
# Extra libFuzzer options may be given in ORVEL_FUZZ_ARGS (for example -jobs=2).
# ORVEL_FUZZ_DIR names a folder to use (and keep) instead of a scratch one, so that a
# long run's grown corpus can be reused by the next run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-12}
case $seconds in ''|*[!0-9]*) echo "usage: $0 [seconds-per-target]" >&2; exit 2 ;; esac

bash scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
export CCACHE_BASEDIR="$root"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
mkdir -p build-fuzz
cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVEL_FUZZ=ON -DORVEL_BUILD_TESTS=OFF "${launcher[@]}" >build-fuzz/configure.log 2>&1 \
    || { cat build-fuzz/configure.log; exit 1; }
# Only the fuzz targets and the seed writer (the program itself is not needed here).
cmake --build build-fuzz --target orvel_fuzz -j"$(nproc)"

if [ -n "${ORVEL_FUZZ_DIR:-}" ]; then
    mkdir -p "$ORVEL_FUZZ_DIR"
    scratch=$(cd "$ORVEL_FUZZ_DIR" && pwd)
else
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/orvel-fuzz.XXXXXX")
fi
echo "== fuzz: working folder $scratch"
QT_LOGGING_RULES="*.debug=false" ./build-fuzz/fuzz/orvel-fuzz-seeds "$scratch/generated"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for src in fuzz/fuzz_*.cpp; do
    name=$(basename "$src" .cpp)
    exe=build-fuzz/fuzz/$name
    area=${name#fuzz_}
    corpus="$scratch/corpus/$area"
    mkdir -p "$corpus" "$scratch/artifacts/$area"
    # Committed text seeds and the generated ones, copied so the run never changes the tree
    # (cp -n: a kept corpus keeps what it has).
    for seeds in "fuzz/corpus/$area" "$scratch/generated/$area"; do
        if [ -d "$seeds" ]; then cp -rn "$seeds/." "$corpus/"; fi
    done
    echo "== fuzz: $name for ${seconds}s"
    # shellcheck disable=SC2086
    if "$exe" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$scratch/artifacts/$area/" ${ORVEL_FUZZ_ARGS:-} "$corpus" \
            >"$scratch/$name.log" 2>&1; then
        grep -E '^stat::number_of_executed_units' "$scratch/$name.log" | sed "s/^/   $name /" || true
    else
        echo "!! $name failed; log $scratch/$name.log, inputs in $scratch/artifacts/$area/"
        grep -E 'ERROR|SUMMARY|runtime error|deadly signal|Test unit written' "$scratch/$name.log" | head -20 || true
        failed+=("$name")
    fi
done

if [ "${#failed[@]}" -gt 0 ]; then
    echo "== fuzz: FAILED: ${failed[*]}"
    exit 1
fi
echo "== fuzz: all targets passed"
[ -n "${ORVEL_FUZZ_DIR:-}" ] || rm -rf "$scratch"
