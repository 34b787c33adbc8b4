#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz, writes the generated
# seed corpora, and runs every target on a scratch copy of its corpus:
#   scripts/fuzz.sh [SECONDS]       every target SECONDS (default 12: about two minutes in all)
#   scripts/fuzz.sh --runs [N]      every target to N executions (default 10,000,000) on all
#                                   cores, then the grown corpus is minimised and kept in
#                                   fuzz/corpus (see fuzz/README.md)
#   scripts/fuzz.sh --bench [N]     every target N executions (default 200,000) in one
#                                   process from its kept corpus; prints executions per
#                                   second of CPU time (a figure that holds on a busy machine)
# Either form may name targets after its arguments (e.g. `--runs 100000 hextobin sound`).
# Exits non-zero when a target crashes, trips a sanitizer or fails one of its checks;
# the input that did it is left in the scratch folder, whose path is printed.
# Extra libFuzzer options may be given in ORVEL_FUZZ_ARGS (for example -jobs=2).
# ORVEL_FUZZ_DIR names a folder to use (and keep) instead of a scratch one, so that a
# long run's grown corpus can be reused by the next run. ORVEL_FUZZ_JOBS sets the number of
# workers of a long run (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
usage() { echo "usage: $0 [SECONDS | --runs [N] | --bench [N]] [TARGET...]" >&2; exit 2; }
runs=""
bench=""
seconds=12
if [ "${1:-}" = "--runs" ]; then
    shift
    runs=10000000
    case ${1:-} in ''|*[!0-9]*) ;; *) runs=$1; shift ;; esac
    [ "$runs" -gt 0 ] || usage
elif [ "${1:-}" = "--bench" ]; then
    shift
    bench=200000
    case ${1:-} in ''|*[!0-9]*) ;; *) bench=$1; shift ;; esac
    [ "$bench" -gt 0 ] || usage
elif [ -n "${1:-}" ] && [ "${1#-}" = "$1" ]; then
    case $1 in *[!0-9]*) ;; *) seconds=$1; shift ;; esac
fi
for arg in "$@"; do
    [ -f "fuzz/fuzz_${arg#fuzz_}.cpp" ] || { echo "$0: no fuzz target $arg" >&2; usage; }
done
# Fork-mode workers of a long run: every core, unless ORVEL_FUZZ_JOBS says how many (on a
# machine shared with others, e.g. ORVEL_FUZZ_JOBS=1).
cores=${ORVEL_FUZZ_JOBS:-$(nproc)}
case $cores in ''|*[!0-9]*|0) echo "$0: ORVEL_FUZZ_JOBS must be a positive number" >&2; exit 2 ;; esac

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
# The kept corpus of a target: the committed seeds (named by hand) and what long runs
# added (named by their SHA-1, as libFuzzer names them). Inputs larger than this, or past
# this total per target, are not kept (the generated seeds are made afresh every run).
keep_file_bytes=20000
keep_total_bytes=48000
is_kept_name() { [[ $(basename "$1") =~ ^[0-9a-f]{40}$ ]]; }

