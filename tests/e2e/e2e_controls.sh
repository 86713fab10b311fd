#!/usr/bin/env bash
# Controls, language and display chosen in the game, in a real window: a key bound on the Controls
# screen walks the right player in a match, and again after a restart; the language button
# redraws the settings screen in French at once and the game starts in French next time; the display
# button sets the window size at once and keeps it for the next start (within what the screen holds).
. "$(dirname "$0")/lib.sh"
unset POMANCI_SCALE POMANCI_LEVEL

park() { xdotool mousemove --window "$WID" 630 470; sleep 0.3; }
geometry() { xdotool getwindowgeometry "$WID" | awk '/Geometry/{print $2}'; }
# wait_for WHAT CMD...: CMD succeeds within 5 s.
wait_for() {
  local what=$1; shift
  for _ in $(seq 50); do "$@" && return 0; sleep 0.1; done
  fail "$what"
}
file_has() { grep -qx -- "$2" "$USERPROFILE/Pomanci/$1" 2>/dev/null; }
file_is() { [ "$(cat "$USERPROFILE/Pomanci/$1" 2>/dev/null)" = "$2" ]; }
window_is() { [ "$(geometry)" = "$1" ]; }
quit_game() {
  "${POMANCI_ZAVRI_OKNO:?the window-close helper}" "$WID" || fail "could not send the window close"
  wait_exit 10
  [ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
  grep -q "Segmentation\|AddressSanitizer\|runtime error" "$WORK/stderr.txt" && fail "$(cat "$WORK/stderr.txt")"
}
# changed_from SHOT NAME: a new shot NAME once the window differs from SHOT in the field (5 s at most);
# prints its path. A busy machine may show the next screen a few frames late.
changed_from() {
  local n
  for _ in $(seq 25); do
    window_shot "$WID" "$WORK/$2.png"
    n=$(diff_pixels "$1" "$WORK/$2.png" 600x330+20+110)
    [[ "$n" =~ ^[0-9]+$ ]] && [ "$n" -gt 5000 ] && break
    sleep 0.2
  done
  # A slow build may still be drawing the new screen: the shot is taken once two in a row agree.
  for _ in $(seq 25); do
    sleep 0.2
    window_shot "$WID" "$WORK/$2.next.png"
    n=$(diff_pixels "$WORK/$2.png" "$WORK/$2.next.png" 640x480+0+0)
    mv "$WORK/$2.next.png" "$WORK/$2.png"
    [[ "$n" =~ ^[0-9]+$ ]] && [ "$n" -eq 0 ] && break
  done
  echo "$WORK/$2.png"
}
# menu_shown: the main menu is drawn (its logo is no longer black).
menu_shown() { window_shot "$WID" "$WORK/m.png"; [ "$(pixel "$WORK/m.png" 320 70)" != "0,0,0" ]; }
# Slot k of row r on the Controls screen (rows: up, down, left, right, shoot, switch weapon, pause).
slot_x() { echo $((170 + $1 * 93 + 45)); }
slot_y() { echo $((156 + $1 * 34 + 14)); }

mkdir -p "$USERPROFILE/Pomanci"
printf 'en\n' >"$USERPROFILE/Pomanci/language"
start_game
wait_for "the main menu is not drawn" menu_shown
park
menu=$(shot menu)
click_at 320 242 # Settings
park
settings_en=$(changed_from "$menu" settings-en)
click_at 337 163 # Controls
park
controls=$(changed_from "$settings_en" controls)
[ "$(diff_pixels "$settings_en" "$controls" 640x330+0+110)" -gt 10000 ] || fail "the Controls screen did not open"

# Bind L to the right player's "move right", in the first free slot of that row.
click_at "$(slot_x 2)" "$(slot_y 3)"
# The key only counts once the slot shows that it waits for one (a slow build draws it later).
park
capturing() { window_shot "$WID" "$WORK/c.png"; [ "$(diff_pixels "$controls" "$WORK/c.png" 90x28+356+258)" -gt 20 ]; }
wait_for "the slot does not wait for a key" capturing
hold_key l
park
cp "$WORK/c.png" "$WORK/capturing.png"
shows_key() { window_shot "$WID" "$WORK/bound.png"; [ "$(diff_pixels "$WORK/capturing.png" "$WORK/bound.png" 90x28+356+258)" -gt 20 ]; }
wait_for "the slot does not show the key" shows_key
bound=$WORK/bound.png
[ "$(diff_pixels "$controls" "$bound" 90x28+356+258)" -gt 20 ] || fail "the slot does not show the new key"
click_at 515 456 # Ok
wait_for "keytable.conf does not bind L" file_has keytable.conf "POM_RIGHT_MOVE_RIGHT SDLK_RIGHT SDLK_KP6 SDLK_l"
grep -q "^keycode SDLK_l = 108 # l$" "$USERPROFILE/Pomanci/keytable.conf" || fail "no named definition line for L"

# walks_with_l: from the main menu, a match in which the right player walks while L is held and stands
# while an unbound key is held; Escape ends it on the results, whose Ok leads back to the main menu.
walks_with_l() {
  click_at 320 190 # Play
  click_at 500 420 # Next
  click_at 400 445 # Start
  sleep 0.3
  hold_key p
  park
  local still1 still2 walked quiet moved
  still1=$(shot still1)
  xdotool keydown k; sleep 1.2; xdotool keyup k
  still2=$(shot still2)
  xdotool keydown l; sleep 1.2; xdotool keyup l
  walked=$(shot walked)
  quiet=$(diff_pixels "$still1" "$still2" 640x430+0+0)
  moved=$(diff_pixels "$still2" "$walked" 640x430+0+0)
  echo "field pixels changed ($1): $quiet while an unbound key was held, $moved while L was held"
  [ "$moved" -gt 1000 ] && [ "$moved" -gt $((quiet * 2)) ] ||
    fail "$1: holding L did not walk the right player ($moved pixels changed; $quiet with an unbound key)"
  hold_key Escape
  click_at 320 420 # Ok on the results
  park
  wait_for "$1: the results did not lead to the main menu" menu_shown
}

# Play with it.
click_at 507 422 # Ok: the main menu
walks_with_l "bound"
quit_game

# The binding is kept: the next start shows it on the Controls screen and the file is untouched.
before=$(cat "$USERPROFILE/Pomanci/keytable.conf")
start_game
wait_for "the main menu is not drawn" menu_shown
walks_with_l "after a restart"
park
click_at 320 242
park
set2=$(changed_from "$menu" settings2)
click_at 337 163
park
again=$(changed_from "$set2" again)
[ "$(diff_pixels "$bound" "$again" 640x250+0+150)" -lt 50 ] || fail "the Controls screen after a restart differs"
[ "$before" = "$(cat "$USERPROFILE/Pomanci/keytable.conf")" ] || fail "the start rewrote keytable.conf"
hold_key Escape # back to the settings without saving
park

# Language: one click shows the settings in French at once and stores the choice.
click_at 337 213
wait_for "the language file does not say fr" file_is language fr
park
settings_fr=$(shot settings-fr)
[ "$(diff_pixels "$settings_en" "$settings_fr" 640x330+0+110)" -gt 1000 ] || fail "the captions did not change"
quit_game
start_game
wait_for "the main menu is not drawn" menu_shown
park
menu_fr=$(shot menu-fr)
click_at 320 242
park
settings_fr2=$(changed_from "$menu_fr" settings-fr2)
# The whole window, edges too: the pointer's first frame leaves nothing there.
[ "$(diff_pixels "$settings_fr" "$settings_fr2" 640x480+0+0)" -lt 50 ] || fail "the next start is not in French"

# Display: on this 1024x768 screen the window that fits is 640x480; the next choice is full screen,
# then the window at 1x and at 2x, each set at once and kept for the next start. Under sdl12-compat
# the library scales: the choice is window or full screen only.
[ "$(geometry)" = 640x480 ] || fail "the window is $(geometry)"
if grep -q 'libSDL-1\.2\.so\.1\.2\.[5-9]' "/proc/$GAME_PID/maps"; then
  click_at 337 263
  wait_for "display.conf does not say full screen" file_has display.conf "1 # cela obrazovka (0 okno, 1 cela obrazovka)"
  quit_game
  start_game
  quit_game
  grep -qx "1 # cela obrazovka (0 okno, 1 cela obrazovka)" "$USERPROFILE/Pomanci/display.conf" || fail "display.conf changed"
  echo "PASS (sdl12-compat: window or full screen)"
  exit 0
fi
click_at 337 263
wait_for "full screen was not set ($(geometry))" window_is 1024x768
wait_for "display.conf does not say full screen" file_has display.conf "1 # cela obrazovka (0 okno, 1 cela obrazovka)"
# The picture is centred in the full screen: the button sits 192, 144 further.
click_at $((337 + 192)) $((263 + 144))
wait_for "the window at 1x was not set ($(geometry))" window_is 640x480
# 2x would be 1280x960, past this screen's edges: the choice is stored, and the window stays at the
# largest scale that fits, said once each time.
click_at 337 263
wait_for "display.conf does not say 2" file_has display.conf "2 # skala okna: 1, 2, 3 alebo fit"
fits='Scale 2 does not fit the 1024x768 desktop: the window opens at scale 1'
wait_for "the lowered scale was not said" grep -q "$fits" "$WORK/stderr.txt"
[ "$(geometry)" = 640x480 ] || fail "the 2x choice opened a $(geometry) window on a 1024x768 screen"
quit_game
start_game
[ "$(geometry)" = 640x480 ] || fail "the 2x choice opened a $(geometry) window at the next start"
quit_game
[ "$(grep -c "$fits" "$WORK/stderr.txt")" -eq 1 ] || fail "the lowered scale was not said once: $(cat "$WORK/stderr.txt")"
file_has display.conf "2 # skala okna: 1, 2, 3 alebo fit" || fail "the start changed the stored choice"
echo "PASS"
