#!/usr/bin/env bash
# Installs what is missing, builds every target a user builds (the benchmarks too, compiled and
# never run) and every test with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# the tests (window tests on one shared Xvfb), so a target that does not compile stops the run. Then builds
# the headless tests once more without sanitizers, with the default compiler (g++, which
# scripts/run.sh builds the program with), and runs them too: the sanitizers install signal
# handlers and change timing of their own, which can hide a fault of a plain build, and each
# compiler refuses code the other lets pass. VR_PLAIN_TESTS=0 leaves the second pass out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VR_TEST_BUILD_DIR:-build-test}
plain=${VR_PLAIN_BUILD_DIR:-build-plain}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# paths relative to the checkout, so another clone of the same sources hits the cache
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=1
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVR_SANITIZE=ON -DVR_FUZZ=ON -DVR_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
status=0
(
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  cd "$build"
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" "$@"
) || status=$?

if [ "${VR_PLAIN_TESTS:-1}" != 0 ]; then
  headless=(test_base test_imaging test_model test_kinds test_listing test_exchange test_document)
  # named, so a folder configured with clang before turns to the default compiler
  cmake -S . -B "$plain" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER="${CC:-cc}" -DCMAKE_CXX_COMPILER="${CXX:-c++}" \
    -DVR_SANITIZE=OFF -DVR_FUZZ=OFF -DVR_BUILD_BENCH=OFF >/dev/null
  cmake --build "$plain" -j "$(nproc)" --target "${headless[@]}"
  (cd "$plain" && ctest --output-on-failure -j "$(nproc)" -L headless "$@") || status=$?
fi
exit $status
