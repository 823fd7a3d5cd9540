# Task runner. `make run` builds everything and starts the game; `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_BUILD_TYPE ?= RelWithDebInfo

# Debian packages the build, the data generator and the tests need.
PACKAGES := cmake g++ make pkg-config libsdl2-dev libpng-dev libcairo2-dev \
            libgtest-dev googletest libbenchmark-dev fonts-dejavu-core \
            fonts-league-spartan fonts-lato

.PHONY: all deps configure build run test bench clean levels-report

all: build

deps:
	@sh tools/install-deps.sh $(PACKAGES)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(CMAKE_BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/zapblok $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Autoplays every level and writes the difficulty table to docs/levels-report.md.
levels-report: build
	@sh tools/levels-report.sh $(BUILD) $(JOBS)

bench: build
	./$(BUILD)/zapblok_bench --benchmark_min_time=0.05

clean:
	rm -rf $(BUILD)
