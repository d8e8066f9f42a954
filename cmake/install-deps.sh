# Installs the Debian 12 packages the build, the program and the tests need,
# when any of them is missing. Sourced by run.sh and test.sh.
STRUMVALE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins
  libfluidsynth-dev timgm6mb-soundfont librtmidi-dev
  python3 python3-fonttools fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils python3-mido
  clang-format clang-14 libclang-rt-14-dev
)

strumvale_install_deps() {
  local missing=()
  local p
  for p in "${STRUMVALE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y "${missing[@]}" || {
    $sudo apt-get update && $sudo apt-get install -y "${missing[@]}"
  }
}
