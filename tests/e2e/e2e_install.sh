#!/usr/bin/env bash
# Installs the build into a temporary prefix laid out as a per-user install (~/.local with bin), checks
# what lands where (binary, data, font, desktop entry, metainfo, icons, man page) with the Debian
# validators and the hardening of the binary, starts the installed game through its desktop entry's
# Exec line from another folder in a real window whose class is the entry's StartupWMClass, and
# uninstalls it without a trace; then builds the .deb with CPack, checks its dependencies and its
# reproducible file times and runs the game unpacked from it.
. "$(dirname "$0")/lib.sh"
BUILD=$(cd "$GAME_DIR/.." && pwd)
SRC=${POMANCI_SOURCE_DIR:?source folder}
ID=io.github.pomanci.Pomanci
P=$WORK/home/.local
SYSTEM_FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
# The prefix, the package and its unpacked copy go, whatever the outcome.
trap '[ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null; rm -rf "$WORK"' EXIT

cmake --install "$BUILD" --prefix "$P" >"$WORK/install.log" 2>&1 || fail "cmake --install: $(tail -3 "$WORK/install.log")"
for f in bin/pomanci share/pomanci/lang/en.lang share/pomanci/data/keytable.conf \
         share/pomanci/image/ikonka.png share/pomanci/fonts/DejaVuSans.ttf \
         share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml share/man/man6/pomanci.6.gz \
         share/icons/hicolor/64x64/apps/$ID.png share/icons/hicolor/128x128/apps/$ID.png \
         share/icons/hicolor/256x256/apps/$ID.png share/icons/hicolor/scalable/apps/$ID.svg \
         share/doc/pomanci/LICENSE; do
  [ -e "$P/$f" ] || fail "not installed: $f"
