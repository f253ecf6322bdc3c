# Shared by run.sh and test.sh: install what is missing, then configure and build.
GV_PACKAGES=(cmake ninja-build g++ pkg-config libfltk1.3-dev libcairo2-dev hershey-fonts-data
             libgtest-dev libbenchmark-dev xvfb xauth fonts-dejavu-core gdal-bin)

gv_install_missing() {
  local missing=() p
  for p in "${GV_PACKAGES[@]}"; do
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
