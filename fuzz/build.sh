#!/usr/bin/env bash
# Builds the libFuzzer targets fuzz/fuzz_*.cpp with clang into $1 (default build-fuzz/): every game
# module once with the sanitizers and coverage, then one binary per target. Not part of the normal build.
#   bash fuzz/build.sh [DIR]
#   POMANCI_GAME_DIR=$PWD/build/game $PWD/DIR/fuzz_level -max_total_time=240 -timeout=10 \
#       -dict=fuzz/level.dict CORPUS_DIR data/
# The targets work in a temporary copy of the game folder; with -fork the program must be named by its
# absolute path, since libFuzzer starts it again from there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-fuzz}
cxx=${CXX:-clang++-14}
mkdir -p "$dir/obj"
flags=(-std=c++17 -g -O1 -fno-omit-frame-pointer -Wall -Wextra
       -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
inc=()
for d in shell match field net menu; do inc+=(-I"$root/src/$d"); done
read -r -a sdl <<<"$(pkg-config --cflags sdl SDL_image SDL_mixer SDL_net SDL_ttf)"
read -r -a libs <<<"$(pkg-config --libs sdl SDL_image SDL_mixer SDL_net SDL_ttf)"

objs=()
pids=()
for src in "$root"/src/{shell,match,field,net,menu}/*.cpp; do
    obj="$dir/obj/$(basename "$(dirname "$src")")_$(basename "${src%.cpp}").o"
    objs+=("$obj")
    if [[ ! -f $obj || $src -nt $obj || -n $(find "$root/src" -name '*.h' -newer "$obj" -print -quit) ]]; then
        "$cxx" "${flags[@]}" "${inc[@]}" "${sdl[@]}" -c "$src" -o "$obj" &
        pids+=($!)
    fi
done
for p in "${pids[@]}"; do wait "$p"; done

for t in "$root"/fuzz/fuzz_*.cpp; do
    name=$(basename "${t%.cpp}")
    "$cxx" "${flags[@]/fuzzer-no-link/fuzzer}" "${inc[@]}" "${sdl[@]}" "$t" "${objs[@]}" "${libs[@]}" \
        -lpthread -o "$dir/$name" &
    pids+=($!)
done
wait
echo "fuzz targets in $dir"
