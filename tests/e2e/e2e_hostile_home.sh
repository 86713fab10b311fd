#!/usr/bin/env bash
# What may stand in the home folder or the data folder in place of the game's files: FIFOs, links to
# /dev/zero, files far too big, garbled or cut-short files, a file where the home folder should be, a
# long home path, and levels naming files outside the data folder. Each case starts the real game
# with a fresh home: its window appears within 5 s, Escape leaves the match it starts in and SIGTERM
# ends it within 1 s, the game says what it refused, and the refused file is unchanged.
. "$(dirname "$0")/lib.sh"
GAME_DIR=$(cd "$GAME_DIR" && pwd)
unset POMANCI_SCALE XDG_CONFIG_HOME
# A hang never ends; a loaded machine (CI may run on two busy cores) is only slow. The game gets this
# many times the stated limit before a case fails; going over the limit itself is named.
slack=${POMANCI_TEST_SLACK:-4}

# A data folder of our own: the built pictures, sounds, music and fonts, our own languages and levels.
DATA=$WORK/data-dir
mkdir -p "$DATA"
for d in image sound music fonts; do ln -s "$GAME_DIR/$d" "$DATA/$d"; done
cp -r "$GAME_DIR/lang" "$GAME_DIR/data" "$DATA/"
LEVEL=$DATA/data/level01-meadow.level
export POMANCI_DATA_DIR=$DATA

H=$USERPROFILE/Pomanci
# A language file of a header and 19 texts lacks the rest of the string table.
chybaju=$(( $(sed -n 's/^#define POCET_TEXTOV \([0-9]*\).*/\1/p' "${POMANCI_SOURCE_DIR:?source folder}/src/shell/jazyk.h") - 19 ))
# Each case: name | what is made (a shell snippet; $H is the home folder) | the file that must stay
# as it is ("" none) | a text stderr must hold | the level the game starts in.
cases=(
  "fifo-conf|mkfifo \$H/pomanci.conf|\$H/pomanci.conf|pomanci.conf necitam: je to rura"
  "fifo-hiscore|mkfifo \$H/hiscore|\$H/hiscore|hiscore necitam: je to rura"
  "fifo-volume|mkfifo \$H/volume.conf|\$H/volume.conf|volume.conf necitam: je to rura"
  "fifo-keytable|mkfifo \$H/keytable.conf|\$H/keytable.conf|keytable.conf necitam: je to rura"
  "fifo-language|mkfifo \$H/language|\$H/language|language necitam: je to rura"
  "zero-conf|ln -s /dev/zero \$H/pomanci.conf|\$H/pomanci.conf|pomanci.conf necitam: je to zariadenie"
  "zero-hiscore|ln -s /dev/zero \$H/hiscore|\$H/hiscore|hiscore necitam: je to zariadenie"
  "big-hiscore|truncate -s 1G \$H/hiscore|\$H/hiscore|hiscore necitam: ma 1073741824 bajtov"
  "big-keytable|truncate -s 1G \$H/keytable.conf|\$H/keytable.conf|keytable.conf necitam: ma 1073741824 bajtov"
  "folder-conf|mkdir \$H/pomanci.conf|\$H/pomanci.conf|pomanci.conf necitam: je to adresar"
  "cut-keytable|head -c 1200 $GAME_DIR/data/keytable.conf >\$H/keytable.conf|\$H/keytable.conf|akcii bez klavesy: dostali predvolene klavesy"
  "garbled-keytable|printf 'POM_RIGHT_SHOOT SDLK_\\377\\nkeycode\\0\\n' >\$H/keytable.conf|\$H/keytable.conf|akcii bez klavesy: dostali predvolene"
  "short-language|echo en >\$H/language; head -n 20 $GAME_DIR/lang/en.lang >$DATA/lang/en.lang||lang/en.lang lacks "
  "nul-conf|printf 'VERSION 0.4\\n1\\0 # x\\n' >\$H/pomanci.conf||"
  "level-names|printf 'SETPLOCHA ../../../../../etc/passwd\\nSETMUSIC /dev/zero\\nADD 1 1 5 5 0 0 5 5 1 ../x.png\\n' >$WORK/zly.level|/etc/passwd|nie je subor v adresari dat|$WORK/zly.level"
  "level-fifo|mkfifo $DATA/data/level99-fifo.level|$DATA/data/level99-fifo.level|level99-fifo.level necitam: je to rura"
  "level-zero|ln -s /dev/zero $DATA/data/level98-zero.level|$DATA/data/level98-zero.level|level98-zero.level necitam: je to zariadenie"
)

