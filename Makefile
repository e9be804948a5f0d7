# make run: build and start the program.  make test: build and run every test, plain and sanitized.
BUILD      ?= build
BUILD_SAN  ?= build-san
JOBS       ?= $(shell nproc)
PACKAGES   := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libsdl2-dev libvterm-dev tmux clang libclang-rt-14-dev

.PHONY: run test build deps clean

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

deps:
	@./tools/install-deps $(PACKAGES)

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
