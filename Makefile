# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrappers over scripts/ and cmake.
.PHONY: run test bench fuzz soak deps build install uninstall deb clean

# Where `make install` puts Lumora: PREFIX=/usr, PREFIX=$HOME/.local, ...
PREFIX ?= /usr/local

deps:
	scripts/deps.sh all

build:
	scripts/build.sh

# Installs what `make build` built under PREFIX; `make uninstall` removes it again.
install: build
	cmake --install build --prefix "$(PREFIX)" --strip

uninstall:
	cmake --build build --target uninstall

# The Debian package, build/lumora_<version>_<arch>.deb.
deb:
	scripts/deb.sh

run:
	scripts/run.sh

test:
	scripts/test.sh

bench:
	scripts/bench.sh

# Longer fuzzing than `make test` does: FUZZ_SECONDS per target (default 300).
fuzz:
	scripts/fuzz.sh

# Ten minutes of the real app on a virtual display, watching its memory (SOAK_SECONDS).
soak:
	scripts/soak.sh

clean:
	rm -rf build build-sanitize build-bench build-fuzz build-tsan
