# The two entry points of the project: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang
JOBS       ?= $(shell nproc)
EXAMPLE    ?= examples/1bl8_kcsa.pdb

.PHONY: run test deps configure programs build build-asan test-asan build-clang test-clang clean

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

# The two programs only: what `make run` needs.
programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target quorix corvid

# Everything: the programs, the tests and the benchmarks.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: programs
	./$(BUILD)/quorix $(EXAMPLE)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUORIX_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

# The same sources with clang 14 (Debian's clang-14), so that the code builds beyond g++.
build-clang: deps
	@./scripts/install-deps.sh clang-14
	@CXX=clang++-14 cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(CLANG_BUILD) -j $(JOBS)

test-clang: build-clang
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD)
