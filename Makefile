# make run: build and start the program.  make test: build and run every test, plain and sanitized.
BUILD      ?= build
BUILD_SAN  ?= build-san
JOBS       ?= $(shell nproc)
PACKAGES   := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libsdl2-dev libvterm-dev tmux clang libclang-rt-14-dev

.PHONY: run test build deps clean bench

run: build
	./$(BUILD)/numora

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUMORA_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS)

# Not part of the tests: CPU while idle, key latency, bytes against ncurses, the tune's timing.
bench: build
	@./tools/install-deps libncurses-dev
	@cmake -S . -B $(BUILD) -DNUMORA_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target bench_idle_and_latency bench_tune_timing bench_bytes_vs_ncurses
	./$(BUILD)/bench/bench_idle_and_latency ./$(BUILD)/numora
	./$(BUILD)/bench/bench_bytes_vs_ncurses
	./$(BUILD)/bench/bench_tune_timing

deps:
	@./tools/install-deps $(PACKAGES)

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
