# Two entry points: `make run` builds and starts Kelva, `make test` builds and runs every test.
# Both install missing Debian packages first.

BUILD      ?= build
BUILD_ASAN ?= build-asan
JOBS       ?= $(shell nproc)
PROGRAM    ?= kelva

.PHONY: all deps build run test unit-test sanitize-test fuzz-test format format-check tidy clean

all: build

deps:
	@sh scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only what the program needs: itself and its help file, not the tests and benchmarks.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAM)
	./$(BUILD)/$(PROGRAM)

test: unit-test sanitize-test

# The test builds treat warnings as errors.
# Unit, component and end-to-end tests on the normal build.
unit-test: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVA_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# One instrumented build with clang: the unit and component tests again under
# AddressSanitizer and UBSan (no end-to-end tests), and every fuzz target for a short fixed
# number of runs, on the same libraries.
SANITIZE_CONFIGURE = cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	-DKELVA_SANITIZE=ON -DKELVA_FUZZ=ON -DKELVA_BENCH=OFF -DKELVA_WERROR=ON
SANITIZE_CTEST = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

sanitize-test: deps
	$(SANITIZE_CONFIGURE)
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && $(SANITIZE_CTEST)

# Only the fuzz targets of that build.
fuzz-test: deps
	$(SANITIZE_CONFIGURE)
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && $(SANITIZE_CTEST) -L fuzz

# The sources in the project's layout (.clang-format); format-check is also a test of the
# normal build.
format:
	@sh scripts/format.sh

format-check:
	@sh scripts/format.sh --check

# clang-tidy's bugprone and performance checks (.clang-tidy) on every source of the normal
# build, from a compile database of its own: clang cannot read the precompiled test header
# that the normal build's compiler makes.
BUILD_TIDY ?= build-tidy
tidy: deps
	cmake -S . -B $(BUILD_TIDY) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
	run-clang-tidy -p $(BUILD_TIDY) -j $(JOBS) -quiet -extra-arg=-Wno-unknown-warning-option \
	  '$(CURDIR)/(src|tests|tools|bench)/'

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_TIDY)
