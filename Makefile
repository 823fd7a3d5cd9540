# Task runner. `make run` builds everything and starts the game; `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_BUILD_TYPE ?= RelWithDebInfo
PREFIX ?= /usr/local
DESTDIR ?=
MAKEFLAGS += --no-print-directory

# Debian packages the build, the data generator and the tests need.
PACKAGES := cmake g++ make pkg-config libsdl2-dev libpng-dev libcairo2-dev \
            libgtest-dev googletest libbenchmark-dev fonts-dejavu-core \
            fonts-league-spartan fonts-lato

# Under sudo, what the build and the tests write is handed back to the user who ran sudo, so
# they can rebuild without root.
GIVE_BACK = if [ "$$(id -u)" = 0 ] && [ -n "$$SUDO_UID" ]; then chown -R "$$SUDO_UID:$$SUDO_GID" $(BUILD); fi

# What `make check-install` needs to validate the menu entry and the AppStream metadata.
CHECK_PACKAGES := desktop-file-utils appstream

.PHONY: all deps configure build run test bench install check-install clean levels-report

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

# Autoplays every level and writes the difficulty table to docs/levels-report.md.
levels-report: build
	@sh tools/levels-report.sh $(BUILD) $(JOBS)

bench: build
	./$(BUILD)/zapblok_bench --benchmark_min_time=0.05

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

# Installs into a scratch tree and validates it as the desktop's tools would.
check-install: build
	@sh tools/install-deps.sh $(CHECK_PACKAGES)
	@sh tools/check-install.sh $(BUILD)

clean:
	rm -rf $(BUILD)
