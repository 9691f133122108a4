# Quick start on Debian 12:  make run  |  make test
# Every build is a CMake preset (CMakePresets.json), configured, built, tested and packaged by its
# workflow; nothing here sets a build's options, so what ships is what the tests ran.
BUILD_DIR      := build
RELEASE_DIR    := $(BUILD_DIR)/release
JOBS           ?= $(shell nproc)
ARCH           := $(shell uname -m)

BUILD_PACKAGES   := cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev qt6-wayland
TEST_PACKAGES    := $(BUILD_PACKAGES) libmpfr-dev xvfb libx11-dev libxtst-dev \
                    desktop-file-utils appstream valgrind dpkg-dev file lintian weston devscripts \
                    qt6-websockets-dev at-spi2-core dbus python3
# For the core built for 32-bit x86 and 64-bit ARM (not gcc-multilib: cross compilers conflict
# with it).
CROSS_PACKAGES   := gcc-12-multilib g++-12-multilib g++-12-aarch64-linux-gnu \
                    libc6-dev-arm64-cross qemu-user
BENCH_PACKAGES   := $(TEST_PACKAGES) libbenchmark-dev
# The Windows programs, cross-compiled, and what their tests run them with.
WINDOWS_PACKAGES := cmake make g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix icoutils python3
WINE_PACKAGES    := $(WINDOWS_PACKAGES) wine wine64 wine32:i386 xvfb xauth
PACKAGE_PACKAGES := $(BUILD_PACKAGES) dpkg-dev file
# The web build (WebAssembly), what serves it by hand and checks its modules, and the browsers
# its tests drive.
WEB_PACKAGES     := cmake make emscripten nodejs python3 wabt
BROWSER_PACKAGES := chromium firefox-esr webkit2gtk-driver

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
WORKFLOW := umask 022 && cmake --workflow --preset
# What a release publishes, each where its preset writes it.
DEB_FILE  := $(BUILD_DIR)/program/juliaset_$(VERSION)_$(DEB_ARCH).deb
WIN32_ZIP := $(BUILD_DIR)/release-win32/juliaset-$(VERSION)-win32.zip
WIN64_ZIP := $(BUILD_DIR)/release-win64/juliaset-$(VERSION)-win64.zip
WEB_ZIP   := $(BUILD_DIR)/release-web/juliaset-$(VERSION)-web.zip

.PHONY: all run test bench package windows web run-web icons clean dist release check-release

all:
	cmake --workflow --preset program

run:
	@scripts/ensure-packages $(BUILD_PACKAGES)
	cmake --workflow --preset program
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "Built $(BUILD_DIR)/program/src/juliaset, but there is no display to show its window on"; \
	    echo "(neither DISPLAY nor WAYLAND_DISPLAY is set). Run it from a desktop session."; \
	    exit 1; \
	fi
	$(BUILD_DIR)/program/src/juliaset

# Every test of this machine's build, and every other build as a stage of them
# (tests/stages): the package, the sanitizers, long double as double, the core for 32-bit x86
# and 64-bit ARM, both Windows builds under Wine, the web build in three browsers, and make
# release itself from a copy of the work tree in another folder, whose artefacts must be the
# tested ones byte for byte. One CTest summary gives every stage's verdict; a stage this host
# cannot run says so by name and is skipped.
ifeq ($(ARCH),x86_64)
STAGE_PACKAGES := $(CROSS_PACKAGES) $(WINE_PACKAGES) $(WEB_PACKAGES) $(BROWSER_PACKAGES) git
endif
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)

test:
	@scripts/ensure-packages $(TEST_PACKAGES) $(STAGE_PACKAGES)
	cmake --workflow --preset native

# The Debian package of the program, in its preset's folder.
package:
	@scripts/ensure-packages $(PACKAGE_PACKAGES)
	$(WORKFLOW) package
	@ls $(DEB_FILE)

# The program for 32-bit and 64-bit Windows, each as a zip with its README and licence.
windows:
	@scripts/ensure-packages $(WINDOWS_PACKAGES)
	$(WORKFLOW) release-win32
	$(WORKFLOW) release-win64
	@ls $(WIN32_ZIP) $(WIN64_ZIP)

# The program for the browser: one static folder, zipped, to put on any web server. The module
# for engines without WebAssembly SIMD first, which the page of the SIMD build carries beside
# its own.
web:
	@scripts/ensure-packages $(WEB_PACKAGES)
	$(WORKFLOW) release-web-nosimd
	$(WORKFLOW) release-web
	@ls $(WEB_ZIP)

# The web build served on 127.0.0.1 only, at a port of the system's choosing, and opened in the
# default browser where there is a display.
run-web: web
	rm -rf $(BUILD_DIR)/release-web/site
	cmake --install $(BUILD_DIR)/release-web --prefix $(BUILD_DIR)/release-web/site >/dev/null
	scripts/serve-web $(BUILD_DIR)/release-web/site

