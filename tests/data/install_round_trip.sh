#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# `make install PREFIX=...`, then `make deb`, then `make uninstall`, all from one build
# folder, as a user may run them: the uninstall must remove every file the install
# wrote, whatever the package build did in between. The build folder's install
# records are put back as they were.
# Usage: install_round_trip.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
saved=$work/saved
mkdir "$saved"
shopt -s nullglob
records=("$build"/install_manifest*.txt)
[ ${#records[@]} -eq 0 ] || cp -p "${records[@]}" "$saved/"
restore() {
    rm -f "$build"/install_manifest*.txt
    saved_records=("$saved"/*)
    [ ${#saved_records[@]} -eq 0 ] || cp -p "${saved_records[@]}" "$build/"
    rm -rf "$work"
}
trap restore EXIT

prefix="$work/prefix with space"
cmake --install "$build" --prefix "$prefix" >/dev/null
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
cmake --build "$build" --target uninstall >/dev/null
left=$(find "$prefix" -type f)
if [ -n "$left" ]; then
    echo "make uninstall left these files behind:" >&2
    echo "$left" >&2
    exit 1
fi
