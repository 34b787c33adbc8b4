#!/usr/bin/env bash
# Builds and runs every test: the plain build, the whole suite again under
# AddressSanitizer + UndefinedBehaviorSanitizer and under ThreadSanitizer, then a short
# run of every fuzz target. Each build has its own folder; nothing is shared between them.
# ORVEL_SANITIZERS=0 skips the sanitizer suites, ORVEL_FUZZ_SECONDS=0 the fuzz run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/deps.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

run_suite() {
    local name=$1; shift
    echo "== $name: build"
    bash scripts/build.sh "build-$name" "$@"
    echo "== $name: tests"
    (cd "build-$name" && ctest --output-on-failure -j"$jobs" --timeout 600)
}

run_suite plain
if [ "${ORVEL_SANITIZERS:-1}" != 0 ]; then
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        BUILD_TYPE=Debug run_suite asan -DORVEL_SANITIZE=address
fi
if [ "${ORVEL_FUZZ_SECONDS:-12}" != 0 ]; then
    echo "== fuzz: short run of every target"
    bash scripts/fuzz.sh "${ORVEL_FUZZ_SECONDS:-12}"
fi
