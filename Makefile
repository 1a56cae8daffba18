# The two commands of the README:
#   make run   installs what is missing, builds the program and its data, starts it
#   make test  installs what is missing, builds everything and runs every test
# and the Debian package: make package (build/package/brovik_<version>_<arch>.deb);
# make soak runs the long random-input soak (README, "Soak").
JOBS ?= $(shell nproc)
RUN_DIR := build/run
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
PACKAGE_DIR := build/package
SOAK_DIR := build/soak
SOAK_EVENTS ?= 1000000
SOAK_SEED ?= 1

.PHONY: run test bootstrap build-run build-test build-fuzz fuzz clean format

bootstrap:
	@bash scripts/bootstrap

build-run: bootstrap
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROVIK_TESTS=OFF -DBROVIK_BENCH=OFF
	cmake --build $(RUN_DIR) -j $(JOBS) --target brovik data

run: build-run
	cd $(RUN_DIR)/data && ../brovik

build-test: bootstrap
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DBROVIK_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

build-fuzz: bootstrap
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROVIK_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR) -j $(JOBS)

test: build-test build-fuzz
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ_DIR) && ctest --output-on-failure -j $(JOBS)

.PHONY: package
package: bootstrap
	cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DBROVIK_TESTS=OFF -DBROVIK_BENCH=OFF
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cmake --build $(PACKAGE_DIR) --target package

clean:
	rm -rf build

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# The long soak: the whole program on a seeded stream of SOAK_EVENTS random keys and clicks.
# Its scratch copy of the data lives in memory (/dev/shm) when the machine has it, since every
# fact and settings write waits for the disk; without the allocator's per-thread cache the heap
# in use it reports after each program run is exact.
.PHONY: soak
soak: bootstrap
	cmake -S . -B $(SOAK_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROVIK_BENCH=OFF
	cmake --build $(SOAK_DIR) -j $(JOBS) --target soak
	cd $(SOAK_DIR) && TMPDIR=$$(if [ -d /dev/shm ]; then echo /dev/shm; else echo $${TMPDIR:-/tmp}; fi) \
	  GLIBC_TUNABLES=glibc.malloc.tcache_count=0 \
	  tests/soak --seed $(SOAK_SEED) --events $(SOAK_EVENTS) --progress 100000