done
ls "$P"/share/pomanci/sound/*.ogg >/dev/null 2>&1 || fail "no sounds installed"
ls "$P"/share/pomanci/music/*.ogg >/dev/null 2>&1 || fail "no music installed"
# The system's DejaVu is shared, not copied.
if [ -f "$SYSTEM_FONT" ]; then
  [ "$(readlink "$P/share/pomanci/fonts/DejaVuSans.ttf")" = "$SYSTEM_FONT" ] || fail "the font is not a link to $SYSTEM_FONT"
fi

out=$(desktop-file-validate "$P/share/applications/$ID.desktop" 2>&1) || fail "desktop entry: $out"
[ -z "$out" ] || fail "desktop entry: $out"
grep -qx 'Categories=Game;ActionGame;' "$P/share/applications/$ID.desktop" || fail "desktop entry categories"
out=$(appstreamcli validate --no-net "$P/share/metainfo/$ID.metainfo.xml" 2>&1) || fail "metainfo: $out"
# The tree as installed: the metainfo, its desktop entry and icons together.
out=$(appstreamcli validate-tree --no-net "$P" 2>&1) || fail "installed tree: $out"
# Every release of NEWS.md is in the metainfo, the newest one is the game's own version.
version=$("$P/bin/pomanci" --version | cut -d' ' -f2)
[ "$(grep -c '<release ' "$P/share/metainfo/$ID.metainfo.xml")" -eq "$(grep -c '^## [0-9]' "$SRC/NEWS.md")" ] ||
  fail "the metainfo releases differ from NEWS.md"
grep -m1 '<release ' "$P/share/metainfo/$ID.metainfo.xml" | grep -q "version=\"$version\"" ||
  fail "the newest metainfo release is not $version"
# The NEWS reader on a fixture: escaping, CMake's list characters, wrapped items, text after a list.
cat >"$WORK/news.md" <<'NEWS'
# News

## 2.0.0 (2027-01-02)

Fixes & things <b>; [x] done.

- one `code` item
  continued
- two

After the list.

## 1.0.0 (2026-12-21)

- first
NEWS
printf 'include(%s/cmake/news.cmake)\npomanci_read_news(%s/news.md X V D)\nmessage("${V} ${D}\\n${X}")\n' \
  "$SRC" "$WORK" >"$WORK/news.cmake"
cmake -P "$WORK/news.cmake" >"$WORK/news.out" 2>&1 || fail "news.cmake: $(cat "$WORK/news.out")"
for want in "2.0.0 2027-01-02" '<p>Fixes &amp; things &lt;b&gt;; [x] done.</p>' \
            '<li>one code item continued</li>' '</ul>' '<p>After the list.</p>' \
            '<release version="1.0.0" date="2026-12-21">'; do
  grep -qF -- "$want" "$WORK/news.out" || fail "the NEWS reader did not give '$want': $(cat "$WORK/news.out")"
done
# No screenshot addresses that point nowhere; pads are named; the summary is translated like the entry.
grep -q '<screenshot' "$P/share/metainfo/$ID.metainfo.xml" && fail "the metainfo names screenshots"
grep -q '<control>gamepad</control>' "$P/share/metainfo/$ID.metainfo.xml" || fail "the metainfo lacks gamepads"
for l in sk cs fr ru; do
  grep -q "<summary xml:lang=\"$l\">" "$P/share/metainfo/$ID.metainfo.xml" || fail "no $l summary in the metainfo"
  grep -q "^Comment\[$l\]=" "$P/share/applications/$ID.desktop" || fail "no $l comment in the desktop entry"
done
# The entry calls the binary by name, so it works under any prefix on PATH.
grep -qx 'Exec=pomanci' "$P/share/applications/$ID.desktop" || fail "desktop entry: $(grep Exec= "$P/share/applications/$ID.desktop")"
wmclass=$(sed -n 's/^StartupWMClass=//p' "$P/share/applications/$ID.desktop")
[ -n "$wmclass" ] || fail "the desktop entry has no StartupWMClass"

# Debian's hardening in an optimised build that no sanitizer instruments.
if grep -q '^CMAKE_BUILD_TYPE:STRING=\(Release\|RelWithDebInfo\|MinSizeRel\)$' "$BUILD/CMakeCache.txt" &&
   ! grep -q '^POMANCI_\(SANITIZE\|TSAN\|FUZZ\):BOOL=ON' "$BUILD/CMakeCache.txt"; then
  readelf -h "$P/bin/pomanci" | grep -q 'Type:.*DYN' || fail "the binary is no PIE"
  readelf -d "$P/bin/pomanci" | grep -q 'BIND_NOW' || fail "the binary is not linked with -z now"
  readelf -lW "$P/bin/pomanci" | grep -q 'GNU_RELRO' || fail "the binary has no RELRO segment"
  nm -D "$P/bin/pomanci" | grep -q '__stack_chk_fail' || fail "the binary has no stack protector"
  nm -D "$P/bin/pomanci" | grep -q '__snprintf_chk' || fail "the binary is not fortified"
fi
MANWIDTH=80 man --warnings -l "$P/share/man/man6/pomanci.6.gz" >"$WORK/man.txt" 2>"$WORK/man.err" || fail "man -l failed"
[ -s "$WORK/man.err" ] && fail "man page warnings: $(cat "$WORK/man.err")"
for want in SYNOPSIS OPTIONS KEYS "NETWORK PLAY" ENVIRONMENT FILES POMANCI_DATA_DIR 2200 "--scale" keytable.conf; do
  grep -qF -- "$want" "$WORK/man.txt" || fail "the man page lacks '$want'"
done
grep -q "pomanci $version" "$WORK/man.txt" || fail "the man page is not of version $version"

# The icons have their sizes and show the window icon's picture.
for s in 64 128 256; do
  got=$(identify -format %wx%h "$P/share/icons/hicolor/${s}x${s}/apps/$ID.png")
  [ "$got" = "${s}x${s}" ] || fail "the ${s} px icon is $got"
done
grep -q '<svg' "$P/share/icons/hicolor/scalable/apps/$ID.svg" || fail "the scalable icon is no SVG"
/usr/bin/convert "$P/share/icons/hicolor/64x64/apps/$ID.png" -resize 32x32 "$WORK/icon32.png"
rmse=$(/usr/bin/compare -metric RMSE "$WORK/icon32.png" "$P/share/pomanci/image/ikonka.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
awk -v e="$rmse" 'BEGIN { exit !(e < 0.08) }' || fail "the desktop icon differs from the window icon (RMSE $rmse)"

# play_installed COMMAND DATA TAG: starts it from an unrelated folder, sees the menu, checks the
# window's class against the desktop entry, quits with its button.
play_installed() {
  mkdir -p "$WORK/elsewhere"
  (cd "$WORK/elsewhere" && exec $1 >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
  GAME_PID=$!
  WID=""
  for _ in $(seq 150); do
    WID=$(xdotool search --name '^Pomanci$' 2>/dev/null | head -n 1)
    [ -n "$WID" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "$1 ended at start: $(cat "$WORK/stderr.txt")"
    sleep 0.1
  done
  [ -n "$WID" ] || fail "$1: no window titled Pomanci"
  sleep 0.5
  [ "$(readlink "/proc/$GAME_PID/cwd")" = "$(cd "$2" && pwd -P)" ] || fail "$1 did not take its data from $2"
  colors=$(/usr/bin/convert "$(shot "installed-$3")" -format %k info:)
  [ "$colors" -gt 50 ] || fail "$1 shows only $colors colours"
  got=$(xprop -id "$WID" WM_CLASS | sed 's/.*= //')
  [ "$got" = "\"$wmclass\", \"$wmclass\"" ] || fail "$1: WM_CLASS $got, the desktop entry says $wmclass"
  click_at 320 390
  wait_exit 10
  [ "$GAME_STATUS" -eq 0 ] || fail "$1 quit with status $GAME_STATUS"
}
# Started as the desktop starts it: the Exec line, with the per-user bin on PATH.
exec_line=$(sed -n 's/^Exec=//p' "$P/share/applications/$ID.desktop")
PATH=$P/bin:$PATH play_installed "$exec_line" "$P/share/pomanci" prefix

# Uninstall removes every file and link it installed (the font links too) and the game's folders.
cmake --build "$BUILD" --target uninstall >"$WORK/uninstall.log" 2>&1 || fail "uninstall: $(tail -3 "$WORK/uninstall.log")"
left=$(find "$P" ! -type d)
[ -z "$left" ] || fail "uninstall left: $left"
[ -e "$P/share/pomanci" ] && fail "uninstall left share/pomanci"
[ -e "$P/share/doc/pomanci" ] && fail "uninstall left share/doc/pomanci"
[ -f "$SYSTEM_FONT" ] || fail "uninstall removed the system font"

# The .deb: made from the same install rules, its dependencies named from the SDL libraries.
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/deb" >"$WORK/cpack.log" 2>&1 || fail "cpack: $(tail -3 "$WORK/cpack.log")"
deb=$(ls "$WORK"/deb/pomanci_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb"
depends=$(dpkg-deb -f "$deb" Depends)
for pkg in libsdl1.2debian libsdl-image1.2 libsdl-mixer1.2 libsdl-net1.2 libsdl-ttf2.0-0; do
  echo "$depends" | grep -q "$pkg" || fail "the .deb does not depend on $pkg: $depends"
done
[ -f "$SYSTEM_FONT" ] && { echo "$depends" | grep -q fonts-dejavu-core || fail "the .deb does not depend on fonts-dejavu-core"; }
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the .deb is not in section games"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the .deb is not of version $version"
# Reproducible: every file time is the newest release's date, and a second build gives the same bytes.
date=$(sed -n 's/^## [0-9.]* (\([0-9-]*\)).*/\1/p' "$SRC/NEWS.md" | head -n 1)
times=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time | awk '{print $4}' | sort -u)
[ "$times" = "$date" ] || fail "file times in the .deb: $times, not $date"
touch "$BUILD/dist/pomanci.6"
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/deb2" >"$WORK/cpack2.log" 2>&1 || fail "cpack again: $(tail -3 "$WORK/cpack2.log")"
cmp -s "$deb" "$WORK/deb2/$(basename "$deb")" || fail "a second cpack gave another .deb"
dpkg-deb -x "$deb" "$WORK/root"
if [ -f "$SYSTEM_FONT" ]; then
  # Inside the package the font links are relative (Debian's rule for links within /usr); in the
  # unpacked copy the system's font folder stands in for the fonts-dejavu-core dependency.
  [ "$(readlink "$WORK/root/usr/share/pomanci/fonts/DejaVuSans.ttf")" = ../../fonts/truetype/dejavu/DejaVuSans.ttf ] ||
    fail "the .deb's font link is $(readlink "$WORK/root/usr/share/pomanci/fonts/DejaVuSans.ttf")"
  mkdir -p "$WORK/root/usr/share/fonts/truetype"
  ln -s "$(dirname "$SYSTEM_FONT")" "$WORK/root/usr/share/fonts/truetype/dejavu"
fi
for f in usr/share/doc/pomanci/copyright usr/share/doc/pomanci/changelog.gz; do
  [ -f "$WORK/root/$f" ] || fail "the .deb lacks $f"
done
zcat "$WORK/root/usr/share/doc/pomanci/changelog.gz" | head -n 1 | grep -q "^pomanci ($version) unstable" ||
  fail "the changelog does not begin with $version"
# lintian is not part of the test set-up; where it is installed it must find nothing.
# A build for Debian puts the binary in games (README); this one's may be in bin.
if command -v lintian >/dev/null; then
  quiet=()
  [ -e "$WORK/root/usr/bin/pomanci" ] && quiet=(--suppress-tags package-section-games-but-contains-no-game)
  out=$(lintian --tag-display-limit 0 "${quiet[@]}" "$deb" 2>&1 | grep -v 'running with root privileges')
  [ -z "$out" ] || fail "lintian: $out"
fi
bin=$(ls "$WORK"/root/usr/bin/pomanci "$WORK"/root/usr/games/pomanci 2>/dev/null | head -n 1)
[ -n "$bin" ] || fail "the .deb holds no binary"
play_installed "$bin" "$WORK/root/usr/share/pomanci" deb

echo "PASS"
