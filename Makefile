# make run: build and start the program.  make test: build and run every test, plain and sanitized.
# make check: the quick loop while editing: one build, the unit and behaviour tests.
BUILD      ?= build
BUILD_SAN  ?= build-san
WEB_BUILD  ?= build-web
FUZZ_BUILD ?= build-fuzz
DOS_BUILD  ?= build-dos
JOBS       ?= $(shell nproc)

# What building and running the program needs: the compiler and CMake, SDL2's and ALSA's headers
# (both libraries are loaded at run time), zlib and libpng for the window's font and the icons,
# and console-data, whose VGA font is built in.
RUN_PACKAGES  := cmake ninja-build g++ pkg-config libsdl2-dev libasound2-dev zlib1g-dev libpng-dev console-data
# The DOS build (make dos): 16-bit code from g++, nasm, the zip; its test runs it in DOSBox on a
# virtual display at a fixed time of day.
DOS_PACKAGES      := cmake ninja-build g++ g++-multilib nasm binutils zip
DOS_TEST_PACKAGES := dosbox libfaketime xvfb xdotool
WEB_PACKAGES  := emscripten node-acorn
# What make test needs besides: GoogleTest, libvterm and Xlib for the tests; clang and its
# sanitizer run time for the fuzzers and the layer probes; tmux and pyte for the
# terminal matrix; valgrind; Xvfb, XTEST and xwd for the window; the package's checkers and a clean
# root; emscripten, acorn and Chromium for the web page; the DOS build's tools. (npm, for
# xterm.js and puppeteer-core, is taken as found, else Debian's.)
TEST_PACKAGES := libgtest-dev libgmock-dev libvterm-dev libx11-dev clang libclang-rt-14-dev tmux python3-pyte \
                 valgrind xvfb xdotool x11-apps dpkg-dev file lintian desktop-file-utils appstream \
                 debootstrap $(WEB_PACKAGES) chromium $(DOS_PACKAGES)
# Without root, tools/install-deps prints one line for each set.
export NUMORA_RUN_PACKAGES  := $(RUN_PACKAGES)
export NUMORA_TEST_PACKAGES := $(RUN_PACKAGES) $(TEST_PACKAGES)

.PHONY: run test check format build build-all deps test-deps clean bench fuzz fuzz-build dos dos-test-deps

# make run ARGS=--window: the program's options. Only the program is built.
run: build
	./$(BUILD)/numora $(ARGS)

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMORA_WEB_SITE=$(abspath $(WEB_BUILD))/site >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target numora

# Everything the plain build has: the tests, the tools, the icons.
build-all: test-deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMORA_TESTS=ON -DNUMORA_WEB_SITE=$(abspath $(WEB_BUILD))/site >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# No sanitizers, no terminal emulators, no window, no package: what an edit can break first, in seconds.
check: build-all
	cd $(BUILD) && ctest -j $(JOBS) -E '^(e2e|package)\.' --output-on-failure

# The house style (.clang-format) over every C++ file of ours.
format:
	@./tools/install-deps clang-format
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Every package first, so that the first configure finds node, Chromium and the rest.
test: test-deps dos-test-deps build-all web e2e-browser dos
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUMORA_TESTS=ON -DNUMORA_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SECONDS)

# The libFuzzer targets (fuzz/NAME.cpp), built by CMake with clang against the real libraries in
# $(FUZZ_BUILD): the terminal input decoder, the console-font reader, the command line and the web
# page's address. $(FUZZ_SECONDS) seconds each in `make test`, longer with
# `make fuzz FUZZ_SECONDS=600`. The font's seeds are console-data's fonts, gzipped and not, in
# PSF 1 and 2; the others' are in fuzz/seeds/. New inputs gather in $(FUZZ_BUILD)/NAME.corpus,
# the log in $(FUZZ_BUILD)/NAME.log.
FUZZ_TARGETS := input_decoder_fuzz console_font_fuzz options_fuzz page_query_fuzz
FUZZ_SECONDS ?= 7
fuzz-build: test-deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMORA_TESTS=OFF -DNUMORA_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)

FONT_SEEDS := $(FUZZ_BUILD)/console_font_fuzz.seeds
fuzz: fuzz-build
	@mkdir -p $(FONT_SEEDS)
	@for font in default8x16 lat1-12; do \
	  cp /usr/share/consolefonts/$$font.psf.gz $(FONT_SEEDS)/ && gzip -dc $(FONT_SEEDS)/$$font.psf.gz > $(FONT_SEEDS)/$$font.psf; \
	done
	@status=0; for target in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/$$target.corpus; \
	  seeds=$$(for d in fuzz/seeds/$$target $(FUZZ_BUILD)/$$target.seeds; do [ -d $$d ] && echo $$d; done); \
	  ./$(FUZZ_BUILD)/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/$$target- \
	    $(FUZZ_BUILD)/$$target.corpus $$seeds > $(FUZZ_BUILD)/$$target.log 2>&1 || status=1; \
	  echo "$$target:"; tail -5 $(FUZZ_BUILD)/$$target.log; \
	done; exit $$status

