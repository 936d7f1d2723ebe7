# Shared by the scripts: installs what is missing, and builds.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

is_installed() {
  [ "$(dpkg-query --show --showformat='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

is_offered() {
  apt-cache show "$1" 2>/dev/null | grep '^Filename:' >/dev/null
}

# Prints the first name of a line such as "a|b" that passes the test.
first_that() {
  local name
  for name in ${2//|/ }; do
    if "$1" "$name"; then
      echo "$name"
      return
    fi
  done
  return 1
}

as_root() {
  if [ "$(id -u)" = 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

install_packages() {
  local line missing=() names=()
  for line in $(grep -v '^#' "$root/scripts/packages.txt"); do
    first_that is_installed "$line" >/dev/null || missing+=("$line")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  for line in "${missing[@]}"; do
    names+=("$(first_that is_offered "$line" || echo "${line%%|*}")")
  done
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${names[@]}"
}

# build PRESET [TARGET...]: with warnings as errors, as CI builds, so that what passes here passes there. Every script
# builds so, which keeps one set of flags in each build folder.
build() {
  local preset=$1
  shift
  local folder=$root/build/$preset
  if [ ! -f "$folder/build.ninja" ] || ! grep -qx "LUMENHALL_WERROR:BOOL=ON" "$folder/CMakeCache.txt"; then
    cmake -S "$root" --preset "$preset" -DLUMENHALL_WERROR=ON --log-level=WARNING >/dev/null
  fi
  [ -e "$root/compile_commands.json" ] || ln -sf "build/$preset/compile_commands.json" "$root/compile_commands.json"
  ninja -C "$folder" "$@"
}
