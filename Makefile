# Quick start on Debian 12:  make run  |  make test
BUILD_DIR      := build
LONG_DOUBLE_64 := $(BUILD_DIR)/long-double-64
JOBS           ?= $(shell nproc)

BUILD_PACKAGES := cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
TEST_PACKAGES  := $(BUILD_PACKAGES) libmpfr-dev
BENCH_PACKAGES := $(BUILD_PACKAGES) libbenchmark-dev

.PHONY: all run test bench clean deps-build deps-test deps-bench configure build

all: build

deps-build:
	@scripts/ensure-packages $(BUILD_PACKAGES)
deps-test:
	@scripts/ensure-packages $(TEST_PACKAGES)
deps-bench:
	@scripts/ensure-packages $(BENCH_PACKAGES)

configure:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: deps-build
	@$(MAKE) --no-print-directory build CMAKE_ARGS="-DJULIA_BUILD_TESTS=OFF"
	@echo "The window is not built yet: only the drawing core and its tests exist so far."

# Every test, then the computing core again with long double as a plain double, to prove the
# picture does not depend on the compiler's long double.
test: deps-test
	@$(MAKE) --no-print-directory build CMAKE_ARGS="-DJULIA_BUILD_TESTS=ON"
	cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure
	cmake -S . -B $(LONG_DOUBLE_64) -DCMAKE_BUILD_TYPE=Release -DJULIA_CORE_ONLY=ON \
	    -DCMAKE_CXX_FLAGS=-mlong-double-64
	cmake --build $(LONG_DOUBLE_64) -j $(JOBS)
	cd $(LONG_DOUBLE_64) && ctest -j $(JOBS) --output-on-failure

clean:
	rm -rf $(BUILD_DIR)
