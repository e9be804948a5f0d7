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
# The DOS build (make dos): 16-bit code from g++ (binutils' ld comes with it), nasm, the zip; its
# test runs it in DOSBox on a virtual display at a fixed time of day.
DOS_PACKAGES      := cmake ninja-build g++ g++-multilib nasm zip
DOS_TEST_PACKAGES := dosbox libfaketime xvfb xdotool
WEB_PACKAGES  := emscripten node-acorn
# npm, for xterm.js and puppeteer-core, is taken as found, else Debian's.
NPM_PACKAGES  := $(if $(shell command -v npm 2>/dev/null),,nodejs npm)
# The package's test (ctest package.deb) runs only as root: without root these are not asked for.
PACKAGE_TEST_PACKAGES := dpkg-dev file lintian desktop-file-utils appstream debootstrap
# What make test needs besides: GoogleTest, libvterm and Xlib for the tests; clang and its
# sanitizer run time for the fuzzers and the layer probes; clang-format for the house format;
# tmux, GNU screen and pyte for the terminal matrix, the locales' sources for a Latin-1 one;
# valgrind; Xvfb, XTEST and xwd for the window; emscripten, acorn, Chromium and npm for the web
# page; the DOS build's tools and DOSBox; the package's checkers and a clean root.
TEST_PACKAGES := $(sort libgtest-dev libgmock-dev libvterm-dev libx11-dev clang libclang-rt-14-dev clang-format tmux \
                 screen locales python3-pyte valgrind xvfb xdotool x11-apps chromium $(WEB_PACKAGES) $(NPM_PACKAGES) \
                 $(DOS_PACKAGES) $(DOS_TEST_PACKAGES) $(PACKAGE_TEST_PACKAGES))
# Without root, tools/install-deps prints one line for each set, each package once.
export NUMORA_RUN_PACKAGES  := $(RUN_PACKAGES)
export NUMORA_TEST_PACKAGES := $(sort $(RUN_PACKAGES) $(TEST_PACKAGES))
export NUMORA_ROOT_ONLY_PACKAGES := $(PACKAGE_TEST_PACKAGES)

.PHONY: run test check format build build-all deps test-deps clean bench fuzz fuzz-build dos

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

# Every package first, so that the first configure finds node, Chromium and the rest. The tests
# keep their scratch files (tmux's sockets, the sound's and the browser's folders, temporary
# files) under $(SCRATCH), removed at the end. Both builds' tests run whatever the other's gave;
# the last lines say what did not run, why, and what would run it (tools/not-run).
SCRATCH := $(abspath $(BUILD))/scratch
TEST_ENV := TMPDIR=$(SCRATCH)/tmp TMUX_TMPDIR=$(SCRATCH)/tmux XDG_RUNTIME_DIR=$(SCRATCH)/run \
            XDG_CONFIG_HOME=$(SCRATCH)/config XDG_CACHE_HOME=$(SCRATCH)/cache
test: test-deps build-all web e2e-browser e2e-dosbox-x dos
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUMORA_TESTS=ON -DNUMORA_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@rm -rf $(SCRATCH) && mkdir -p -m 700 $(SCRATCH) $(SCRATCH)/tmp $(SCRATCH)/tmux $(SCRATCH)/run $(SCRATCH)/config $(SCRATCH)/cache
	@status=0; for build in $(BUILD) $(BUILD_SAN); do \
	  echo "cd $$build && ctest --output-on-failure -j $(JOBS)"; \
	  (cd $$build && env $(TEST_ENV) ctest --output-on-failure -j $(JOBS) --output-junit ctest-results.xml \
	    --test-output-size-passed 100000) || status=1; \
	done; \
	rm -rf $(SCRATCH); echo $$status > $(BUILD)/test-status
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SECONDS) || echo 1 > $(BUILD)/test-status
	@./tools/not-run $(BUILD) $(BUILD_SAN); exit $$(cat $(BUILD)/test-status)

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
# memory), bytes against ncurses, the window's frames, memory and CPU at the menu, the tune's timing,
# NUMORA.EXE's idle CPU in DOSBox next to a HLT wait, and Lighthouse's scores of the web page
# (bench/lighthouse, its own lock file).
bench: build-all web dos
	@./tools/install-deps libncurses-dev
	@cmake -S . -B $(BUILD) -DNUMORA_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target bench_side_by_side bench_ncurses_peer bench_tune_timing bench_bytes_vs_ncurses bench_window_frames
	./$(BUILD)/bench/bench_side_by_side ./$(BUILD)/numora ./$(BUILD)/bench/bench_ncurses_peer
	./$(BUILD)/bench/bench_bytes_vs_ncurses
	./$(BUILD)/bench/bench_window_frames
	sh bench/window_memory.sh ./$(BUILD)/numora
	sh bench/window_cpu.sh ./$(BUILD)/numora
	./$(BUILD)/bench/bench_tune_timing
	python3 bench/dosbox_idle.py $(DOS_BUILD)/NUMORA.EXE
	@[ -d bench/lighthouse/node_modules/lighthouse ] || (cd bench/lighthouse && npm ci --no-audit --no-fund --no-update-notifier >/dev/null)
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
	@./tools/install-deps $(NUMORA_TEST_PACKAGES)

# $(DOS_BUILD)/NUMORA.EXE and $(DOS_BUILD)/numora-dos.zip (NUMORA.EXE and its README.TXT).
dos:
	@./tools/install-deps $(DOS_PACKAGES)
	@cmake -S src/dos -B $(DOS_BUILD) -G Ninja >/dev/null
	@cmake --build $(DOS_BUILD) -j $(JOBS)

# Every build folder, the emulators' and the page's node modules left alone.
clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(WEB_BUILD) $(FUZZ_BUILD) $(DOS_BUILD)

# The headless xterm.js of the terminal matrix, from its lock file (npm comes with test-deps).
# Without npm or the network the matrix skips it, and make test's last lines say so.
.PHONY: e2e-emulators
e2e-emulators: test-deps
	@[ -d tests/e2e/xterm_headless/node_modules/@xterm/headless ] || ! command -v npm >/dev/null || \
	  (cd tests/e2e/xterm_headless && npm ci --no-audit --no-fund --no-update-notifier >/dev/null) || \
	  echo "npm could not install xterm.js (tests/e2e/xterm_headless): the terminal matrix skips it"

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
	  ! command -v npm >/dev/null || \
	  (cd tests/e2e/web && npm ci --no-audit --no-fund --no-update-notifier >/dev/null) || \
	  echo "npm could not install puppeteer-core (tests/e2e/web): the web page's test skips it"

# DOSBox-X as WebAssembly (npm emulators) for the DOS build's second test, from its lock file.
# Without it the test says so and is skipped.
.PHONY: e2e-dosbox-x
e2e-dosbox-x: e2e-emulators
	@[ -d tests/e2e/dosbox_x/node_modules/emulators ] || ! command -v npm >/dev/null || \
	  (cd tests/e2e/dosbox_x && npm ci --no-audit --no-fund --no-update-notifier >/dev/null) || \
	  echo "npm could not install emulators (tests/e2e/dosbox_x): the DOSBox-X test skips it"

# make serve [SERVE_PORT=8000]: the page on this machine only.
serve: web
	@echo "Numora Lite in a browser: http://127.0.0.1:$(SERVE_PORT)/"
	./tools/serve-site $(WEB_BUILD)/site $(SERVE_PORT)
