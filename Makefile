# Thin wrappers over scripts/ and cmake.
.PHONY: run test bench deps build clean

deps:
	scripts/deps.sh all

build:
	scripts/build.sh

run:
	scripts/run.sh

test:
	scripts/test.sh

bench:
	scripts/bench.sh

clean:
	rm -rf build build-sanitize build-bench
