#!/usr/bin/env bash
# Sets up (installs what is missing, builds) and runs the whole test suite: the full build
# (tests needing a display start their own private Xvfb), then the core code again under
# AddressSanitizer + UndefinedBehaviorSanitizer with short fuzzing runs, then the
# threaded input code under ThreadSanitizer. Ends with CTest's summary.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

jobs="$(nproc)"
status=0

echo "== sanitizer build (ASan + UBSan, fuzz targets)"
ORV_SAN_BUILD="$ORV_ROOT/build-san"
cmake -S "$ORV_ROOT" -B "$ORV_SAN_BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DORV_CORE_ONLY=ON -DORV_SANITIZE=ON -DORV_FUZZ=ON -DORV_BENCH=OFF >/dev/null
cmake --build "$ORV_SAN_BUILD"
ctest --test-dir "$ORV_SAN_BUILD" --output-on-failure -j "$jobs" || status=1

echo "== thread sanitizer build"
ORV_TSAN_BUILD="$ORV_ROOT/build-tsan"
cmake -S "$ORV_ROOT" -B "$ORV_TSAN_BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DORV_CORE_ONLY=ON -DORV_TSAN=ON -DORV_BENCH=OFF >/dev/null
cmake --build "$ORV_TSAN_BUILD"
ctest --test-dir "$ORV_TSAN_BUILD" --output-on-failure -j "$jobs" -L tsan || status=1

echo "== full build"
ctest --test-dir "$ORV_BUILD" --output-on-failure -j "$jobs" || status=1
exit $status
