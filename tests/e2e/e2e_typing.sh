#!/usr/bin/env bash
# Typing into a real window at an ordinary pace: xdotool types 100 ms between keys into the server
# address field of the network screen, with capitals, punctuation and the cursor keys, and every
# character arrives once, where the cursor stood; the settings file keeps what was typed.
. "$(dirname "$0")/lib.sh"

start_game
click_at 320 190 # Play: the network screen
click_at 112 230 # Client: the server address field shows
click_at 410 195 # the address field takes the keyboard
xdotool key --delay 100 End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 100 'abcdefghijklmnop,.Q'
# The cursor keys: X at the start, then the comma taken out from the middle.
xdotool key --delay 100 Home X End Left Left Left Delete
sleep 0.3
typed=$(shot typed)
click_at 255 423 # Back
click_at 320 390 # Quit
wait_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
line=$(grep "# IP adresa servera" "$USERPROFILE/Pomanci/pomanci.conf")
[ "$line" = "Xabcdefghijklmnop.Q # IP adresa servera" ] || fail "typed '$line' (screenshot $typed)"
echo "ok"
