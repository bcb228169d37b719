#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds with warnings as errors, runs every test:
# unit, QML and end-to-end, then the unit tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer, the model's threading tests under
# ThreadSanitizer, and each libFuzzer target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
(cd build && ctest --output-on-failure --timeout 600)

echo "== unit tests under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMORA_WERROR=ON \
  -DLUMORA_SANITIZE=address,undefined >/dev/null
cmake --build build-sanitize --target unit_tests
(cd build-sanitize && ctest --output-on-failure -L unit)

# GCC's -Wtsan flags the fences in Qt's headers, hence no -Werror here.
echo "== the model's threading tests under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMORA_SANITIZE=thread >/dev/null
cmake --build build-tsan --target unit_tests
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/tsan.supp" \
  build-tsan/tests/unit/unit_tests --gtest_filter='ActionsTest.*'

echo "== fuzzing, 20 s per target (longer: make fuzz)"
scripts/fuzz.sh 20
