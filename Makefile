# make run: build and start the program.  make test: build and run every test, plain and sanitized.
# make check: the quick loop while editing: one build, the unit and behaviour tests.
BUILD      ?= build
BUILD_SAN  ?= build-san
WEB_BUILD  ?= build-web
DOS_BUILD  ?= build-dos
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
# The package test (tests/package/package_test.sh): the package, its checkers, a clean root.
PACKAGES   += dpkg-dev file lintian desktop-file-utils appstream debootstrap
# The DOS build (make dos): 16-bit code from g++, nasm, the zip; its test runs it in DOSBox at a
# fixed time of day.
DOS_PACKAGES := cmake ninja-build g++ g++-multilib nasm binutils zip
DOS_TEST_PACKAGES := dosbox libfaketime xvfb xdotool x11-apps

# The libFuzzer targets (fuzz/NAME.cpp), each with the sources it takes.
FUZZ_TARGETS := input_decoder_fuzz console_font_fuzz options_fuzz page_query_fuzz
FUZZ_SOURCES_input_decoder_fuzz := src/host/terminal/input_decoder.cpp src/host/terminal/escape_sequences.cpp \
	src/pc/keyboard_layout.cpp src/host/common/cp437.cpp
FUZZ_SOURCES_console_font_fuzz := src/host/window/gzip_file.cpp src/host/common/psf_font.cpp \
	src/host/common/cp437_font.cpp src/host/common/cp437.cpp -lz
FUZZ_SOURCES_options_fuzz := src/host/common/options.cpp src/host/common/real_machine.cpp
FUZZ_SOURCES_page_query_fuzz := src/host/web/page_options.cpp src/host/common/real_machine.cpp
FUZZ_FLAGS := -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isrc
# Seconds for each target.
FUZZ_SECONDS ?= 7

.PHONY: run test check format build deps clean bench fuzz fuzz-build dos

# make run ARGS=--window: the program's options.
run: build
	./$(BUILD)/numora $(ARGS)

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMORA_WEB_SITE=$(abspath $(WEB_BUILD))/site >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# No sanitizers, no terminal emulators, no window, no package: what an edit can break first, in seconds.
check: build
	cd $(BUILD) && ctest -j $(JOBS) -E '^(e2e|package)\.' --output-on-failure

# The house style (.clang-format) over every C++ file of ours.
format:
	@./tools/install-deps clang-format
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

test: build web e2e-browser dos dos-test-deps
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUMORA_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SECONDS)

# The terminal input decoder, the console-font reader, the command line and the web page's address
# under libFuzzer:
# $(FUZZ_SECONDS) seconds each in `make test`, longer with `make fuzz FUZZ_SECONDS=600`. The
# font's seeds are console-data's fonts, gzipped and not, in PSF 1 and 2; the others' are in
# fuzz/seeds/. New inputs gather in $(BUILD)/fuzz/NAME.corpus, the log in $(BUILD)/fuzz/NAME.log.
# Built afresh each time: the headers they include are not tracked here.
define FUZZ_RULE
$(BUILD)/fuzz/$(1): FORCE | deps
	@mkdir -p $(BUILD)/fuzz
	clang++ $(FUZZ_FLAGS) fuzz/$(1).cpp $(FUZZ_SOURCES_$(1)) -o $$@
endef
$(foreach target,$(FUZZ_TARGETS),$(eval $(call FUZZ_RULE,$(target))))
.PHONY: FORCE
FORCE:
fuzz-build: $(addprefix $(BUILD)/fuzz/,$(FUZZ_TARGETS))

FONT_SEEDS := $(BUILD)/fuzz/console_font_fuzz.seeds
fuzz: fuzz-build
	@mkdir -p $(FONT_SEEDS)
	@for font in default8x16 lat1-12; do \
	  cp /usr/share/consolefonts/$$font.psf.gz $(FONT_SEEDS)/ && gzip -dc $(FONT_SEEDS)/$$font.psf.gz > $(FONT_SEEDS)/$$font.psf; \
	done
	@status=0; for target in $(FUZZ_TARGETS); do \
	  mkdir -p $(BUILD)/fuzz/$$target.corpus; \
	  seeds=$$(for d in fuzz/seeds/$$target $(BUILD)/fuzz/$$target.seeds; do [ -d $$d ] && echo $$d; done); \
	  ./$(BUILD)/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(BUILD)/fuzz/$$target- \
	    $(BUILD)/fuzz/$$target.corpus $$seeds > $(BUILD)/fuzz/$$target.log 2>&1 || status=1; \
	  echo "$$target:"; tail -5 $(BUILD)/fuzz/$$target.log; \
	done; exit $$status

