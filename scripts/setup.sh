# Shared by run.sh and test.sh: install what is missing, then configure and build.
GV_PACKAGES=(cmake ninja-build g++ pkg-config libfltk1.3-dev libcairo2-dev hershey-fonts-data
             libgtest-dev libbenchmark-dev xvfb xauth fonts-dejavu-core python3 gdal-bin)
# The print tests render the printed pages (pdftoppm).
GV_PACKAGES+=(poppler-utils)
# What building the public-domain engines for the engine tests needs (CI only).
GV_ENGINE_PACKAGES=(gfortran patch)

# gv_install_missing [package...]: the build's packages when none are named.
gv_install_missing() {
  local missing=() p
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${GV_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "Missing packages (${missing[*]}) and no root rights to install them." >&2; return 1
    fi
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

gv_build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${GV_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
  cmake --build build
}

# gv_test_sanitized [ctest arguments...]: the whole suite built in build-sanitize with
# AddressSanitizer and UndefinedBehaviorSanitizer, lean for a small CI machine (-O1, no debug
# information, no benchmarks), then run under Xvfb. Only leaks of outside libraries are
# suppressed (tests/fuzz/lsan.supp); any other finding fails the test it is found in.
gv_test_sanitized() (
  export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0"
  export ASAN_OPTIONS="detect_leaks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  cmake -S . -B build-sanitize -G Ninja -DGV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DCMAKE_C_FLAGS_RELEASE=-O1 >/dev/null
  cmake --build build-sanitize
  xvfb-run -a -s "-screen 0 1600x1200x24" ctest --test-dir build-sanitize --output-on-failure \
    -j "$(nproc 2>/dev/null || echo 2)" "$@"
)

# gv_build_engines SOURCE OUT: builds the engines from the shared engine sources into OUT
# (unless they are there already) and exports GV_ENGINE_DIR for the engine tests. Without
# the sources the engine tests skip.
gv_build_engines() {
  local source=$1 out=$2
  if [ ! -x "$source/build.sh" ]; then
    echo "No engine sources in $source: the tests of the real engines are skipped."
    return 0
  fi
  if [ ! -x "$out/mf96" ] || [ ! -x "$out/zonebdgt" ]; then
    gv_install_missing "${GV_ENGINE_PACKAGES[@]}"
    "$source/build.sh" "$source/src" "$out"
  fi
  GV_ENGINE_DIR=$(cd "$out" && pwd)
  export GV_ENGINE_DIR
}
