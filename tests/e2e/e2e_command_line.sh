#!/usr/bin/env bash
# The real binary's command line and data search, in real temporary folders: --help and --version
# print and exit 0 without starting the game, an unknown argument prints the usage to stderr and
# exits 2, and the game takes its data from POMANCI_DATA_DIR, then its own folder, then the install
# folder beside it, wherever it is started from; with no data anywhere it says so and exits 1.
set -u
GAME_DIR=${1:-${POMANCI_GAME_DIR:?game folder}}
SRC=${POMANCI_SOURCE_DIR:?source folder}
T=$(mktemp -d /tmp/pomanci-cli.XXXXXX)
GAME_PID=""
fail() { echo "FAIL: $*"; [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null; exit 1; }
trap '[ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null; rm -rf "$T"' EXIT
# The game runs headless here: only the start-up before the window matters.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset POMANCI_DATA_DIR POMANCI_SCALE POMANCI_LEVEL

# run ARGS...: runs the binary from an unrelated folder with a fresh home; sets RC, OUT, ERR.
run() {
  rm -rf "$T/home" && mkdir -p "$T/home" "$T/elsewhere"
  (cd "$T/elsewhere" && USERPROFILE=$T/home timeout 20 "$GAME_DIR/pomanci" "$@" >"$T/out" 2>"$T/err")
  RC=$?
  OUT=$(cat "$T/out")
  ERR=$(cat "$T/err")
}
started() { [ -d "$T/home/Pomanci" ]; }

version=$(sed -n 's/^project(pomanci VERSION \([0-9.]*\).*/\1/p' "$SRC/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"
for args in --version -V; do
  run $args
  [ "$RC" -eq 0 ] && [ "$OUT" = "pomanci $version" ] && [ -z "$ERR" ] || fail "$args: $RC '$OUT' '$ERR'"
  started && fail "$args started the game"
done
grep -q "^## $version (" "$SRC/NEWS.md" || fail "NEWS.md has no entry for $version"

# --help wins wherever it stands, after valid arguments too.
for args in "--help" "-h" "-client --help" "--scale 2 --help" "--scale=3 -h"; do
  run $args
  [ "$RC" -eq 0 ] && [ -z "$ERR" ] || fail "'$args': status $RC, stderr '$ERR'"
  for want in "Usage: pomanci" "--scale N" "window scale 1, 2 or 3" "keytable.conf" "arrow keys" \
              "POMANCI_DATA_DIR" "2200" "volume.conf" "-V, --version" "--scale=N" \
              "SDL12COMPAT_WINDOW_SCALING" "-server --headless [--level FILE]" "SIGTERM"; do
    grep -qF -- "$want" "$T/out" || fail "'$args' does not print '$want'"
  done
  started && fail "'$args' started the game"
done

# Everything the game does not know, letter case included, ends with one line on stderr that names
# it and points to --help.
while IFS='|' read -r args word; do
  run $args
  [ "$RC" -eq 2 ] || fail "'$args': status $RC, not 2"
  [ -z "$OUT" ] || fail "'$args' printed to stdout"
  [ "$(wc -l <"$T/err")" -eq 1 ] || fail "'$args': not one line on stderr: $ERR"
  grep -qF -- "'$word'; try 'pomanci --help'" "$T/err" || fail "'$args': $ERR"
  started && fail "'$args' started the game"
done <<'CASES'
-SERVER|-SERVER
--bogus|--bogus
server|server
-client extra|extra
--scale|
--scale 0|0
--scale 4|4
--scale 2x|2x
--scale -1|-1
--scale=|
--scale=4|4
--scale=2x|2x
--HELP|--HELP
-H|-H
-v|-v
--version=1|--version=1
--play|--play
--replay-check|--replay-check
--headless|--headless
-client --headless|--headless
--headless -server|--headless
-server --headless --level|--level
-server --level x.level|x.level
-server --headless --play x.pmdemo|--headless
CASES

# A headless server that cannot host its level names the file in one line and exits 1, whatever the
# file is: missing, a folder, a FIFO (never opened), too big, a text with no level in it, a name the
# clients could not be told. No display is needed for that (nor for anything it does).
mkdir -p "$T/levels/folder.level" "$T/levels/with blank"
mkfifo "$T/levels/fifo.level"
head -c $((5 * 1024 * 1024)) /dev/zero | tr '\0' 'A' >"$T/levels/big.level"
printf 'TITLE en Nothing\nthis is no level\n' >"$T/levels/text.level"
printf 'ADD 0 0 640 10 0 0 640 10 1 wall.png\n' >"$T/levels/with blank/a b.level"
for f in missing.level folder.level fifo.level big.level text.level "with blank/a b.level"; do
  rm -rf "$T/home" && mkdir -p "$T/home"
  (cd "$T/levels" && env -u DISPLAY USERPROFILE=$T/home timeout 20 "$GAME_DIR/pomanci" -server --headless \
    --level "$f" >"$T/out" 2>"$T/err")
  RC=$?
  [ "$RC" -eq 1 ] || fail "--level $f: status $RC"
  grep -q "^pomanci: --level $T/levels/$f: " "$T/err" || fail "--level $f: '$(cat "$T/err")'"
  [ "$(grep -c "pomanci: --level" "$T/err")" -eq 1 ] || fail "--level $f: not one line: $(cat "$T/err")"
done

# --replay-check takes a path relative to where it was started, opens no window and exits 0 for a
# demo that plays as recorded; 1 with one line for a damaged one and for one whose recorded input was
# changed (it stops at the digest after the change and names the players).
mkdir -p "$T/elsewhere"
cp "$SRC/tests/demos/level01-meadow.pmdemo" "$T/elsewhere/dobry.pmdemo"
head -c 200 "$T/elsewhere/dobry.pmdemo" >"$T/elsewhere/kus.pmdemo"
/usr/bin/python3 - "$T/elsewhere/dobry.pmdemo" "$T/elsewhere/zmeneny.pmdemo" <<'PY'
import struct, sys
b = bytearray(open(sys.argv[1], "rb").read())
p = struct.unpack_from("<I", b, 10)[0]
tik = 0
while b[p] != 0x3f:
    t = b[p]
    if t & 0x80:
        tik += (t & 0x7f) + 1; p += 1
    elif t in (0x10, 0x11):
        # the first walk of the right-hand player after tick 100: the other way
        if t == 0x10 and tik >= 100 and b[p + 1] & 0x0f:
            b[p + 1] = (b[p + 1] & ~0x0f) | (8 if b[p + 1] & 1 else 1)
            break
        p += 2
    elif t == 0x20:
        p += 3 + (b[p + 1] | b[p + 2] << 8)
    else:
        p += 21
open(sys.argv[2], "wb").write(b)
PY
[ -s "$T/elsewhere/zmeneny.pmdemo" ] || fail "no changed demo made"
run --replay-check dobry.pmdemo
[ "$RC" -eq 0 ] || fail "--replay-check of a good demo: $RC '$OUT' '$ERR'"
echo "$OUT" | grep -q "dobry.pmdemo: every digest matched; 1200 ticks, [0-9]* ticks/s$" || fail "--replay-check: '$OUT'"
run --replay-check kus.pmdemo
[ "$RC" -eq 1 ] || fail "--replay-check of a cut demo: status $RC"
echo "$OUT" | grep -q "kus.pmdemo: cannot be replayed: the demo is .*cut off" || fail "cut demo: '$OUT'"
run --replay-check zmeneny.pmdemo
[ "$RC" -eq 1 ] || fail "--replay-check of a changed demo: status $RC"
echo "$OUT" | grep -q "zmeneny.pmdemo: the replay differs from the recording at tick [0-9]*0: players; [0-9]* ticks, [0-9]* ticks/s$" ||
  fail "changed demo: '$OUT'"

# start_at BINARY [VAR=VALUE...]: starts the game from $T/elsewhere, waits until it made its home
# folder (the change of folder comes first), sets CWD to its working folder and stops it.
start_at() {
  local bin=$1; shift
  rm -rf "$T/home" && mkdir -p "$T/home" "$T/elsewhere"
  (cd "$T/elsewhere" && exec env USERPROFILE=$T/home "$@" "$bin" >"$T/out" 2>"$T/err") &
  GAME_PID=$!
  for _ in $(seq 200); do
    started && break
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  started || fail "$bin did not start: $(cat "$T/err")"
  CWD=$(readlink "/proc/$GAME_PID/cwd")
  sleep 0.3
  kill -TERM "$GAME_PID" 2>/dev/null
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=""
}
# data_at DIR: a folder that holds the game data (links to the built game folder's data).
data_at() {
  mkdir -p "$1"
  for d in image sound music fonts lang data; do ln -sfn "$GAME_DIR/$d" "$1/$d"; done
}

# Started from another folder, the game finds the data beside its binary.
start_at "$GAME_DIR/pomanci"
[ "$CWD" = "$(cd "$GAME_DIR" && pwd -P)" ] || fail "own folder: working folder $CWD"

# POMANCI_DATA_DIR comes first, also given relative to the folder the game is started from.
data_at "$T/elsewhere/mydata"
start_at "$GAME_DIR/pomanci" POMANCI_DATA_DIR=mydata
[ "$CWD" = "$(cd "$T/elsewhere/mydata" && pwd -P)" ] || fail "POMANCI_DATA_DIR: working folder $CWD"

# A POMANCI_DATA_DIR without the data is reported and passed over.
mkdir -p "$T/empty/lang"
start_at "$GAME_DIR/pomanci" POMANCI_DATA_DIR=$T/empty
[ "$CWD" = "$(cd "$GAME_DIR" && pwd -P)" ] || fail "empty POMANCI_DATA_DIR: working folder $CWD"
grep -q "POMANCI_DATA_DIR=$T/empty holds no" "$T/err" || fail "no line about the empty POMANCI_DATA_DIR"

# An installed layout: bin/pomanci finds share/pomanci beside it; its own folder comes first when
# it holds the data.
mkdir -p "$T/prefix/bin"
cp "$GAME_DIR/pomanci" "$T/prefix/bin/"
data_at "$T/prefix/share/pomanci"
start_at "$T/prefix/bin/pomanci"
[ "$CWD" = "$(cd "$T/prefix/share/pomanci" && pwd -P)" ] || fail "install folder: working folder $CWD"
data_at "$T/prefix/bin"
start_at "$T/prefix/bin/pomanci"
[ "$CWD" = "$(cd "$T/prefix/bin" && pwd -P)" ] || fail "own folder before install folder: $CWD"

# A relative home folder stays where the user started the game, not inside the data folder.
mkdir -p "$T/elsewhere/relhome"
(cd "$T/elsewhere" && exec env USERPROFILE=relhome "$T/prefix/bin/pomanci" >"$T/out" 2>"$T/err") &
GAME_PID=$!
for _ in $(seq 200); do
  [ -d "$T/elsewhere/relhome/Pomanci" ] || ! kill -0 "$GAME_PID" 2>/dev/null && break
  sleep 0.1
done
kill -TERM "$GAME_PID" 2>/dev/null; wait "$GAME_PID" 2>/dev/null; GAME_PID=""
[ -d "$T/elsewhere/relhome/Pomanci" ] || fail "relative USERPROFILE not made where the game was started"
[ -e "$T/prefix/bin/relhome" ] && fail "relative USERPROFILE made inside the data folder"

# No data anywhere: one clear line naming POMANCI_DATA_DIR, status 1, nothing started.
rm -rf "$T/prefix/share" "$T/prefix/bin/lang" "$T/prefix/bin/image"
if [ -d /usr/local/share/pomanci/lang ]; then
  echo "skipping the no-data case: /usr/local/share/pomanci holds the game data"
else
  rm -rf "$T/home" && mkdir -p "$T/home"
  (cd "$T/elsewhere" && USERPROFILE=$T/home timeout 20 "$T/prefix/bin/pomanci" >"$T/out" 2>"$T/err")
  RC=$?
  [ "$RC" -eq 1 ] || fail "no data: status $RC"
  grep -q "no game data.*set POMANCI_DATA_DIR" "$T/err" || fail "no data: '$(cat "$T/err")'"
  [ "$(wc -l <"$T/err")" -eq 1 ] || fail "no data: more than one line"
  started && fail "no data: the game started"
fi

# The home folder by the XDG rules, the real binary started from another folder with no USERPROFILE:
# a relative XDG_CONFIG_HOME is ignored (one line), missing folders are made with mode 0700, and a
# start that cannot make the folder names the path and the reason and ends with status 1.
# xdg_case XDG HOME WANT_FOLDER WANT_STDERR: "-" leaves a variable unset.
xdg_case() {
  rm -rf "$T/x" && mkdir -p "$T/x/elsewhere"
  local e=(env -u USERPROFILE -u XDG_CONFIG_HOME -u HOME)
  [ "$1" != - ] && e+=(XDG_CONFIG_HOME="$1")
  [ "$2" != - ] && e+=(HOME="$2")
  (cd "$T/x/elsewhere" && exec "${e[@]}" "$GAME_DIR/pomanci" >"$T/out" 2>"$T/err") &
  GAME_PID=$!
  for _ in $(seq 200); do
    [ -d "$3" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -TERM "$GAME_PID" 2>/dev/null; wait "$GAME_PID" 2>/dev/null; GAME_PID=""
  [ -d "$3" ] || fail "XDG '$1' HOME '$2': no home folder $3: $(cat "$T/err")"
  [ "$(stat -c %a "$3")" = 700 ] || fail "XDG '$1': $3 has mode $(stat -c %a "$3")"
  [ "$(stat -c %a "$(dirname "$3")")" = 700 ] || fail "XDG '$1': $(dirname "$3") has mode $(stat -c %a "$(dirname "$3")")"
  if [ -n "$4" ]; then grep -qF -- "$4" "$T/err" || fail "XDG '$1': stderr lacks '$4': $(cat "$T/err")"; fi
}
xdg_case "$T/x/new/deep" - "$T/x/new/deep/Pomanci" ""
xdg_case "rel/cfg" "$T/x/h" "$T/x/h/.config/Pomanci" "XDG_CONFIG_HOME=rel/cfg is not an absolute path: ignored"
[ -e "$T/x/elsewhere/rel" ] && fail "a relative XDG_CONFIG_HOME was made in the start folder"
xdg_case "" "$T/x/h2" "$T/x/h2/.config/Pomanci" ""
mkdir -p "$T/y" && echo mine >"$T/y/Pomanci"
(cd "$T" && env -u USERPROFILE XDG_CONFIG_HOME=$T/y timeout 20 "$GAME_DIR/pomanci" >"$T/out" 2>"$T/err")
RC=$?
[ "$RC" -eq 1 ] || fail "a file as the home folder: status $RC"
grep -qx "Can't create home directory $T/y/Pomanci: it exists and is not a directory" "$T/err" ||
  fail "a file as the home folder: $(cat "$T/err")"
(cd "$T" && env -u USERPROFILE -u XDG_CONFIG_HOME -u HOME timeout 20 "$GAME_DIR/pomanci" >"$T/out" 2>"$T/err")
RC=$?
[ "$RC" -eq 1 ] && grep -q "HOME are not set" "$T/err" || fail "no home variables: status $RC, $(cat "$T/err")"

# A display that cannot be opened, or none: one line saying so, status 1, no escape codes on the
# terminal (SDL's own fallback is a text console driver), nothing started.
for disp in ":9999" "" "nosuchhost:0"; do
  rm -rf "$T/home" && mkdir -p "$T/home"
  (cd "$T/elsewhere" && env -u SDL_VIDEODRIVER DISPLAY="$disp" TERM=xterm USERPROFILE=$T/home \
    timeout 20 "$GAME_DIR/pomanci" >"$T/out" 2>"$T/err" </dev/null)
  RC=$?
  [ "$RC" -eq 1 ] || fail "DISPLAY='$disp': status $RC"
  if [ -n "$disp" ]; then want="cannot open the display $disp"; else want="DISPLAY is not set"; fi
  grep -qF "$want" "$T/err" || fail "DISPLAY='$disp': $(cat "$T/err")"
  [ "$(wc -l <"$T/err")" -eq 1 ] || fail "DISPLAY='$disp': more than one line: $(cat "$T/err")"
  [ -s "$T/out" ] && fail "DISPLAY='$disp': $(wc -c <"$T/out") bytes on stdout"
  grep -q $'\e' "$T/err" && fail "DISPLAY='$disp': escape codes on stderr"
  started && fail "DISPLAY='$disp': the game started"
done
echo "PASS"
