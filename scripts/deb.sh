#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Lumora, build/lumora_<version>_<arch>.deb, with CPack.
# Usage: scripts/deb.sh [output folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
out=$(realpath -m "${1:-build}")
cpack --config build/CPackConfig.cmake -B "$out" >/dev/null
rm -rf "$out/_CPack_Packages"
ls "$out"/lumora_*.deb
