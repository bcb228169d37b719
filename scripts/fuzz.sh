#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets under fuzz/ with clang into build-fuzz/ and runs
# each one for a bounded time, starting from its committed seed corpus in
# fuzz/corpus/<name>/. New inputs go to a temporary folder, so the repository's
# corpus never changes; an input that crashes is kept in build-fuzz/crashes/.
# Usage: scripts/fuzz.sh [seconds per target]   (default: $FUZZ_SECONDS, else 300)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${FUZZ_SECONDS:-300}}
targets=(memory_reader history_codec desktop_entry process_files)

scripts/deps.sh test
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DLUMORA_TESTS=OFF -DLUMORA_FUZZ=ON -DLUMORA_SANITIZE=fuzzer-no-link,address,undefined >/dev/null
nice cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

# The memory reader target writes its files on every run: tmpfs when there is one.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/crashes
export UBSAN_OPTIONS=print_stacktrace=1
failed=()
for name in "${targets[@]}"; do
  mkdir -p "$work/$name"
  dict=()
  [[ -f fuzz/$name.dict ]] && dict=(-dict="fuzz/$name.dict")
  # libFuzzer writes new inputs to the first folder only; the second is read.
  status=0
  TMPDIR=$work timeout -k 10 $((seconds + 120)) nice "build-fuzz/fuzz/fuzz_$name" \
    "$work/$name" "fuzz/corpus/$name" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$name-" \
    >"$work/$name.log" 2>&1 || status=$?
  final_stat() { sed -n "s/^stat::$1: *//p" "$work/$name.log"; }
  if [[ $status -eq 0 ]]; then
    done_line=$(grep -m1 -o 'DONE .*' "$work/$name.log" || true)
    printf '%-16s %10s runs in %ss, %6s/s; %s\n' "$name" "$(final_stat number_of_executed_units)" \
      "$seconds" "$(final_stat average_exec_per_sec)" "$(grep -o 'cov: [0-9]*' <<<"$done_line")"
  else
    echo "$name: FAILED (exit $status)"
    tail -n 60 "$work/$name.log"
    failed+=("$name")
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzzing failed: ${failed[*]}; inputs in build-fuzz/crashes/" >&2
  exit 1
fi
