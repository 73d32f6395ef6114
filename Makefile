# Thin wrapper over CMake; see README.md.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
JOBS       ?= $(shell nproc)
CTEST_ARGS ?=

# GUI tests and a display-less `make run` use a virtual X server.
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24"

.PHONY: deps configure build run test test-asan fuzz bench deb clean

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

run: build
	@if [ -x $(BUILD)/run/lumetra ]; then \
	  if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then cd $(BUILD)/run && ./lumetra; \
	  else echo "No display: starting under Xvfb"; cd $(BUILD)/run && $(XVFB) ./lumetra; fi; \
	else $(BUILD)/lumetra-pack --help; fi

test: build
	cd $(BUILD) && $(XVFB) ctest --output-on-failure -j$(JOBS) $(CTEST_ARGS)

$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLUMETRA_SANITIZE=ON

# The whole suite under ASan+UBSan, GUI tests and WebEngine included. Core and tool tests
# also check for leaks. GUI tests do not: WebEngine, glib, dbus, PulseAudio, udev and fontconfig
# keep allocations until exit, and without frame pointers their stacks are too short for a narrow
# suppression. They also skip new_delete_type_mismatch, which fires inside WebEngine's own
# (uninstrumented) Chromium when a page is destroyed.
test-asan: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && status=0; \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j$(JOBS) -L core $(CTEST_ARGS) || status=1; \
	  ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 UBSAN_OPTIONS=print_stacktrace=1 \
	    $(XVFB) ctest --output-on-failure -j$(JOBS) -LE core $(CTEST_ARGS) || status=1; \
	  exit $$status

# libFuzzer targets (clang, own build in build-fuzz/); FUZZ_SECONDS per target, non-zero on a finding.
FUZZ_SECONDS ?= 60
fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) fuzz/run.sh

# Release build of its own; prints every figure with its floor, the ratio and PASS or FAIL.
bench: deps
	@JOBS=$(JOBS) bench/run-bench $(BENCH_BUILD)

# The Debian package, built with dpkg-buildpackage from a copy of the sources, in $(BUILD)/deb/.
deb: deps
	JOBS=$(JOBS) scripts/build-deb $(BUILD)/deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) build-fuzz
