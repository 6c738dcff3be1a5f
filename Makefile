# Plumener: the two set-up commands are `make run` and `make test`.
BUILD_DIR ?= build
BENCH_DIR ?= build-release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test bench fuzz format clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) > /dev/null

build: configure
	@start=$$(date +%s); \
	cmake --build $(BUILD_DIR) -j $(JOBS); status=$$?; \
	echo "Build time: $$(( $$(date +%s) - start )) s"; exit $$status

run: build
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
		$(BUILD_DIR)/bin/Plumener $(ARGS); \
	else \
		xvfb-run -a $(BUILD_DIR)/bin/Plumener $(ARGS); \
	fi

test: build
	@start=$$(date +%s); \
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS); status=$$?; \
	echo "Test time: $$(( $$(date +%s) - start )) s"; exit $$status

bench: deps
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLM_BUILD_TESTS=OFF > /dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bin/bench_*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b $(BENCH_ARGS) || exit 1; done

fuzz: deps
	@scripts/run-fuzzers $(FUZZ_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR)
