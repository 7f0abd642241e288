# make run   installs what is missing, builds, runs the example job in pwhost
# make test  installs what is missing, builds, runs every test through CTest

BUILD   ?= build
JOBS    ?= $(shell nproc)
WERROR  ?= ON
# Debian packages the build and the tests need.
PACKAGES = g++ cmake make pkg-config libgtest-dev libgmock-dev \
           libcgal-dev libgmp-dev libmpfr-dev libboost-dev libpugixml-dev libxlsxwriter-dev \
           python3-ezdxf python3-openpyxl

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build test run bench clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -q && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DVELM_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

run: build
	./examples/run.sh $(BUILD)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target velm_benchmarks
	./bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD)