# Not part of the tests: Numora next to an ncurses peer (start-up, idle CPU and wake-ups, key latency,
# memory), bytes against ncurses, the window's frames, the tune's timing.
bench: build
	@./tools/install-deps libncurses-dev
	@cmake -S . -B $(BUILD) -DNUMORA_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target bench_side_by_side bench_ncurses_peer bench_tune_timing bench_bytes_vs_ncurses bench_window_frames
	./$(BUILD)/bench/bench_side_by_side ./$(BUILD)/numora ./$(BUILD)/bench/bench_ncurses_peer
	./$(BUILD)/bench/bench_bytes_vs_ncurses
	./$(BUILD)/bench/bench_window_frames
	sh bench/window_memory.sh ./$(BUILD)/numora
	./$(BUILD)/bench/bench_tune_timing

# make install [PREFIX=/usr/local] [DESTDIR=DIR]: the program (in PREFIX/games), its manual page,
# the desktop entry, its icons and AppStream data, the licence and the changelog.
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

# $(DOS_BUILD)/NUMORA.EXE and $(DOS_BUILD)/numora-dos.zip (NUMORA.EXE and README.TXT).
dos:
	@./tools/install-deps $(DOS_PACKAGES)
	@cmake -S src/dos -B $(DOS_BUILD) -G Ninja >/dev/null
	@cmake --build $(DOS_BUILD) -j $(JOBS)

# DOSBox for the DOS build's test (ctest e2e.dosbox); without it the test says so and is skipped.
.PHONY: dos-test-deps
dos-test-deps:
	@./tools/install-deps $(DOS_TEST_PACKAGES) || echo "DOSBox cannot be installed: the DOS build's test skips it"

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(DOS_BUILD)

# The headless xterm.js of the terminal matrix, from its lock file. Without node, npm or the
# network the matrix reports it skipped.
.PHONY: e2e-emulators
test: e2e-emulators
e2e-emulators: deps
	@command -v npm >/dev/null 2>&1 || ./tools/install-deps nodejs npm || true
	@[ -d tests/e2e/xterm_headless/node_modules/@xterm/headless ] || \
	  (cd tests/e2e/xterm_headless && npm ci --no-audit --no-fund >/dev/null) || \
	  echo "xterm.js is not installed: the terminal matrix skips it"

# The page (build-web/site/): the program as WebAssembly with emscripten, over the native build's
# generated song and font. Its JavaScript optimizer finds acorn through NODE_PATH.
WEB_PACKAGES := emscripten node-acorn
SERVE_PORT ?= 8000
.PHONY: web serve
web: build
	@./tools/install-deps $(WEB_PACKAGES)
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUMORA_NATIVE_BUILD=$(abspath $(BUILD)) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "The page: $(WEB_BUILD)/site/ (make serve, or any static web server)"

# The page's test: Debian's Chromium, and puppeteer-core from its lock file to drive it. Without
# them the test says so and is skipped.
.PHONY: e2e-browser
e2e-browser: e2e-emulators
	@./tools/install-deps chromium || echo "Chromium cannot be installed: the web page's test skips it"
	@[ -d tests/e2e/web/node_modules/puppeteer-core ] || \
	  (cd tests/e2e/web && npm ci --no-audit --no-fund >/dev/null) || \
	  echo "puppeteer-core is not installed: the web page's test skips it"

# make serve [SERVE_PORT=8000]: the page on this machine only.
serve: web
	@echo "Numora Lite in a browser: http://127.0.0.1:$(SERVE_PORT)/"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD)/site $(SERVE_PORT)