# Not part of the tests: Numora next to an ncurses peer (start-up, idle CPU and wake-ups, key latency,
# memory), bytes against ncurses, the window's frames, the tune's timing; Lighthouse's scores of the
# web page (bench/lighthouse, its own lock file).
bench: build-all web
	@./tools/install-deps libncurses-dev
	@cmake -S . -B $(BUILD) -DNUMORA_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target bench_side_by_side bench_ncurses_peer bench_tune_timing bench_bytes_vs_ncurses bench_window_frames
	./$(BUILD)/bench/bench_side_by_side ./$(BUILD)/numora ./$(BUILD)/bench/bench_ncurses_peer
	./$(BUILD)/bench/bench_bytes_vs_ncurses
	./$(BUILD)/bench/bench_window_frames
	sh bench/window_memory.sh ./$(BUILD)/numora
	./$(BUILD)/bench/bench_tune_timing
	@[ -d bench/lighthouse/node_modules/lighthouse ] || (cd bench/lighthouse && npm ci --no-audit --no-fund >/dev/null)
	node bench/lighthouse/scores.mjs $(WEB_BUILD)/site

# make install [PREFIX=/usr/local] [DESTDIR=DIR]: the program (in PREFIX/games), its manual page,
# the desktop entry, its icons and AppStream data, the licence and the changelog, and the web
# page in PREFIX/share/numora/web.
PREFIX ?= /usr/local
.PHONY: install deb screenshots
install: build-all web
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, $(BUILD)/numora_VERSION_ARCH.deb: apt-get install ./$(BUILD)/numora_*.deb
deb: build-all web
	cd $(BUILD) && cpack -G DEB

# docs/screenshots/*.png: each screen of a scripted run on the headless PC, as a VGA shows it.
screenshots: build-all
	$(BUILD)/tools/screenshot/numora_screenshots docs/screenshots

deps:
	@./tools/install-deps $(RUN_PACKAGES)

test-deps:
	@./tools/install-deps $(RUN_PACKAGES) $(TEST_PACKAGES)

# $(DOS_BUILD)/NUMORA.EXE and $(DOS_BUILD)/numora-dos.zip (NUMORA.EXE and its README.TXT).
dos:
	@./tools/install-deps $(DOS_PACKAGES)
	@cmake -S src/dos -B $(DOS_BUILD) -G Ninja >/dev/null
	@cmake --build $(DOS_BUILD) -j $(JOBS)

# DOSBox for the DOS build's test (ctest e2e.dosbox), which says so and is skipped without it.
dos-test-deps:
	@./tools/install-deps $(DOS_TEST_PACKAGES) || echo "DOSBox cannot be installed: the DOS build's test skips it"

# Every build folder, the emulators' and the page's node modules left alone.
clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(WEB_BUILD) $(FUZZ_BUILD) $(DOS_BUILD)

# The headless xterm.js of the terminal matrix, from its lock file. Without node, npm or the
# network the matrix reports it skipped.
.PHONY: e2e-emulators
e2e-emulators: test-deps
	@command -v npm >/dev/null 2>&1 || ./tools/install-deps nodejs npm || true
	@[ -d tests/e2e/xterm_headless/node_modules/@xterm/headless ] || \
	  (cd tests/e2e/xterm_headless && npm ci --no-audit --no-fund >/dev/null) || \
	  echo "xterm.js is not installed: the terminal matrix skips it"

# The page (build-web/site/, and all of it in build-web/numora-web.zip): the program as
# WebAssembly with emscripten, over the native build's generated song, font and icons. Its
# JavaScript optimizer finds acorn through NODE_PATH.
SERVE_PORT ?= 8000
.PHONY: web serve
web: build
	@./tools/install-deps $(WEB_PACKAGES)
	@cmake --build $(BUILD) -j $(JOBS) --target numora_icon_files
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUMORA_NATIVE_BUILD=$(abspath $(BUILD)) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "The page: $(WEB_BUILD)/site/ and $(WEB_BUILD)/numora-web.zip (make serve, or any static web server)"

# The page's test: Debian's Chromium, and puppeteer-core from its lock file to drive it. Without
# them the test says so and is skipped.
.PHONY: e2e-browser
e2e-browser: e2e-emulators
	@[ -d tests/e2e/web/node_modules/puppeteer-core ] && [ -d tests/e2e/web/node_modules/axe-core ] || \
	  (cd tests/e2e/web && npm ci --no-audit --no-fund >/dev/null) || \
	  echo "puppeteer-core is not installed: the web page's test skips it"

# make serve [SERVE_PORT=8000]: the page on this machine only.
serve: web
	@echo "Numora Lite in a browser: http://127.0.0.1:$(SERVE_PORT)/"
	./tools/serve-site $(WEB_BUILD)/site $(SERVE_PORT)