# The source release: the files of the commit (not of the work tree, which may hold changes)
# under juliaset-<version>/, with the date that makes its builds reproducible, packed the same
# way every time.
DIST_NAME := juliaset-$(VERSION)
dist:
	@[ "$$(git rev-parse --show-toplevel 2>/dev/null)" = "$$(pwd -P)" ] \
	    || { echo "make dist packs the tracked files of a git checkout; this is none" >&2; exit 1; }
	@mkdir -p $(RELEASE_DIR)
	rm -rf $(BUILD_DIR)/dist && mkdir -p $(BUILD_DIR)/dist/$(DIST_NAME)
	git archive --format=tar HEAD | tar -xf - -C $(BUILD_DIR)/dist/$(DIST_NAME)
	echo $(SOURCE_DATE_EPOCH) > $(BUILD_DIR)/dist/$(DIST_NAME)/source-date-epoch
	cd $(BUILD_DIR)/dist && tar --sort=name --mtime=@$(SOURCE_DATE_EPOCH) --owner=0 --group=0 \
	    --numeric-owner --mode=u+rw,go=rX,a-s --format=gnu -cf - $(DIST_NAME) \
	    | gzip -9n > ../../$(RELEASE_DIR)/$(DIST_NAME).tar.gz

# Everything a release publishes, in build/release/: the Debian package, both Windows zips, the
# web zip, the source release, and their SHA256SUMS; from a checkout that holds nothing but its
# last commit, so that the artefacts are the source release's; each artefact checked as it is
# shipped.
RELEASED := $(DEB_FILE) $(WIN32_ZIP) $(WIN64_ZIP) $(WEB_ZIP)
release:
	@scripts/ensure-packages $(PACKAGE_PACKAGES) $(WINDOWS_PACKAGES) $(WEB_PACKAGES) git
	@scripts/check-committed
	@$(MAKE) --no-print-directory package
	@$(MAKE) --no-print-directory windows
	@$(MAKE) --no-print-directory web
	@$(MAKE) --no-print-directory dist
	cp $(RELEASED) $(RELEASE_DIR)/
	@$(MAKE) --no-print-directory check-release
	cd $(RELEASE_DIR) && sha256sum $(DIST_NAME).tar.gz $(notdir $(RELEASED)) > SHA256SUMS
	@cat $(RELEASE_DIR)/SHA256SUMS

# Each artefact in build/release/ as a user gets it (scripts/check-shipped), against the link map
# of the build that made it.
check-release:
	scripts/check-shipped deb $(RELEASE_DIR)/$(notdir $(DEB_FILE)) $(dir $(DEB_FILE))src/juliaset.map
	scripts/check-shipped windows $(RELEASE_DIR)/$(notdir $(WIN32_ZIP)) \
	    $(dir $(WIN32_ZIP))src/juliaset.map
	scripts/check-shipped windows $(RELEASE_DIR)/$(notdir $(WIN64_ZIP)) \
	    $(dir $(WIN64_ZIP))src/juliaset.map
	scripts/check-shipped web $(RELEASE_DIR)/$(notdir $(WEB_ZIP))

# Timings of a press, literal against fast, on Qt's offscreen platform, and memory; on x86-64
# also the core's counts built for 32-bit x86, and a press in each browser engine of the web
# build as released.
bench:
	@scripts/ensure-packages $(BENCH_PACKAGES)
	cmake --workflow --preset bench
ifeq ($(ARCH),x86_64)
	@scripts/ensure-packages $(CROSS_PACKAGES)
	cmake --workflow --preset bench-i686
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/bench/bench_press \
	    --i686-counts=$(BUILD_DIR)/bench-i686/bench/bench_counts
	$(BUILD_DIR)/bench/bench/bench_inflight
	@scripts/ensure-packages $(WEB_PACKAGES) $(BROWSER_PACKAGES)
	$(WORKFLOW) release-web-nosimd
	$(WORKFLOW) release-web
	rm -rf $(BUILD_DIR)/release-web/site
	cmake --install $(BUILD_DIR)/release-web --prefix $(BUILD_DIR)/release-web/site >/dev/null
	$(BUILD_DIR)/bench/bench/bench_web $(BUILD_DIR)/release-web/site
else
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/bench/bench_press
	$(BUILD_DIR)/bench/bench/bench_inflight
endif

# Renders the committed icon images again from the program's own picture.
icons:
	cmake --workflow --preset program
	cmake --build --preset program --target rendericon
	$(BUILD_DIR)/program/tools/rendericon resources/icons

clean:
	rm -rf $(BUILD_DIR)
