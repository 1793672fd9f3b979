#!/usr/bin/env bash
# HUMANGEN in an 80 x 25 pane from its first screen to VORLE: the texts, the
# box characters and the colours of a window, its shadow and the bar, a name
# with a non-ASCII letter, and the VORLE beside the program started at the end
# (not the one on PATH, nor the one in the current directory).
. "$(dirname "$0")/tmux_lib.sh"

mkdir -p "$WORK/app" "$WORK/elsewhere"
cp "$BIN_DIR/HUMANGEN" "$WORK/app/"
cat > "$WORK/app/VORLE" <<VORLE
#!/bin/sh
echo "VORLE started as \$0 with \$# arguments"
stty -a > "$WORK/stty.after"
echo "\$TERM" > "$WORK/vorle.ran"
exec sleep 600
VORLE
for decoy in "$WORK/elsewhere/VORLE" "$WORK/VORLE"; do
    printf '#!/bin/sh\necho WRONG VORLE\ntouch "%s/wrong"\nexec sleep 600\n' "$WORK" > "$decoy"
done
chmod +x "$WORK/app/VORLE" "$WORK/elsewhere/VORLE" "$WORK/VORLE"

start 80 25 "stty -a > stty.before; PATH=$WORK/elsewhere:\$PATH $WORK/app/HUMANGEN"

# The attribute screen, in yellow on black.
wait_for "Keep These Statistics (Y/N)"
expect_row 2 "Pure Strain Human"
expect_row 5 "Physical Strength: "
expect_row 11 "           Senses: "
expect_colours 2 1 17 "93/40*17" "the genotype line"
keys y

# The class window: double frame, title area, shadow two columns right and
# one row down, the bar on the first entry, a scroll mark in the frame.
wait_for "CHOOSE A CLASS"
expect_row 16 "                              ╔══════════════════╗"
expect_row 17 "                              ║  CHOOSE A CLASS  ║"
expect_row 18 "                              ╠══════════════════╣"
expect_row 19 "                              ║ Enforcer         ↓"
expect_row 20 "                              ║ Examiner         ║"
expect_row 23 "                              ╚══════════════════╝"
expect_colours 16 31 20 "$WINDOW*20" "the frame"
expect_colours 17 31 22 "$WINDOW*20 $SHADOW*2" "the title row and its shadow"
expect_colours 19 31 22 "$WINDOW*1 $BAR*18 $WINDOW*1 $SHADOW*2" "the bar"
expect_colours 24 31 22 "93/40*2 $SHADOW*20" "the shadow's bottom row"
[ "$(pane_flags '#{cursor_flag}')" = 0 ] || fail "the cursor shows in the pick list"
keys M-s   # Alt-S is a key of its own, not Escape and S: the list stays
wait_taken
keys Down
wait_colours 20 32 18 "$BAR*18"
expect_colours 19 32 18 "$WINDOW*18" "the entry the bar left"
keys Up
wait_colours 19 32 18 "$BAR*18"
keys S-Down   # with Shift the cursor keys are the same keys
wait_colours 20 32 18 "$BAR*18"
keys S-Up
wait_colours 19 32 18 "$BAR*18"
keys Enter

wait_for "You have 3 skills, and you have 12 points to distribute among them."
[ "$(pane_flags '#{cursor_flag}')" = 1 ] || fail "no cursor at the skill points"
for skill in "Combat Leadership" "Makeshift Weapon/Armor" "Size-Up Opponent"; do
    keys 4
    wait_for "$skill: 4"
done
wait_for "Would you like to keep this assignment? (Y/N)"
keys y
wait_for "CHOOSE A CRYPTIC ALLIANCE"
wait_bar "The Archivists"
keys Escape   # a lone Escape ends the list like Enter

# The name: typed with echo and a visible cursor; an e with diaeresis is its
# code page character, a euro sign (which the PC has not) is dropped.
wait_for "Enter a name for your character (Up to 20 Characters in length)"
[ "$(pane_flags '#{cursor_flag}')" = 1 ] || fail "no cursor at the name prompt"
type_text "Zoë€ Ash"
wait_for "Zoë Ash"
name_row=$(row_of "Zoë Ash")
[ "$(pane_flags '#{cursor_x} #{cursor_y}')" = "7 $((name_row - 1))" ] || fail "the cursor is not after the name"
keys Enter
wait_for "Then you shall be called Zoë Ash"
keys Space

wait_for "WHAT NOW?"
expect_row 1 "Returning to the Main Menu will erase Zoë Ash forever."
expect_row 12 "               ║ View Zoë Ash on the Screen"
expect_colours 12 16 52 "$WINDOW*1 $BAR*48 $WINDOW*1 $SHADOW*2" "the menu's bar"
menu_choose 1
wait_for "Genotype: Pure Strain Human"
expect_row 1 "Genotype: Pure Strain Human                    Name: Zoë Ash"
expect_row 4 "        Dexterity: "
wait_for "Class: Enforcer"
wait_for "Cryptic Alliance: The Archivists"
wait_for "Combat Leadership: 4"
keys Space

wait_for "WHAT NOW?"
menu_choose 3
wait_for "Are you sure you are done with this current character (Y/N)"
keys n
wait_gone "Are you sure you are done"
wait_for "WHAT NOW?"
menu_choose 3
wait_for "Are you sure you are done with this current character (Y/N)"
keys y

# VORLE replaces the program, with the terminal given back as it was.
wait_for "VORLE started as $WORK/app/VORLE with 0 arguments"
[ -e "$WORK/wrong" ] && fail "a VORLE other than the one beside the program was started"
[ "$(cat "$WORK/vorle.ran")" = tmux-256color ] || fail "VORLE did not get the environment"
expect_same_stty
[ "$(pane_flags '#{alternate_on} #{mouse_any_flag} #{keypad_flag} #{cursor_flag}')" = "0 0 0 1" ] \
    || fail "modes left on after leaving: $(pane_flags '#{alternate_on} #{mouse_any_flag} #{keypad_flag} #{cursor_flag}')"
echo "ok"