# Minimises what a long run grew: the inputs that add coverage to what the generated and
# hand-written seeds reach, smallest first, replace the earlier kept ones in fuzz/corpus.
minimise() {
    local name=$1 exe=$2 area=$3 corpus=$4
    local work="$scratch/minimise/$area"
    rm -rf "$work"
    mkdir -p "$work/base" "$work/grown"
    [ -d "$scratch/generated/$area" ] && cp -r "$scratch/generated/$area/." "$work/base/"
    if [ -d "fuzz/corpus/$area" ]; then
        for f in "fuzz/corpus/$area"/*; do
            [ -f "$f" ] || continue
            if is_kept_name "$f"; then cp "$f" "$work/grown/"; else cp "$f" "$work/base/"; fi
        done
    fi
    find "$corpus" -maxdepth 1 -type f -size -"$((keep_file_bytes + 1))"c -exec cp {} "$work/grown/" \;
    ls "$work/base" | sort >"$work/before"
    "$exe" -merge=1 -timeout=25 -rss_limit_mb=2048 "$work/base" "$work/grown" >"$scratch/$name.merge.log" 2>&1 \
        || { echo "!! $name: minimising failed; log $scratch/$name.merge.log"; return 1; }
    mkdir -p "fuzz/corpus/$area"
    for f in "fuzz/corpus/$area"/*; do
        if [ -f "$f" ] && is_kept_name "$f"; then rm -f "$f"; fi
    done
    local total=0 size f
    while read -r size f; do
        [ $((total + size)) -le "$keep_total_bytes" ] || break
        cp "$work/base/$f" "fuzz/corpus/$area/$(sha1sum <"$work/base/$f" | cut -c1-40)"
        total=$((total + size))
    done < <(ls "$work/base" | sort | comm -13 "$work/before" - | while read -r f; do
                 echo "$(stat -c %s "$work/base/$f") $f"; done | sort -n)
    kept_files=$(find "fuzz/corpus/$area" -type f | wc -l)
    kept_bytes=$(find "fuzz/corpus/$area" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
}

targets=()
if [ "$#" -gt 0 ]; then
    for arg in "$@"; do targets+=("fuzz/fuzz_${arg#fuzz_}.cpp"); done
else
    targets=(fuzz/fuzz_*.cpp)
fi
summary="$scratch/summary.txt"
[ -z "$runs" ] || echo "| Target | Executions | Time | Average exec/s | Coverage edges | Kept corpus |" >"$summary"
[ -z "$bench" ] || echo "| Target | Executions | CPU time | Executions per CPU second |" >"$summary"

failed=()
for src in "${targets[@]}"; do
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
    if [ -n "$runs" ]; then
        echo "== fuzz: $name to $runs executions on $cores cores"
        limit=(-runs="$runs" -fork="$cores")
    elif [ -n "$bench" ]; then
        echo "== fuzz: $name, $bench executions"
        limit=(-runs="$bench")
    else
        echo "== fuzz: $name for ${seconds}s"
        limit=(-max_total_time="$seconds")
    fi
    start=$(date +%s)
    TIMEFORMAT='%U %S'
    # shellcheck disable=SC2086
    if { time "$exe" "${limit[@]}" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$scratch/artifacts/$area/" ${ORVEL_FUZZ_ARGS:-} "$corpus" \
            >"$scratch/$name.log" 2>&1; } 2>"$scratch/$name.cpu"; then
        if [ -n "$bench" ]; then
            executions=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$scratch/$name.log")
            cpu=$(awk '{ printf "%.1f", $1 + $2 }' "$scratch/$name.cpu")
            line="| \`$name\` | ${executions:-?} | $cpu s | $(awk -v n="${executions:-0}" -v c="$cpu" 'BEGIN { printf "%d", (c > 0 ? n / c : 0) }') |"
            echo "   $line"
            echo "$line" >>"$summary"
            continue
        fi
        if [ -z "$runs" ]; then
            grep -E '^stat::number_of_executed_units' "$scratch/$name.log" | sed "s/^/   $name /" || true
            continue
        fi
        elapsed=$(($(date +%s) - start))
        # The fork mode's last status line: "#EXECUTIONS: cov: EDGES ft: ... exec/s: ..."
        last=$(grep -E '^#[0-9]+: cov: [0-9]+' "$scratch/$name.log" | tail -1 || true)
        executions=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
        edges=$(sed -E 's/.* cov: ([0-9]+).*/\1/' <<<"$last")
        kept_files=0 kept_bytes=0
        minimise "$name" "$exe" "$area" "$corpus" || { failed+=("$name"); continue; }
        line="| \`$name\` | ${executions:-?} | ${elapsed} s | $(( ${executions:-0} / (elapsed > 0 ? elapsed : 1) )) | ${edges:-?} | $kept_files files, $kept_bytes bytes |"
        echo "   $line"
        echo "$line" >>"$summary"
    else
        echo "!! $name failed; log $scratch/$name.log, inputs in $scratch/artifacts/$area/"
        grep -E 'ERROR|SUMMARY|runtime error|deadly signal|Test unit written|crash-' "$scratch/$name.log" | head -20 || true
        failed+=("$name")
    fi
done
if [ -n "$runs$bench" ]; then
    echo "== fuzz: figures of this run (for fuzz/README.md):"
    cat "$summary"
fi

if [ "${#failed[@]}" -gt 0 ]; then
    echo "== fuzz: FAILED: ${failed[*]}"
    exit 1
fi
echo "== fuzz: all targets passed"
[ -n "${ORVEL_FUZZ_DIR:-}" ] || rm -rf "$scratch"
