# Shared by run.sh, test.sh and .ci/run: install what is missing, then configure and build;
# build the public engines; start gvdr.
# The repository's folder.
GV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
GV_PACKAGES=(cmake ninja-build g++ pkg-config libfltk1.3-dev libcairo2-dev hershey-fonts-data
             libgtest-dev libbenchmark-dev xvfb xauth fonts-dejavu-core python3 gdal-bin python3-gdal)
# The print tests render the printed pages (pdftoppm).
GV_PACKAGES+=(poppler-utils)
# The window tests see stacking and focus under a small window manager too, and press keys
# through the X server's test extension.
GV_PACKAGES+=(evilwm libxtst6)
# The first-window benchmark times xlogo as its anchor.
GV_PACKAGES+=(x11-apps)
# The number fields' tests make a locale with a decimal comma (localedef and its sources).
GV_PACKAGES+=(locales)
# The calibration statistics bench measures itself against numpy.
GV_PACKAGES+=(python3-numpy)
# Links take a third of the processor time with lld (CMakeLists.txt).
GV_PACKAGES+=(lld)
# What building the public-domain engines needs.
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

# The compiler cache keys on paths below the repository's folder, not on the folder itself,
# so another clone or work tree of the same sources finds the objects already made.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$GV_ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

# gv_build [target...]: configures build/ and builds the targets named, or everything (the
# tests and benchmarks too) when none is named. With GV_DEBUG_INFO=lines (.ci/run) the
# debug information is line tables only: a backtrace still names files and lines, and the
# build takes a third less processor time than with the full information a debugger wants.
gv_build() {
  local debug=-g
  [ "${GV_DEBUG_INFO:-}" = lines ] && debug=-g1
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${GV_BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $debug -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 $debug -DNDEBUG" >/dev/null
  if [ $# -eq 0 ]; then
    cmake --build build
  else
    cmake --build build --target "$@"
  fi
}

# gv_cpu PID: the processor time in hundredths of a second (user, system) of the finished
# child processes of the shell PID.
gv_cpu() {
  local stat ticks
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo "0 0"; return; }
  stat=${stat##*) }
  ticks=$(getconf CLK_TCK 2>/dev/null || echo 100)
  # Fields after the command name: cutime and cstime are the 14th and 15th.
  set -- $stat
  echo "$(( ${14} * 100 / ticks )) $(( ${15} * 100 / ticks ))"
}

# gv_step NAME COMMAND...: runs the command, then says what it took: wall time, processor time
# (user and system, of every process it started) and the load of the machine before and after,
# so that a slow run shows where its time went. Answers the command's status.
gv_step() {
  local name=$1 status=0 start end cpu0 cpu1 load0 load1 shell=$BASHPID
  shift
  start=$(date +%s%N)
  cpu0=$(gv_cpu $shell)
  load0=$(cut -d' ' -f1 /proc/loadavg 2>/dev/null || echo "?")
  "$@" || status=$?
  end=$(date +%s%N)
  cpu1=$(gv_cpu $shell)
  load1=$(cut -d' ' -f1 /proc/loadavg 2>/dev/null || echo "?")
  set -- $cpu0 $cpu1
  local user=$(( $3 - $1 )) system=$(( $4 - $2 ))
  local wall=$(( (end - start) / 10000000 ))
  printf '== %s: %s wall, %s processor (%s user + %s system), load %s -> %s%s\n' "$name" \
    "$(gv_seconds $wall)" "$(gv_seconds $((user + system)))" "$(gv_seconds $user)" \
    "$(gv_seconds $system)" "$load0" "$load1" "$([ $status -eq 0 ] || echo ", FAILED ($status)")"
  return $status
}

# gv_second_runs BUILD...: one line naming every test case of the build folders that passed
# only on its second run, with its program and build folder (scripts/rerun.py), or none.
gv_second_runs() {
  local names="" build name
  for build in "$@"; do
    [ -f "$build/Testing/second-run.txt" ] || continue
    while IFS= read -r name; do names+="${names:+, }$name"; done < "$build/Testing/second-run.txt"
  done
  echo "Passed only on their second run: ${names:-none}"
}

# gv_seconds HUNDREDTHS: "12.3 s", or "4 min 05 s" from a minute on.
gv_seconds() {
  local t=$1
  if [ "$t" -lt 6000 ]; then
    printf '%d.%d s' $((t / 100)) $((t % 100 / 10))
  else
    printf '%d min %02d s' $((t / 6000)) $((t % 6000 / 100))
  fi
}

# gv_test_sanitized [ctest arguments...]: the whole suite built in build-sanitize with
# AddressSanitizer and UndefinedBehaviorSanitizer, lean for a small CI machine (-O1, no debug
# information, no benchmarks), then run under Xvfb. Only leaks of outside libraries are
# suppressed (tests/fuzz/lsan.supp); any other finding fails the test it is found in.
gv_test_sanitized() (
  gv_step "sanitized build (build-sanitize/)" gv_build_sanitized || exit
  gv_step "sanitized suite (build-sanitize/)" gv_suite_sanitized "$@"
)

# The sanitizers' settings, for the suite and for the build, which runs its own tools.
gv_sanitizer_options() {
  export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0"
  export ASAN_OPTIONS="detect_leaks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}

gv_suite_sanitized() (
  gv_sanitizer_options
  # Its own range of display numbers: ./test.sh may be starting its server at the same moment.
  xvfb-run -a -n 150 -s "-screen 0 1600x1200x24" \
    bash "$GV_ROOT/scripts/suite.sh" build-sanitize -j "$(nproc 2>/dev/null || echo 2)" "$@"
)

gv_build_sanitized() (
  gv_sanitizer_options
  cmake -S . -B build-sanitize -G Ninja -DGV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DCMAKE_C_FLAGS_RELEASE=-O1 >/dev/null
  cmake --build build-sanitize
)

# gv_test_threads [ctest arguments...]: the tests of core's threaded parts (the file lanes and
# the save set, ordered work, the watch of long work, the cell pools) built with
# ThreadSanitizer in build-tsan (core and the one test program core_threads only), then run.
# ThreadSanitizer's first report ends the program (halt_on_error) and fails the test.
gv_test_threads() (
  gv_step "thread-sanitized build (build-tsan/)" gv_build_threads || exit
  gv_step "thread-sanitized tests (build-tsan/)" gv_suite_threads "$@"
)

gv_build_threads() {
  cmake -S . -B build-tsan -G Ninja -DGV_TSAN=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" -DCMAKE_C_FLAGS_RELEASE="-O1 -g1" >/dev/null
  cmake --build build-tsan --target test_core_threads
}

gv_suite_threads() (
  export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
  bash "$GV_ROOT/scripts/suite.sh" build-tsan -R '^core_threads$' "$@"
)

# gv_engine_stamp SOURCE: a digest of the names and contents of every file of an engine
# source folder; it changes whenever the folder does.
gv_engine_stamp() {
  (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum) | sha256sum | cut -d' ' -f1
}

# gv_build_engines SOURCE OUT: builds the engines from the shared engine sources into OUT
# unless OUT holds a build of the sources as they are now (OUT/source.stamp), and exports
# GV_ENGINE_DIR. A build that fails leaves the previous one and answers 1. Without the
# sources nothing is built: the tests of the real engines skip.
gv_build_engines() {
  local source=$1 out=${2%/}
  if [ ! -x "$source/build.sh" ]; then
    echo "No engine sources in $source: the tests of the real engines are skipped."
    return 0
  fi
  local stamp
  stamp=$(gv_engine_stamp "$source")
  if [ ! -x "$out/mf96" ] || [ "$(cat "$out/source.stamp" 2>/dev/null)" != "$stamp" ]; then
    gv_install_missing "${GV_ENGINE_PACKAGES[@]}" || return 1
    echo "Building the engines from $source into $out"
    rm -rf "$out.new"
    if ! "$source/build.sh" "$source/src" "$out.new"; then
      rm -rf "$out.new"
      echo "The engines could not be built from $source; $out stays as it was." >&2
      return 1
    fi
    echo "$stamp" > "$out.new/source.stamp"
    rm -rf "$out"
    mv "$out.new" "$out"
  fi
  GV_ENGINE_DIR=$(cd "$out" && pwd)
  export GV_ENGINE_DIR
}

# gv_run [project.gvf]: what ./run.sh does, with a line for each step. Installs what is
# missing; builds the programs and their data files only (./test.sh builds the tests and
# benchmarks); builds the engines from ../shared/engines when that folder is there; starts
# gvdr in the folder it was called from (a project path stays relative to it), with
# GV_ENGINE_DIR naming the engines built unless the caller set it.
gv_run() {
  local root=$GV_ROOT user_engines=${GV_ENGINE_DIR-} started=$SECONDS
  echo "run.sh [1/4]: checking the packages the build needs"
  (cd "$root" && gv_install_missing) || return 1
  echo "run.sh [2/4]: building gvdr, the programs beside it and their data files into build/bin" \
    "(the first time takes some minutes; ./test.sh builds the tests)"
  (cd "$root" && gv_build programs) || return 1
  local engines=$user_engines
  if [ -d "$root/../shared/engines" ]; then
    echo "run.sh [3/4]: the engines of ../shared/engines in build/engine-bin (built when their sources change)"
    if (cd "$root" && gv_build_engines ../shared/engines build/engine-bin); then
      [ -n "$engines" ] || engines="$root/build/engine-bin"
    else
      echo "Gravelon starts without the engines of ../shared/engines; see \"Engines\" in README.md." >&2
    fi
  else
    echo "run.sh [3/4]: no engine sources in ../shared/engines; the engines are looked for as README.md says"
  fi
  if [ ! -x "$root/build/bin/gvdr" ]; then
    echo "The build left no $root/build/bin/gvdr: see the messages above." >&2
    return 1
  fi
  export GVTEMP="${GVTEMP:-$HOME/.gravelon}"
  mkdir -p "$GVTEMP"
  if [ -n "$engines" ]; then
    export GV_ENGINE_DIR=$engines
  fi
  echo "run.sh [4/4]: starting gvdr, $(gv_seconds $(( (SECONDS - started) * 100 ))) after run.sh started"
  exec "$root/build/bin/gvdr" "$@"
}
