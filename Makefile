# The two commands of the README. Both install what is missing first.
#   make test   configure, build and run every test (sanitizers on, warnings are errors; -O0, since the
#               sanitizer build spends most of its time generating code)
#   make demo   build the app and run it against the loopback demo server (DEMO=large: the large demo store)
#   make bench  build and run the benchmarks
#   make lint   clang-format check, clang-tidy and qmllint over the test build; fails on any finding
#   make format rewrite every tracked C++ file in the house style
#   make fuzz   build the fuzz targets (part of the test build) and run each for FUZZ_SECONDS (CI runs them
#               for 30 s each)

JOBS        ?= $(shell nproc)
# The screen tests mostly wait (on the event loop, the test server, timers): three test processes a core keep
# the cores busy (see the README's build notes). A test process peaks near 1 GB, so no more
# processes than there are free gigabytes.
CTEST_JOBS  ?= $(shell j=$$(( 3 * $(JOBS) )); m=$$(awk '/^MemAvailable:/ { print int($$2 / 1048576) }' /proc/meminfo); \
                 echo $$(( m > 0 && m < j ? m : j )))
TEST_BUILD  ?= build/test
DEMO_BUILD  ?= build/demo
BENCH_BUILD ?= build/bench
FUZZ_SECONDS ?= 300
# The demo's store: empty for the small one of the fixtures, large for the large one.
DEMO        ?=
export CCACHE_DIR ?= $(HOME)/.cache/kelvaro-ccache
export CCACHE_MAXSIZE ?= 5G
# Clones in different folders share cache entries.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

.PHONY: deps configure-test test lint format demo bench fuzz clean

deps:
	@bash scripts/install-deps.sh

# The test build compiles with clang (faster and leaner than g++ here, see the README's build notes); demo and
# bench keep the default compiler. The project has no C sources, so only the C++ compiler is named.
# A test folder configured with another compiler is configured afresh (changed in place, CMake drops the cache
# itself halfway through a run, with a warning);
# the compiler goes in by its full path, the form the cache keeps.
TEST_CXX    ?= clang++-16

configure-test: deps
	@cxx=$$(command -v $(TEST_CXX)); \
	if [ -f $(TEST_BUILD)/CMakeCache.txt ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$$cxx" $(TEST_BUILD)/CMakeCache.txt; \
	    then fresh=--fresh; fi; \
	cmake $$fresh -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=$$cxx -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O0 -g1" \
	    -DKV_SANITIZE=ON -DKV_WERROR=ON -DKV_SHARED_LIBS=ON -DKV_BUILD_TESTS=ON -DKV_BUILD_BENCH=OFF -DKV_BUILD_FUZZ=ON \
	    -DKV_QML_BYTECODE_ONLY=ON >/dev/null

# A failed test fails the run. The one rerun is the test runner's (tests/support/runtest.sh): the leak
# checker's own stop-the-world step now and then crashes at a process's exit, after every case has passed.
test: configure-test
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(CTEST_JOBS)

# LINT_STEPS picks steps: make lint LINT_STEPS="format qml"
lint: configure-test
	@JOBS=$(JOBS) bash scripts/lint.sh $(TEST_BUILD) $(LINT_STEPS)

format: deps
	@git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format-16 -i

demo: deps
	@cmake -S . -B $(DEMO_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(DEMO_BUILD) -j $(JOBS)
	@KELVARO_DEMO_STORE=$(DEMO) bash scripts/demo.sh $(DEMO_BUILD)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@bash scripts/bench.sh $(BENCH_BUILD)

# The fuzz targets are part of the test build (see fuzz/README.md).
fuzz: configure-test
	@FUZZ_BUILD=$(TEST_BUILD) JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build
