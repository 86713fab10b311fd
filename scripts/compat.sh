#!/usr/bin/env bash
# Sourced by test.sh: unpacks sdl12-compat (and SDL2 when the system lacks it) into $1/sdl12-compat
# without installing it (libsdl1.2-compat replaces the classic library system-wide), puts it first on
# LD_LIBRARY_PATH and makes sure the game really loads it.
compat_root=$(realpath "$1")/sdl12-compat
compat_lib=$compat_root/usr/lib/x86_64-linux-gnu/sdl12-compat
if [ ! -e "$compat_lib/libSDL-1.2.so.0" ]; then
  mkdir -p "$compat_root/deb"
  pkgs=(libsdl1.2-compat)
  dpkg-query -W -f='${Status}' libsdl2-2.0-0 2>/dev/null | grep -q "install ok installed" || pkgs+=(libsdl2-2.0-0)
  (cd "$compat_root/deb" && apt-get download -qq "${pkgs[@]}" 2>&1 | grep -v unsandboxed) || true
  for deb in "$compat_root"/deb/*.deb; do dpkg -x "$deb" "$compat_root"; done
fi
[ -e "$compat_lib/libSDL-1.2.so.0" ] || { echo "sdl12-compat could not be fetched" >&2; exit 1; }
export LD_LIBRARY_PATH=$compat_lib:$compat_root/usr/lib/x86_64-linux-gnu${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}

# check_compat_loaded GAME_DIR: the game's own process maps sdl12-compat, not classic SDL (SDL2 is
# mapped in both cases: SDL_mixer links it through its MIDI library).
check_compat_loaded() {
  local home pid maps=""
  home=$(mktemp -d /tmp/pomanci-compat.XXXXXX)
  (cd "$1" && USERPROFILE=$home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec ./pomanci >/dev/null 2>&1) &
  pid=$!
  for _ in $(seq 50); do
    maps=$(grep -o 'libSDL[^ ]*' "/proc/$pid/maps" 2>/dev/null | sort -u)
    echo "$maps" | grep -q libSDL2 && break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true # killed before SDL took over SIGTERM: status 143
  rm -rf "$home"
  echo "libraries of the game: $(echo $maps)"
  echo "$maps" | grep -q 'libSDL-1\.2\.so\.1\.2\.[5-9][0-9]' && echo "$maps" | grep -q libSDL2 ||
    { echo "the game did not load sdl12-compat" >&2; exit 1; }
  ! echo "$maps" | grep -q 'libSDL-1\.2\.so\.0\.' || { echo "classic SDL is loaded too" >&2; exit 1; }
}
check_compat_loaded "$1/game"
