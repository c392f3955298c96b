# ORV: the two commands of the README, and the developer's helpers.
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# make fuzz: seconds per fuzz target; the brief runs of make test in CI.
FUZZ_SECONDS ?= 60
FUZZ_BRIEF_SECONDS ?= 20
PREFIX  ?= /usr/local
# make install's Release build, and make package's (configured for /usr).
RELEASE ?= build-release
PACKAGE_BUILD ?= build-package
# CI builds with warnings as errors.
ifeq ($(CI),true)
CMAKE_FLAGS += -DORV_WERROR=ON
export ORV_WERROR := ON
endif
# The builds that get installed (make install, make package) take their
# compiler and linker flags from dpkg-buildflags, as Debian's own packages
# do, with all of its hardening: stack protector, _FORTIFY_SOURCE, full
# RELRO with BIND_NOW. The optimisation is dpkg-buildflags' too.
DEB_BUILD_MAINT_OPTIONS ?= hardening=+all
export DEB_BUILD_MAINT_OPTIONS
BUILDFLAGS = -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG
# The package's dates (its changelog, its files' times) are the commit's, so
# that one commit builds one package, byte for byte.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
# make install writes below DESTDIR$(PREFIX) alone. Where systemd does not
# look below PREFIX, SYSTEMD_LINK_DIR=/etc/systemd/system (or another of
# its directories) has the units linked there too, below DESTDIR as well.
SYSTEMD_LINK_DIR ?=
# No "Entering directory" lines from the builds' own makes.
MAKEFLAGS += --no-print-directory
export MAKEFLAGS

.PHONY: all deps test-deps configure build check unit test demo install uninstall package bench \
  format clean fuzz

all: build

# What building and running need; the tests need more (test-deps).
deps:
	@./scripts/install-deps build

test-deps:
	@./scripts/install-deps test

# $(BUILD) configured with what is installed: check and unit install nothing
# (make test-deps does, and make test runs it first).
CONFIGURE = cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
# The test programs of the unit label (ctest -L unit): no program run, no
# terminal, no mount; tests/CMakeLists.txt's unit_tests builds them.
UNIT_TESTS = platform_tests zep_tests nemt_tests config_tests app_tests ui_tests

configure: deps
	@$(CONFIGURE)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The loop between edits: the unit and end-to-end tests of $(BUILD) alone.
check:
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The quick loop: the unit tests alone, in seconds once built. Each program
# runs its tests in one process: ctest -L unit runs the same tests a process
# each, which costs more than the tests.
unit:
	@grep -qs '^unit_tests:' $(BUILD)/Makefile || $(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS) --target unit_tests
	@for t in $(UNIT_TESTS); do \
	  p=$$(find $(BUILD)/tests -name $$t -type f -perm -u+x | head -n 1); \
	  $$p --gtest_brief=1 || exit 1; done

# Everything, on a machine set up first: check, then the sanitizer build,
# the fuzz replay and the package's tests.
test: test-deps
	@$(MAKE) check
	@./scripts/sanitize-test
	@./scripts/fuzz replay
	@./tests/package/run $(PACKAGE_BUILD) $(RELEASE)
	@if [ "$${CI:-}" = true ] || [ -n "$${FUZZ_BRIEF:-}" ]; then \
	  ./scripts/fuzz run $(FUZZ_BRIEF_SECONDS); fi
	@./scripts/check-format

fuzz:
	@./scripts/install-deps fuzz
	@./scripts/fuzz run $(FUZZ_SECONDS)

demo: build
	@./scripts/demo $(BUILD)

# An optimised, stripped build below PREFIX (DESTDIR honoured). The prefix is
# compiled in (the editor looks for its help file there), so the programs are
# built again when it changes. make uninstall (with the same PREFIX) removes
# what make install made, the links of SYSTEMD_LINK_DIR included.
install: deps
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DCMAKE_INSTALL_PREFIX=$(abspath $(PREFIX)) $(BUILDFLAGS) >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	@DESTDIR="$(DESTDIR)" SYSTEMD_LINK_DIR="$(SYSTEMD_LINK_DIR)" \
	  ./scripts/install-prefix install $(RELEASE)

uninstall:
	@DESTDIR="$(DESTDIR)" ./scripts/install-prefix uninstall $(abspath $(PREFIX))

# The Debian package, in $(PACKAGE_BUILD)/orv_<version>-<revision>_<arch>.deb.
# Its bytes are the commit's alone: the dates are the commit's, the paths of
# the tree and the build are mapped away, and the package's directories are
# made under umask 022, whatever the builder's.
package: export SOURCE_DATE_EPOCH := $(SOURCE_DATE_EPOCH)
package:
	@./scripts/install-deps package
	@cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr -DORV_PACKAGE=ON $(BUILDFLAGS) >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@cd $(PACKAGE_BUILD) && umask 022 && cpack -G DEB

# Release build of orv and the benchmark; prints the table, writes JSON.
# The editor's line (first screen, Esc, bytes per key) runs orv /C in tmux.
bench: test-deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DORV_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS) --target orv orv_bench
	@./build-bench/bench/orv_bench build-bench/bench.json
	@python3 bench/editor_bench.py --orv build-bench/orv --bench build-bench/bench/orv_bench \
	  --json build-bench/bench-editor.json

# clang-format over the tracked code, with the pinned version of
# scripts/check-format; format-check lists the files that drift (make test
# runs it last, so that a file out of format keeps no test from running).
format:
	@./scripts/install-deps format
	@./scripts/check-format --fix

.PHONY: format-check tidy
format-check:
	@./scripts/install-deps format
	@./scripts/check-format

# clang-tidy (.clang-tidy) over every source file that $(BUILD) compiles;
# prints the findings, does not fail on them.
tidy: build
	@./scripts/install-deps tidy
	@./scripts/tidy $(BUILD) $(JOBS)

# Every build folder the commands above make.
clean:
	@rm -rf $(BUILD) build-asan build-fuzz build-bench $(RELEASE) $(PACKAGE_BUILD)
