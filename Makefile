# make run: build and start the program.  make test: build and run every test, plain and sanitized.
# make check: the quick loop while editing: one build, the unit and behaviour tests.
BUILD      ?= build
BUILD_SAN  ?= build-san
JOBS       ?= $(shell nproc)
PACKAGES   := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libsdl2-dev libasound2-dev libvterm-dev tmux clang libclang-rt-14-dev
# The screenshot tool and its tests: libpng, and the console font its glyphs come from.
PACKAGES   += libpng-dev console-data
# The terminal matrix (tests/e2e/terminals.py): pyte; xterm.js comes through npm (e2e-emulators).
PACKAGES   += python3-pyte
# The program under valgrind (tests/e2e/valgrind_run.sh).
PACKAGES   += valgrind
# The window host on a virtual X display (tests/e2e/window_run.sh): Xvfb, XTEST input, xwd.
PACKAGES   += xvfb xdotool x11-apps libx11-dev

FUZZ_SOURCES := fuzz/input_decoder_fuzz.cpp src/host/terminal/input_decoder.cpp \
	src/host/terminal/escape_sequences.cpp src/pc/keyboard_layout.cpp src/host/common/cp437.cpp
FUZZ_SECONDS ?= 20

.PHONY: run test check format build deps clean bench fuzz fuzz-build

# make run ARGS=--window: the program's options.
run: build
	./$(BUILD)/numora $(ARGS)

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# No sanitizers, no terminal emulators, no window: what an edit can break first, in seconds.
check: build
	cd $(BUILD) && ctest -j $(JOBS) -E '^e2e\.' --output-on-failure

# The house style (.clang-format) over every C++ file of ours.
format:
	@./tools/install-deps clang-format
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

test: build
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUMORA_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SECONDS)

# The terminal input decoder under libFuzzer: $(FUZZ_SECONDS) seconds in `make test`, longer with
# `make fuzz FUZZ_SECONDS=600`.
fuzz-build: deps
	@mkdir -p $(BUILD)/fuzz
	clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc $(FUZZ_SOURCES) -o $(BUILD)/fuzz/input_decoder_fuzz

fuzz: fuzz-build
	@mkdir -p $(BUILD)/fuzz/corpus
	@./$(BUILD)/fuzz/input_decoder_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $(BUILD)/fuzz/corpus \
	  > $(BUILD)/fuzz/last.log 2>&1; status=$$?; tail -5 $(BUILD)/fuzz/last.log; exit $$status

# Not part of the tests: Numora next to an ncurses peer (start-up, idle CPU and wake-ups, key latency,
# memory), bytes against ncurses, the window's frames, the tune's timing.
bench: build
	@./tools/install-deps libncurses-dev
	@cmake -S . -B $(BUILD) -DNUMORA_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target bench_side_by_side bench_ncurses_peer bench_tune_timing bench_bytes_vs_ncurses bench_window_frames
	./$(BUILD)/bench/bench_side_by_side ./$(BUILD)/numora ./$(BUILD)/bench/bench_ncurses_peer
	./$(BUILD)/bench/bench_bytes_vs_ncurses
	./$(BUILD)/bench/bench_window_frames
	./$(BUILD)/bench/bench_tune_timing

# make install [PREFIX=/usr/local] [DESTDIR=DIR]: the program and its manual page.
PREFIX ?= /usr/local
.PHONY: install deb screenshots
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, $(BUILD)/numora_VERSION_ARCH.deb: apt-get install ./$(BUILD)/numora_*.deb
deb: build
	@./tools/install-deps dpkg-dev file
	cd $(BUILD) && cpack -G DEB

# docs/screenshots/*.png: each screen of a scripted run on the headless PC, as a VGA shows it.
screenshots: build
	$(BUILD)/tools/screenshot/numora_screenshots docs/screenshots

deps:
	@./tools/install-deps $(PACKAGES)

clean:
	rm -rf $(BUILD) $(BUILD_SAN)

# The headless xterm.js of the terminal matrix, from its lock file. Without node, npm or the
# network the matrix reports it skipped.
.PHONY: e2e-emulators
test: e2e-emulators
e2e-emulators: deps
	@command -v npm >/dev/null 2>&1 || ./tools/install-deps nodejs npm || true
	@[ -d tests/e2e/xterm_headless/node_modules/@xterm/headless ] || \
	  (cd tests/e2e/xterm_headless && npm ci --no-audit --no-fund >/dev/null) || \
	  echo "xterm.js is not installed: the terminal matrix skips it"
