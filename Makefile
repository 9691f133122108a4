# Quick start on Debian 12:  make run  |  make test
BUILD_DIR      := build
RELEASE_DIR    := $(BUILD_DIR)/release
JOBS           ?= $(shell nproc)
ARCH           := $(shell uname -m)

BUILD_PACKAGES   := cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev qt6-wayland
TEST_PACKAGES    := $(BUILD_PACKAGES) libmpfr-dev xvfb libx11-dev libxtst-dev \
                    desktop-file-utils appstream valgrind dpkg-dev file lintian weston devscripts \
                    qt6-websockets-dev at-spi2-core dbus
# For the core built for 32-bit x86 and 64-bit ARM (not gcc-multilib: cross compilers conflict
# with it).
CROSS_PACKAGES   := gcc-12-multilib g++-12-multilib g++-12-aarch64-linux-gnu \
                    libc6-dev-arm64-cross qemu-user
BENCH_PACKAGES   := $(TEST_PACKAGES) libbenchmark-dev
# The Windows programs, cross-compiled, and what their tests run them with.
WINDOWS_PACKAGES := cmake make g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix icoutils
WINE_PACKAGES    := $(WINDOWS_PACKAGES) wine wine64 wine32:i386 xvfb xauth
# Each Windows build: its folder's suffix and the CPU of its toolchain file in cmake/.
WINDOWS_BUILDS   := win32:i686 win64:x86_64
PACKAGE_PACKAGES := $(BUILD_PACKAGES) dpkg-dev file
# The web build (WebAssembly), what serves it by hand, and the browser its tests drive.
WEB_PACKAGES     := cmake make emscripten nodejs python3
BROWSER_PACKAGES := chromium firefox-esr webkit2gtk-driver
WEB_DIR          := $(BUILD_DIR)/web

# The package's architecture as dpkg names it, which CPack puts in its file name.
DEB_ARCH := $(shell dpkg --print-architecture 2>/dev/null)
VERSION := $(shell sed -n 's/^project.juliaset VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# Reproducible artefacts: every date in them is the source's own, the commit's time in a git
# checkout and, in a source release, the one recorded in it; and no time zone leaks into them.
ifndef SOURCE_DATE_EPOCH
ifeq ($(shell git rev-parse --show-toplevel 2>/dev/null),$(CURDIR))
SOURCE_DATE_EPOCH := $(shell git log -1 --format=%ct)
else
SOURCE_DATE_EPOCH := $(shell cat source-date-epoch 2>/dev/null)
endif
endif
export SOURCE_DATE_EPOCH
export TZ := UTC
# CPack writes the archive members and staged folders with the modes the umask leaves.
CPACK := umask 022 && cpack

.PHONY: all run test bench package windows icons clean configure build dist release web run-web \
        web-build

all: build

configure:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run:
	@scripts/ensure-packages $(BUILD_PACKAGES)
	cmake --workflow --preset program
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "Built build/src/juliaset, but there is no display to show its window on"; \
	    echo "(neither DISPLAY nor WAYLAND_DISPLAY is set). Run it from a desktop session."; \
	    exit 1; \
	fi
	build/src/juliaset

# Every test of this machine's build, and every other build as a stage of them
# (tests/stages): the package and its twin from another folder, the sanitizers, long double as
# double, the core for 32-bit x86 and 64-bit ARM, both Windows builds under Wine with their zips
# twice, and the web build in three browsers with its zip twice. One CTest summary gives every
# stage's verdict; a stage this host cannot run says so by name and is skipped.
ifeq ($(ARCH),x86_64)
STAGE_PACKAGES := $(CROSS_PACKAGES) $(WINE_PACKAGES) $(WEB_PACKAGES) $(BROWSER_PACKAGES)
endif
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)

test:
	@scripts/ensure-packages $(TEST_PACKAGES) $(STAGE_PACKAGES)
	cmake --workflow --preset native

# The program for the browser: one static folder, zipped, to put on any web server.
web:
	@scripts/ensure-packages $(WEB_PACKAGES)
	@$(MAKE) --no-print-directory web-build CMAKE_ARGS=-DJULIA_BUILD_TESTS=OFF
	cd $(WEB_DIR) && $(CPACK) -G ZIP >/dev/null
	cp $(WEB_DIR)/juliaset-$(VERSION)-web.zip $(BUILD_DIR)/
	@ls $(BUILD_DIR)/juliaset-$(VERSION)-web.zip

# Two builds: the module for engines without WebAssembly SIMD first, which the page of the
# SIMD build carries beside its own.
web-build:
	emcmake cmake -S . -B $(WEB_DIR)-nosimd -DCMAKE_BUILD_TYPE=Release -DJULIA_WEB_SIMD=OFF \
	    $(CMAKE_ARGS) >/dev/null
	cmake --build $(WEB_DIR)-nosimd -j $(JOBS)
	emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release \
	    "-DJULIA_WEB_FALLBACK=$$(cd "$(WEB_DIR)-nosimd" && pwd)/src/juliaset-nosimd.js" $(CMAKE_ARGS) >/dev/null
	cmake --build $(WEB_DIR) -j $(JOBS)

# The web build served on 127.0.0.1 only, at a port of the system's choosing, and opened in the
# default browser where there is a display.
run-web: web
	rm -rf $(WEB_DIR)/site && cmake --install $(WEB_DIR) --prefix $(WEB_DIR)/site >/dev/null
	scripts/serve-web $(WEB_DIR)/site

