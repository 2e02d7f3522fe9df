# vorq: the two everyday commands, `make run` and `make test`, and the
# measurements that hold the program to its promises: `make bench`,
# `make check-sanitize` and `make fuzz`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
BENCH_DIR ?= build-bench
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_CXX ?= clang++-14

# Every sanitizer finding ends the run. The real window's test runs without
# leak checking: the SDL, X and driver libraries keep memory until the process
# ends; memory errors are still caught there.
# The web page is built by emscripten, not by this build, so its tests are left
# to `make test`.
SANITIZER_OPTIONS = abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:$(SANITIZER_OPTIONS) UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
WINDOW_SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=0:$(SANITIZER_OPTIONS) UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: deps configure build run test package web clean bench check-sanitize fuzz screenshot

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The two programs and their data files only, with nothing but faults shown.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target vorq vorq-headless >/dev/null
	@cd $(BUILD_DIR)/data && ../vorq

# Every test; then what could not run on this machine, and why (under CI=true that fails).
test: build
	@scripts/run-tests $(BUILD_DIR) $(JOBS)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

bench: deps
	@cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORQ_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target vorq_bench vorq-headless vorq time_to_window
	@$(BENCH_DIR)/bench/vorq_bench | tee $(BENCH_DIR)/bench.log
	@bench/peak_memory.sh $(BENCH_DIR)/vorq-headless $(BENCH_DIR)/data | tee $(BENCH_DIR)/memory.log
	@bench/snap_session.sh $(BENCH_DIR)/vorq-headless $(BENCH_DIR)/data | tee $(BENCH_DIR)/snap.log
	@bench/render_speed.sh $(BENCH_DIR)/vorq-headless $(BENCH_DIR)/data | tee $(BENCH_DIR)/render.log
	@bench/window_footprint.sh $(BENCH_DIR)/vorq $(BENCH_DIR)/data $(BENCH_DIR)/bench/time_to_window | tee $(BENCH_DIR)/window.log
	@echo; echo "Targets:"; grep -h '^TARGET' $(BENCH_DIR)/bench.log $(BENCH_DIR)/memory.log $(BENCH_DIR)/snap.log $(BENCH_DIR)/render.log $(BENCH_DIR)/window.log

check-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORQ_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -E '^(window_session|web_.*)$$'
	cd $(SANITIZE_DIR) && $(WINDOW_SANITIZER_ENV) ctest --output-on-failure -R '^window_session$$'

fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORQ_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target vorq_fuzz_targets
	@$(SANITIZER_ENV) tests/fuzz/run_fuzzers.sh $(FUZZ_DIR)/fuzz $(FUZZ_SECONDS)

# The page that runs the program in a browser: build/web/, for any static file server.
web: build
	@web/build-page.sh $(BUILD_DIR) $(JOBS)

# The README's picture, drawn by the program itself (vorq-headless --render).
screenshot: build
	@scripts/make-screenshot $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
