# Plumener: the two set-up commands are `make run` and `make test`.
BUILD_DIR ?= build
BENCH_DIR ?= build-release
SANITIZE_DIR ?= build-sanitize
PACKAGE_DIR ?= build-package
# Seconds one benchmark program may run before it counts as hung (a modal alert waits for ever offscreen).
BENCH_TIMEOUT ?= 1800
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# clang compiles this code base in little more than half the CPU time gcc takes (docs/build.md);
# COMPILER=gcc builds with the system's gcc.
COMPILER ?= clang
ifeq ($(COMPILER),gcc)
COMPILER_FLAGS = -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
else
COMPILER_FLAGS = -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16
endif

.PHONY: deps configure build run test package bench bench-run sanitize fuzz format clean

# `make run` installs what the program needs, `make package` what building the package needs; the tests' heavy
# outside tools come with every other target.
DEPS_FOR ?= test
run: DEPS_FOR = run
package: DEPS_FOR = package
sanitize: DEPS_FOR = sanitize

deps:
	@$(call timed,Install check,scripts/install-deps --for $(DEPS_FOR))

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug $(COMPILER_FLAGS) $(CMAKE_FLAGS) > /dev/null

# $(call timed,LABEL,COMMAND): runs the command and prints its wall time beside its CPU time, the user and
# system seconds of every process it started (the figure that counts on a CI machine with few cores).
# The line also goes to the file PLM_PHASE_TIMES names, when it names one (.ci/run sums the phases up).
timed = mkdir -p $(BUILD_DIR); /usr/bin/time -o $(BUILD_DIR)/.time -f "%e %U %S" $(2); status=$$?; \
	awk 'END { printf "$(1) time: %.0f s wall, %.0f s CPU (%.0f user + %.0f system)\n", $$1, $$2 + $$3, $$2, $$3 }' \
	$(BUILD_DIR)/.time | tee -a "$${PLM_PHASE_TIMES:-/dev/null}"; exit $$status

build: configure
	@$(call timed,Build,cmake --build $(BUILD_DIR) -j $(JOBS))

run: build
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
		$(BUILD_DIR)/bin/Plumener $(ARGS); \
	else \
		xvfb-run -a $(BUILD_DIR)/bin/Plumener $(ARGS); \
	fi

test: build
	@$(call timed,Test,ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS))

# The Debian package (cmake/PlmInstall.cmake), in $(PACKAGE_DIR)/package: `apt install` it. It packs an
# optimised build of its own, made in $(PACKAGE_DIR) without the tests, so the tests' build stays as it is;
# the packed binaries are stripped (scripts/make-package).
package: deps
	@$(call timed,Package,scripts/make-package $(PACKAGE_DIR) $(COMPILER_FLAGS) $(CMAKE_FLAGS))

bench: deps
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLM_BUILD_TESTS=OFF $(COMPILER_FLAGS) > /dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@$(MAKE) --no-print-directory bench-run

# Runs every benchmark program built in BENCH_DIR. A program fails when it ends with a status other than 0,
# and it does when one of its cases reported an error (bench/BenchRunner.h); the failed ones are named.
bench-run:
	@failed=""; for b in $(BENCH_DIR)/bin/bench_*; do [ -x "$$b" ] || continue; echo "== $$b"; \
		QT_QPA_PLATFORM=offscreen timeout $(BENCH_TIMEOUT) $$b $(BENCH_ARGS) || failed="$$failed $${b##*/}"; done; \
	if [ -n "$$failed" ]; then echo "Benchmarks that failed:$$failed"; exit 1; fi

# The test build with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own: the whole suite
# runs on past each report, then fails naming every one (README, Sanitizers).
sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLM_SANITIZE=ON -DPLM_BUILD_BENCHMARKS=OFF $(COMPILER_FLAGS) > /dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@rm -rf $(SANITIZE_DIR)/sanitizer-reports && mkdir -p $(SANITIZE_DIR)/sanitizer-reports
	@status=0; ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS) || status=$$?; \
	scripts/sanitizer-reports $(SANITIZE_DIR)/sanitizer-reports || status=1; exit $$status

fuzz: deps
	@scripts/run-fuzzers $(FUZZ_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(SANITIZE_DIR) $(PACKAGE_DIR)