# The program for 32-bit and 64-bit Windows, each as a zip with its README and licence.
windows:
	@scripts/ensure-packages $(WINDOWS_PACKAGES)
	@for build in $(WINDOWS_BUILDS); do \
	    $(MAKE) --no-print-directory windows-build WINDOWS_NAME=$${build%%:*} WINDOWS_CPU=$${build##*:} \
	        CMAKE_ARGS=-DJULIA_BUILD_TESTS=OFF \
	        && (cd $(BUILD_DIR)/windows-$${build%%:*} && $(CPACK) -G ZIP >/dev/null) \
	        && cp $(BUILD_DIR)/windows-$${build%%:*}/juliaset-*-$${build%%:*}.zip $(BUILD_DIR)/ || exit 1; \
	done
	@ls $(BUILD_DIR)/juliaset-*-win*.zip

windows-build:
	cmake -S . -B $(BUILD_DIR)/windows-$(WINDOWS_NAME) -DCMAKE_BUILD_TYPE=Release \
	    "-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-$(WINDOWS_CPU).cmake" $(CMAKE_ARGS)
	cmake --build $(BUILD_DIR)/windows-$(WINDOWS_NAME) -j $(JOBS)

# The source release: the files of the commit (not of the work tree, which may hold changes)
# under juliaset-<version>/, with the date that makes its builds reproducible, packed the same
# way every time.
DIST_NAME := juliaset-$(VERSION)
dist:
	@[ "$$(git rev-parse --show-toplevel 2>/dev/null)" = "$(CURDIR)" ] \
	    || { echo "make dist packs the tracked files of a git checkout; this is none" >&2; exit 1; }
	@mkdir -p $(RELEASE_DIR)
	rm -rf $(BUILD_DIR)/dist && mkdir -p $(BUILD_DIR)/dist/$(DIST_NAME)
	git archive --format=tar HEAD | tar -xf - -C $(BUILD_DIR)/dist/$(DIST_NAME)
	echo $(SOURCE_DATE_EPOCH) > $(BUILD_DIR)/dist/$(DIST_NAME)/source-date-epoch
	cd $(BUILD_DIR)/dist && tar --sort=name --mtime=@$(SOURCE_DATE_EPOCH) --owner=0 --group=0 \
	    --numeric-owner --mode=u+rw,go=rX,a-s --format=gnu -cf - $(DIST_NAME) \
	    | gzip -9n > "$(CURDIR)/$(RELEASE_DIR)/$(DIST_NAME).tar.gz"

# Everything a release publishes, in build/release/: the Debian package, both Windows zips, the
# source release, and their SHA256SUMS; from a checkout that holds nothing but its last commit,
# so that the artefacts are the source release's.
release:
	@scripts/ensure-packages $(PACKAGE_PACKAGES) $(WINDOWS_PACKAGES) $(WEB_PACKAGES) git
	@scripts/check-committed
	@$(MAKE) --no-print-directory package
	@$(MAKE) --no-print-directory windows
	@$(MAKE) --no-print-directory web
	@$(MAKE) --no-print-directory dist
	cp $(BUILD_DIR)/juliaset_$(VERSION)_$(DEB_ARCH).deb $(BUILD_DIR)/juliaset-$(VERSION)-win32.zip \
	    $(BUILD_DIR)/juliaset-$(VERSION)-win64.zip $(BUILD_DIR)/juliaset-$(VERSION)-web.zip \
	    $(RELEASE_DIR)/
	cd $(RELEASE_DIR) && sha256sum $(DIST_NAME).tar.gz juliaset-$(VERSION)-win32.zip \
	    juliaset-$(VERSION)-win64.zip juliaset-$(VERSION)-web.zip juliaset_$(VERSION)_$(DEB_ARCH).deb \
	    > SHA256SUMS
	@cat $(RELEASE_DIR)/SHA256SUMS

# Timings of a press, literal against fast, on Qt's offscreen platform, and memory.
bench:
	@scripts/ensure-packages $(BENCH_PACKAGES)
	@$(MAKE) --no-print-directory build CMAKE_ARGS="-DJULIA_BUILD_TESTS=ON -DJULIA_BUILD_BENCHMARKS=ON"
ifeq ($(ARCH),x86_64)
	@scripts/ensure-packages $(CROSS_PACKAGES)
	cmake -S . -B $(BUILD_DIR)/bench-i686 -DCMAKE_TOOLCHAIN_FILE=cmake/cross-i686.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DJULIA_CORE_ONLY=ON -DJULIA_BUILD_TESTS=OFF \
	    -DJULIA_BUILD_BENCHMARKS=ON >/dev/null
	cmake --build $(BUILD_DIR)/bench-i686 -j $(JOBS) --target bench_counts
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/bench_press \
	    --i686-counts=$(BUILD_DIR)/bench-i686/bench/bench_counts
	$(BUILD_DIR)/bench/bench_inflight
	@scripts/ensure-packages $(WEB_PACKAGES) $(BROWSER_PACKAGES)
	@$(MAKE) --no-print-directory web-build CMAKE_ARGS=-DJULIA_BUILD_TESTS=OFF
	rm -rf $(WEB_DIR)/site && cmake --install $(WEB_DIR) --prefix $(WEB_DIR)/site >/dev/null
	$(BUILD_DIR)/bench/bench_web $(WEB_DIR)/site
else
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/bench_press
	$(BUILD_DIR)/bench/bench_inflight
endif

package:
	@scripts/ensure-packages $(PACKAGE_PACKAGES)
	@$(MAKE) --no-print-directory build CMAKE_ARGS="-DJULIA_BUILD_TESTS=OFF"
	cd $(BUILD_DIR) && $(CPACK) -G DEB
	@ls $(BUILD_DIR)/*.deb

# Renders the committed icon images again from the program's own picture.
icons: build
	cmake --build $(BUILD_DIR) --target rendericon
	$(BUILD_DIR)/tools/rendericon resources/icons

clean:
	rm -rf $(BUILD_DIR)
