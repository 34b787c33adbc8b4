#!/usr/bin/env bash
# Builds and runs every test: the plain build, the whole suite again under
# AddressSanitizer + UndefinedBehaviorSanitizer and under ThreadSanitizer, then a short
# run of every fuzz target. Each build has its own folder; nothing is shared between them.
# Last, the Debian package is built, checked with lintian, installed, run and purged
# (scripts/package.sh, scripts/package_check.sh).
# ORVEL_SANITIZERS=0 skips the sanitizer suites, ORVEL_FUZZ_SECONDS=0 the fuzz run,
# ORVEL_PACKAGE=0 the package step.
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
    # Qt here is not built with the sanitizer; tests/tsan.supp (added by CTest) covers
    # what that alone causes, and names nothing of the program's own.
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" CC=clang CXX=clang++ \
        BUILD_TYPE=Debug run_suite tsan -DORVEL_SANITIZE=thread
fi
if [ "${ORVEL_FUZZ_SECONDS:-12}" != 0 ]; then
    echo "== fuzz: short run of every target"
    bash scripts/fuzz.sh "${ORVEL_FUZZ_SECONDS:-12}"
fi
if [ "${ORVEL_PACKAGE:-1}" != 0 ]; then
    echo "== package: build, lintian, install, run, purge"
    # The package lands in its build folder, the only .deb there.
    mkdir -p build-deb
    bash scripts/package.sh build-deb
    bash scripts/package_check.sh build-deb/orvel_*.deb
fi
