#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Retakes the README's screenshots, docs/screenshots/dashboard.png and tray-panel.png,
# with the end-to-end scenes that stage them on a private virtual display.
# Usage: scripts/readme-screenshots.sh   (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -d build ]] || { echo "no build/ folder: run scripts/build.sh first" >&2; exit 1; }
nice cmake --build build --target lumora
# Kept in build/, so that a failed scene's screenshots stay there to look at.
artifacts=$PWD/build/readme-screenshots
rm -rf "$artifacts"
LUMORA_BIN=$PWD/build/lumora LUMORA_ARTIFACTS=$artifacts /usr/bin/python3 tests/e2e/test_app_rows.py
mkdir -p docs/screenshots
for shot in dashboard tray-panel; do
  cp "$artifacts/readme/$shot.png" docs/screenshots/
  echo "docs/screenshots/$shot.png"
done
