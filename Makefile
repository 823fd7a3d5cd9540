# Task runner. `make run` builds everything and starts the game; `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_BUILD_TYPE ?= RelWithDebInfo
PREFIX ?= /usr/local
DESTDIR ?=
MAKEFLAGS += --no-print-directory

# Debian packages the build, the data generator and the tests need.
PACKAGES := cmake g++ make pkg-config libsdl2-dev libpng-dev libcairo2-dev libfontconfig-dev \
            libgtest-dev googletest libbenchmark-dev fonts-dejavu-core \
            fonts-league-spartan fonts-lato man-db xvfb x11-utils

# Under sudo, what the build and the tests write is handed back to the user who ran sudo, so
# they can rebuild without root: $(call give_back,FOLDERS) for every folder a target writes.
give_back = if [ "$$(id -u)" = 0 ] && [ -n "$$SUDO_UID" ]; then chown -R "$$SUDO_UID:$$SUDO_GID" $(1); fi
GIVE_BACK = $(call give_back,$(BUILD))

# What `make check-install` needs to validate the menu entry and the AppStream metadata.
CHECK_PACKAGES := desktop-file-utils appstream

# What `make test-window` needs: an X server, a window manager, synthetic input, the X tools that
# read a window's hints and size, and ImageMagick to read back what the window shows.
WINDOW_PACKAGES := xvfb openbox xdotool x11-utils imagemagick

# Sanitizer builds: optimised with debug lines so the whole suite stays quick; every report fails.
SAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
SAN_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g"
SAN_ENV := ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
           UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
           LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize/lsan.supp \
           TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
# The tests where the mixer thread meets the main loop.
TSAN_TESTS := ^(Mixer|SampleBank|Music|SoundWaveOut|MainLoop)\.

# Fuzzing: clang's libFuzzer with ASan and UBSan, each target (or those named in FUZZ_TARGETS)
# for FUZZ_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PACKAGES := clang llvm libclang-rt-14-dev

# Soak: the sanitizer build autoplaying with random input for SOAK_MINUTES.
SOAK_MINUTES ?= 10

# The browser build: emscripten and the libraries it links are built from Debian's packages.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
WEB_PACKAGES := emscripten dpkg-dev chromium brotli
WEB_ENV := NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

.PHONY: bench-desktop
.PHONY: all deps configure build run test bench install check-install clean levels-report \
        build-sanitize test-sanitize test-thread fuzz soak web-deps web serve-web web-test \
        deb deb-check deb-deps check-install-deps fuzz-deps replay-fixture test-replay-window

all: build

deps:
	@sh tools/install-deps.sh $(PACKAGES)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(CMAKE_BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS); status=$$?; $(GIVE_BACK); exit $$status

run: build
	./$(BUILD)/zapblok $(ARGS)

test: build
	@(cd $(BUILD) && ctest --output-on-failure -j $(JOBS)); status=$$?; $(GIVE_BACK); exit $$status

# The game in a real window on a private X server, without and with a window manager.
.PHONY: test-window
test-window: build
	@sh tools/install-deps.sh $(WINDOW_PACKAGES)
	@sh tools/window-test.sh $(BUILD)

# Autoplays every level and writes the difficulty table to docs/levels-report.md.
levels-report: build
	@sh tools/levels-report.sh $(BUILD) $(JOBS); status=$$?; $(call give_back,$(BUILD) docs/levels-report.md); exit $$status

# A replay recorded in a real window (its own Xvfb, xdotool playing) plays back headless alike.
REPLAY_WINDOW_PACKAGES := xvfb xdotool x11-utils
test-replay-window: build
	@sh tools/install-deps.sh $(REPLAY_WINDOW_PACKAGES)
	@sh tests/replay_window.sh $(BUILD)

# Records the replay `make test` plays back again; needed on purpose after a change to the rules.
replay-fixture: build
	@sh tools/replay-fixture.sh $(BUILD)

bench: build
	./$(BUILD)/zapblok_bench --benchmark_min_time=0.05

# The desktop's rows (memory, threads, launch, window CPU, pacing, headless speed) under Xvfb,
# each against its floor and target; BENCH_BUILDS names more build folders to set beside it.
BENCH_DESKTOP_PACKAGES := xvfb xdotool x11-utils
bench-desktop: build
	@sh tools/install-deps.sh $(BENCH_DESKTOP_PACKAGES)
	@sh tools/bench-desktop.sh -r $(or $(BENCH_ROUNDS),3) $(BUILD) $(BENCH_BUILDS)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

