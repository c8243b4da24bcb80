# Front door: `make run` starts the program, `make test` runs the whole suite.
# Both install what is missing (scripts/install-deps), configure and build first.

BUILD_DIR ?= build
ASAN_DIR  ?= build-asan
FUZZ_DIR  ?= build-fuzz
JOBS      ?= $(shell nproc)
FUZZ_SECONDS ?= 60
PREFIX    ?= /usr/local
# `make install` keeps its own list of what it installed; the tests install into temporary
# prefixes and overwrite CMake's install_manifest.txt.
INSTALLED ?= $(BUILD_DIR)/installed-files.txt

.PHONY: all deps configure build run test test-asan fuzz bench format clean catalogue-sheet \
        install uninstall package sequence-sheet

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja: | deps
	cmake --preset dev -B $(BUILD_DIR)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run-desktop $(BUILD_DIR)/vantorix

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

# Into $(PREFIX) (DESTDIR is honoured), then the desktop's menu, icon and MIME caches are
# brought up to date so the menu entry and the .vtrx association show at once.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip
	cp $(BUILD_DIR)/install_manifest.txt $(INSTALLED)
	@[ -n "$(DESTDIR)" ] || scripts/refresh-desktop-caches $(PREFIX)

uninstall:
	scripts/uninstall $(INSTALLED) $(PREFIX)

# build/vantorix_<version>_<arch>.deb; `apt install ./build/vantorix_*.deb` installs it.
package: build
	cmake --build $(BUILD_DIR) --target package

# Qt-free tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake --preset asan -B $(ASAN_DIR)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 900

fuzz: deps
	cmake --preset fuzz -B $(FUZZ_DIR)
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

bench: build
	scripts/run-benchmarks $(BUILD_DIR)
	scripts/run-app-benchmarks $(BUILD_DIR)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)

# Contact sheets (PNG) of every catalogue picture and model, for review at a glance.
catalogue-sheet: configure
	cmake --build $(BUILD_DIR) --target catalogue-sheet

# Contact sheets (PNG) of every built-in sequence: four frames each, rendered headless.
sequence-sheet: configure
	cmake --build $(BUILD_DIR) --target sequence-sheet
