# Thin wrapper over CMake. `make run` and `make test` do all set-up on a fresh Debian machine.
JOBS ?= $(shell nproc)
GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# Real-window tests run once, as every other test does: their driver (run_x11_test.sh) starts the
# X server and the window manager again when they fail to come up, which is the machine's failure
# and not the player's, and scripts/retry-summary names after the run each test that needed it.
# Long sweeps (the transition harness's whole cross) run on their own: ctest -L fx.sweep.
SWEEPS := fx\.sweep

.PHONY: all deps build run install test torture tsan bench fuzz reference clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release -DQM_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: build
	@scripts/run-example build/release $(EXAMPLE)

# The Release build into PREFIX (bin/quillmere, a link to lib/quillmere/quillmere beside its module
# and plug-ins; bin/qmasm, qmdis, qmappend), under DESTDIR when one is given (a staging tree).
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(abspath $(PREFIX))"

# First one line of the versions of the packages that the build and the tests rest on (the
# expected outputs on ImageMagick, sox, FFmpeg and FreeType among them): install-deps takes the
# day's point release, and the line tells a red run from the green one before it. The sanitizer
# build checks every test; then the Release build that `make run` makes runs the engine's, the
# file layer's and the programs' tests, since the engine's own allocator (its pool, the string
# bitmaps, the large-page mapping of long blocks) exists only there: the sanitizers need every
# block from the C library. Only the test programs of those labels are built there (release_tests);
# building them changes nothing of the player, and `make build` goes back to the player alone
# without rebuilding it. The checking builds keep line tables only (-g1): the sanitizers' reports
# need no more, and full debugging information costs a quarter of their compile time.
RELEASE_TESTS := ^engine\.|^runtime\.os$$|^programs$$
test: deps
	@echo "packages: $$(dpkg-query -W -f='$${Package}=$${Version} ' $$(sed 's/#.*//' scripts/packages.txt))"
	cmake -S . -B build/check $(GEN) -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_WERROR=ON -DQM_SHARED_LIBS=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
	cmake --build build/check -j $(JOBS)
	cd build/check && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -LE 'x11|$(SWEEPS)'
	cd build/check && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L x11; \
	  status=$$?; ../../scripts/retry-summary .; exit $$status
	cmake -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release -DQM_TESTS=ON -DQM_RELEASE_LABELS='$(RELEASE_TESTS)'
	cmake --build build/release -j $(JOBS) --target release_tests
	cd build/release && ctest --output-on-failure -j $(JOBS) -L '$(RELEASE_TESTS)' -LE x11

# The test build once more with the collector running at every step check: a value that the
# collector cannot reach but the code still uses shows up as a use-after-free under ASan.
torture: deps
	cmake -S . -B build/torture $(GEN) -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_WERROR=ON -DQM_GC_TORTURE=ON -DQM_SHARED_LIBS=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
	cmake --build build/torture -j $(JOBS)
	cd build/torture && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -LE 'x11|$(SWEEPS)'
	cd build/torture && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L x11; \
	  status=$$?; ../../scripts/retry-summary .; exit $$status

# The tests labelled tsan (the threads of sound and video) built with ThreadSanitizer. The
# suppressions name only what happens inside uninstrumented libraries (SDL's audio thread, FFmpeg).
tsan: deps
	cmake -S . -B build/tsan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DQM_TSAN=ON -DQM_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
	cmake --build build/tsan -j $(JOBS) --target tsan_tests
	cd build/tsan && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1" \
	  ctest --output-on-failure -j $(JOBS) -L tsan

bench: deps
	cmake -S . -B build/bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DQM_TESTS=OFF -DQM_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	@scripts/run-bench build/bench

fuzz: deps
	cmake -S . -B build/fuzz $(GEN) -DCMAKE_BUILD_TYPE=Debug -DQM_TESTS=OFF -DQM_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
	cmake --build build/fuzz -j $(JOBS)

# docs/reference.md written anew from the player's own tables (tools/qmref).
reference: deps
	cmake -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release -DQM_TESTS=OFF
	cmake --build build/release -j $(JOBS) --target reference

clean:
	rm -rf build