# Installs into a scratch tree and validates it as the desktop's tools would.
check-install-deps:
	@DEPS_TARGET=$@ sh tools/install-deps.sh $(CHECK_PACKAGES)

check-install: build check-install-deps
	@sh tools/check-install.sh $(BUILD)

# The Debian package, built in a copy of the sources under build-deb/ and checked with lintian.
DEB_BUILD ?= build-deb
DEB_PACKAGES := debhelper dpkg-dev fakeroot lintian

deb-deps: deps
	@DEPS_TARGET=$@ sh tools/install-deps.sh $(DEB_PACKAGES)

deb: deb-deps
	@sh tools/dist/deb.sh $(DEB_BUILD) $(JOBS); status=$$?; $(call give_back,$(DEB_BUILD)); exit $$status

# Installs the package with apt, plays the installed game from its installed data and removes
# the package again (needs root).
deb-check: deb
	@sh tools/dist/deb-check.sh $(DEB_BUILD)

build-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) $(SAN_FLAGS) -DZAPBLOK_SANITIZE=address,undefined >/dev/null
	@$(SAN_ENV) cmake --build $(SAN_BUILD) -j $(JOBS) --target zapblok_tests; status=$$?; $(call give_back,$(SAN_BUILD)); exit $$status

test-sanitize: build-sanitize
	@cd $(SAN_BUILD) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS); status=$$?; cd $(CURDIR); \
	  $(call give_back,$(SAN_BUILD)); exit $$status

test-thread: deps
	@cmake -S . -B $(TSAN_BUILD) $(SAN_FLAGS) -DZAPBLOK_SANITIZE=thread >/dev/null
	@$(SAN_ENV) cmake --build $(TSAN_BUILD) -j $(JOBS) --target zapblok_thread_tests && cd $(TSAN_BUILD) && \
	  $(SAN_ENV) ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'; status=$$?; cd $(CURDIR); \
	  $(call give_back,$(TSAN_BUILD)); exit $$status

fuzz-deps:
	@DEPS_TARGET=$@ sh tools/install-deps.sh $(FUZZ_PACKAGES)

fuzz: build fuzz-deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DZAPBLOK_FUZZ=ON $(SAN_FLAGS) >/dev/null
	@$(SAN_ENV) cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets && \
	  $(SAN_ENV) sh tools/fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS); \
	  status=$$?; $(call give_back,$(FUZZ_BUILD)); exit $$status

soak: build-sanitize
	@$(SAN_ENV) sh tools/soak/soak.sh $(SAN_BUILD) $(SOAK_MINUTES); status=$$?; $(call give_back,$(SAN_BUILD)); exit $$status

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(DEB_BUILD)

# npm comes from the system image where it is there already (Debian's package would clash).
web-deps: deps
	@DEPS_TARGET=$@ sh tools/install-deps.sh $(WEB_PACKAGES)
	@command -v npm >/dev/null 2>&1 || DEPS_TARGET=$@ sh tools/install-deps.sh npm

web: web-deps configure
	@cmake --build $(BUILD) -j $(JOBS) --target datagen
	@prefix=$$(JOBS=$(JOBS) sh tools/web/build-libs.sh) && \
	  $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_FIND_ROOT_PATH=$$prefix -DZAPBLOK_DATAGEN=$(abspath $(BUILD))/datagen >/dev/null && \
	  $(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) -- --no-print-directory; \
	  status=$$?; $(call give_back,$(BUILD) $(WEB_BUILD)); exit $$status

serve-web:
	@test -f $(WEB_BUILD)/site/index.html || { echo "No browser build: run make web first"; exit 1; }
	@echo "Zapblok in the browser: http://127.0.0.1:$(WEB_PORT)/  (Ctrl+C stops)"
	@python3 tools/web/serve.py $(WEB_BUILD)/site $(WEB_PORT)

# puppeteer-core, pinned by the lock file, fetched again only when the lock file changes.
tests/web/node_modules/.package-lock.json: tests/web/package.json tests/web/package-lock.json
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null; status=$$?; \
	  $(call give_back,node_modules); exit $$status

web-test: web tests/web/node_modules/.package-lock.json
	node tests/web/web_test.js $(WEB_BUILD)/site

# The browser's CPU on the title and in play against a bare page drawing a frame per animation frame.
.PHONY: bench-web
bench-web: web tests/web/node_modules/.package-lock.json
	node bench/web/frame_cost.js -r $(or $(BENCH_ROUNDS),5) $(WEB_BUILD)/site
	node bench/web/frame_cost.js -p -t -r $(or $(BENCH_ROUNDS),5) $(WEB_BUILD)/site