# The window of the game, within 5 s; fails when the game ends or shows none.
wait_window() {
  WID=""
  for i in $(seq $((50 * slack))); do
    WID=$(xdotool search --name '^Pomanci$' 2>/dev/null | head -n 1)
    if [ -n "$WID" ]; then
      [ "$i" -gt 50 ] && echo "slow: $name: the window came after about $((i / 10)) s"
      return 0
    fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "$name: the game ended at start: $(cat "$WORK/stderr.txt")"
    sleep 0.1
  done
  fail "$name: no window within $((5 * slack)) s"
}

# The game leaves its match for the menu within 1 s of Escape: the status panel goes.
escape_leaves_match() {
  sleep 0.5
  local before=$WORK/before.png after=$WORK/after.png
  window_shot "$WID" "$before"
  hold_key Escape 0.1
  for i in $(seq $((10 * slack))); do
    window_shot "$WID" "$after"
    if [ "$(diff_pixels "$before" "$after" 640x50+0+430)" -gt 2000 ]; then
      [ "$i" -gt 10 ] && echo "slow: $name: Escape took more than 1 s"
      return 0
    fi
  done
  fail "$name: Escape did not leave the match within $slack s"
}

sigterm_ends() {
  kill -TERM "$GAME_PID"
  local i
  for i in $(seq $((10 * slack))); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ "$i" -gt 10 ] && echo "slow: $name: SIGTERM took about $((i / 10)) s"
  if kill -0 "$GAME_PID" 2>/dev/null; then
    gdb -p "$GAME_PID" -batch -ex 'thread apply all bt' 2>/dev/null | grep -E '^#' | head -20
    fail "$name: SIGTERM did not end the game within $slack s: $(cat "$WORK/stderr.txt")"
  fi
  wait "$GAME_PID"
  local rc=$?
  GAME_PID=""
  [ "$rc" -eq 0 ] || fail "$name: exit status $rc after SIGTERM"
}

fingerprint() { [ -n "$1" ] && stat -c '%F %s %i %Y %a' "$1" 2>&1; }

for c in "${cases[@]}"; do
  IFS='|' read -r name make keep says level <<<"$c"
  rm -rf "$USERPROFILE" && mkdir -p "$H"
  rm -rf "$DATA/lang" "$DATA/data" && cp -r "$GAME_DIR/lang" "$GAME_DIR/data" "$DATA/"
  eval "$make" || fail "$name: could not make the case"
  keep=$(eval echo "$keep")
  before=$(fingerprint "$keep")
  (cd "$GAME_DIR" && POMANCI_LEVEL=${level:-$LEVEL} exec ./pomanci >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
  GAME_PID=$!
  wait_window
  escape_leaves_match
  sigterm_ends
  if [ -n "$says" ]; then
    grep -qF -- "$says" "$WORK/stderr.txt" || fail "$name: stderr does not say '$says': $(cat "$WORK/stderr.txt")"
  fi
  # One line for a refused file, however often the game looked at it.
  refused=$(grep -c "necitam:" "$WORK/stderr.txt")
  [ "$refused" -le 1 ] || fail "$name: $refused refusal lines: $(cat "$WORK/stderr.txt")"
  [ "$(fingerprint "$keep")" = "$before" ] || fail "$name: $keep changed: $before -> $(fingerprint "$keep")"
  [ -f "$H/pomanci.conf" ] || [ -n "$keep" ] || fail "$name: the settings were not saved"
  echo "ok $name"
done

# A file where the home folder should be: one line naming it and why, status 1, no window.
rm -rf "$USERPROFILE" && mkdir -p "$USERPROFILE" && echo mine >"$USERPROFILE/Pomanci"
(cd "$GAME_DIR" && timeout 5 ./pomanci >"$WORK/stdout.txt" 2>"$WORK/stderr.txt")
rc=$?
[ "$rc" -eq 1 ] || fail "home-file: status $rc"
grep -qx "Can't create home directory $USERPROFILE/Pomanci: it exists and is not a directory" "$WORK/stderr.txt" ||
  fail "home-file: $(cat "$WORK/stderr.txt")"
[ "$(cat "$USERPROFILE/Pomanci")" = mine ] || fail "home-file: the file changed"

# A home path far over 255 characters is an ordinary home.
long=$WORK/$(printf 'a%.0s' $(seq 150))/$(printf 'b%.0s' $(seq 150))
mkdir -p "$long"
name=long-home
(cd "$GAME_DIR" && USERPROFILE=$long POMANCI_LEVEL=$LEVEL exec ./pomanci >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
GAME_PID=$!
wait_window
escape_leaves_match
sigterm_ends
[ -f "$long/Pomanci/pomanci.conf" ] || fail "long-home: nothing saved in $long/Pomanci"
echo "PASS"
