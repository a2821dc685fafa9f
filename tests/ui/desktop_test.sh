#!/usr/bin/env bash
# The real program on an X server of its own under openbox, driven as a user
# would: the outer rectangle and its centring, a conversion, the copy with its
# confirmation (its width, its place, its hold on the main window, a dialog
# that can't be minimised), the real clipboard, the bank style from the words
# box's context menu rewriting the words and followed by a second window, the
# page keys, Ctrl+Z and Ctrl+Y on a button, both pages, no maximising, Esc; a
# choice without a home folder. Then once more with the desktop's font at 16 pt, and at
# display scales 1.5 (Xft.dpi 144) and 2 (QT_SCALE_FACTOR).
#
#   desktop_test.sh PROGRAM ARTIFACTS
#
# Screenshots of each run are left in ARTIFACTS. Exits 77 (skipped) when the X
# tools are not installed, except on CI, where they must be.
set -euo pipefail

program=$1
artifacts=$2

for tool in Xvfb openbox xdotool xclip xprop xwininfo import compare; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        [ "${CI:-}" = true ] && exit 1
        exit 77
    fi
done

source "$(dirname "$0")/../../tools/xsession.sh"

mkdir -p "$artifacts"
rm -f "$artifacts"/*.png
work=$(mktemp -d)
cleanup() {
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

start_desktop "$work" || fail "no desktop"
# The program's settings as on a first run, and never the user's own.
export XDG_CONFIG_HOME="$work/config"

# The client area's place and size, the frame that openbox put around it, and
# the whole: all in the screen's own pixels.
client() { xwininfo -id "$1" | awk -F: '
    /Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2}
    /Width/ {w=$2} /Height/ {h=$2}
    END {printf "%d %d %d %d\n", x, y, w, h}'; }
extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ','; }
outer() {
    local x y w h left right top bottom
    read -r x y w h < <(client "$1")
    read -r left right top bottom < <(extents "$1")
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
outer_is() { [ -n "$(extents "$window")" ] && [ "$(outer "$window")" = "$1" ]; }
# Equal within one pixel, as a scaled display rounds.
near() { [ $(($1 - $2)) -le 1 ] && [ $(($2 - $1)) -le 1 ]; }
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }

# Starts the program with the environment given, as NAME=VALUE words, and
# waits for its window, framed by openbox.
start_program() {
    env "$@" "$program" >"$work/morvane.log" 2>&1 &
    app=$!
    pids+=("$app")
    window=$(find_window '^Morvane$') || true
    [ -n "$window" ] || fail "no window titled Morvane ($*)"
    within 10 sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q =" || fail "no frame ($*)"
}

# Esc closes the window and the program ends with 0.
end_program() {
    xdotool key Escape
    exited() { ! kill -0 "$app" 2>/dev/null; }
    within 10 exited || fail "Esc did not end the program"
    local status=0
    wait "$app" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after Esc"
}

# The whole window, frame included, as it stands on the screen.
shoot_window() {
    local x y w h
    read -r x y w h < <(outer "$window")
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$artifacts/$1.png"
}

# A point of a control, from its place in the tab control at (8, 8), in
# device-independent pixels of a display scaled by $scale.
scale=1
click_at() {
    local cx cy
    read -r cx cy _ _ < <(client "$window")
    xdotool mousemove --sync "$(awk -v c="$cx" -v s="$scale" -v p="$1" 'BEGIN {printf "%d", c + (8 + p) * s}')" \
        "$(awk -v c="$cy" -v s="$scale" -v p="$2" 'BEGIN {printf "%d", c + (8 + p) * s}')" click 1
}
click_copy_words() { click_at $((146 + 40)) $((93 + 16)); }
right_click_words() {
    local cx cy
    read -r cx cy _ _ < <(client "$window")
    xdotool mousemove --sync $((cx + 8 + 100)) $((cy + 8 + 150)) click 3
}

# The context menu the program has open: the one popup window of its own
# that is mapped, as "X Y WIDTH HEIGHT".
open_menu() {
    local id
    for id in $(xwininfo -root -children | awk '$2 == "\"morvane\":" {print $1}'); do
        viewable "$id" && { client "$id"; return 0; }
    done
    return 1
}
menu_closed() { ! open_menu >/dev/null; }
# The main window and the menu open over it, in one picture.
shoot_menu() {
    local x y w h mx my mw mh
    read -r x y w h < <(outer "$window")
    read -r mx my mw mh < <(open_menu)
    w=$(((mx + mw > x + w ? mx + mw : x + w) - x))
    h=$(((my + mh > y + h ? my + mh : y + h) - y))
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$artifacts/$1.png"
}

# The confirmation after a click on 按钮2: it sits centred on the screen and
# is wide enough for openbox to show its caption beside the window's icon and
# the three buttons of the title bar, each about as wide as the bar is high:
# the caption's two characters need at least another two of those.
check_confirmation() {
    box=$(find_window '^提示$') || true
    [ -n "$box" ] || fail "no confirmation after 按钮2 ($1)"
    within 10 sh -c "xprop -id $box _NET_FRAME_EXTENTS | grep -q =" || fail "confirmation unframed ($1)"
    # A dialog that asks for a close button only: neither minimise nor
    # maximise among the functions and decorations of its Motif hints, and
    # the window manager allows no maximising.
    xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG' ||
        fail "confirmation is no dialog: $(xprop -id "$box" _NET_WM_WINDOW_TYPE) ($1)"
    local flags functions decorations
    read -r flags functions decorations < <(xprop -id "$box" _MOTIF_WM_HINTS | sed -n 's/.*= *//p' | tr -d ',' | cut -d' ' -f1-3)
    [ $((flags & 3)) -eq 3 ] || fail "confirmation without Motif functions and decorations: $flags ($1)"
    [ $((functions & 0x39)) -eq $((0x20)) ] || fail "confirmation functions $functions: minimise or maximise, or no close ($1)"
    [ $((decorations & 0x61)) -eq 0 ] || fail "confirmation decorations $decorations: minimise or maximise buttons ($1)"
    xprop -id "$box" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "confirmation can be maximised ($1)"
    local x y w h bar
    read -r x y w h < <(outer "$box")
    read -r _ _ bar _ < <(extents "$box")
    [ "$w" -ge $((6 * bar)) ] || fail "confirmation $w wide, title bar $bar high: no room for 提示 ($1)"
    centred() { read -r x y w h < <(outer "$box") && near "$x" $(((1024 - w) / 2)) && near "$y" $(((768 - h) / 2)); }
    within 5 centred || fail "confirmation at $(outer "$box"), not centred on the screen ($1)"
    sleep 0.2
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$artifacts/confirmation-$1.png"
}
dismiss_confirmation() {
    xdotool key Return
    box_gone() { ! xdotool search --onlyvisible --name '^提示$' >/dev/null; }
    within 10 box_gone || fail "the confirmation did not go away on Enter"
}

# --- At Qt's default font and scale 1 -------------------------------------

start_program
# On 1024 x 768 the whole window, frame included, is 380 x 250 at (322, 259).
within 10 outer_is "322 259 380 250" || fail "outer rectangle $(outer "$window"), expected 322 259 380 250"

# As started, with the focus taken to 按钮1 so that no caret blinks, and the
# pointer away from the window.
xdotool mousemove 0 0 key Tab Tab
sleep 0.3
shoot_window start
xdotool key shift+Tab shift+Tab

# The caret starts in 编辑框1: replace the amount and convert it with 按钮1.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 '1234.5'
click_at $((8 + 64)) $((93 + 16))

# 按钮2 copies 编辑框2 and confirms it in a box titled 提示, on its own: it
# stays when the main window is minimised, and while it is open a click on
# 按钮3 does not reach the main window (编辑框2 keeps its text, so a second
# copy is confirmed again).
click_copy_words
check_confirmation default
# openbox keeps its minimise button whatever a window asks for; minimised
# anyway, the box comes straight back rather than leave a window that takes
# no input.
xdotool windowminimize "$box"
sleep 0.3
within 5 viewable "$box" || fail "the confirmation stayed minimised"
click_at $((239 + 40)) $((93 + 16))
xdotool windowminimize "$window"
within 5 sh -c "! xwininfo -id $window | grep -q IsViewable" || fail "the main window did not minimise"
sleep 0.3
viewable "$box" || fail "the confirmation went with the minimised main window"
dismiss_confirmation
xdotool windowactivate --sync "$window"
within 5 viewable "$window" || fail "the main window did not come back"
sleep 0.3
click_copy_words
box=$(find_window '^提示$') || true
[ -n "$box" ] || fail "no second confirmation: 按钮3 emptied 编辑框2 behind the box"
dismiss_confirmation

copied=$(xclip -selection clipboard -o)
[ "$copied" = "壹仟贰佰叁拾肆元伍角整" ] || fail "clipboard holds '$copied'"
shoot_window page1

# The context menu of 编辑框2 ends with 按银行规范书写, after the toolkit's own
# entries, and it is off on a first run. Ticked from the keyboard, it is kept
# in the user's settings at once, and 按钮1 then writes the bank style.
settings="$XDG_CONFIG_HOME/morvane/morvane.conf"
right_click_words
within 5 open_menu >/dev/null || fail "no context menu on 编辑框2"
sleep 0.3
shoot_menu words-menu
[ ! -e "$settings" ] || fail "settings written before anything was chosen"
xdotool key Up Return
within 5 menu_closed || fail "the context menu stayed open after Enter on its entry"
within 5 grep -qx 'style=bank' "$settings" || fail "the bank style was not kept: $(cat "$settings" 2>&1)"
right_click_words
within 5 open_menu >/dev/null || fail "no context menu on 编辑框2 the second time"
sleep 0.3
shoot_menu words-menu-ticked
xdotool key Escape
within 5 menu_closed || fail "Esc did not close the context menu"
viewable "$window" || fail "Esc in the context menu closed the window"
# Ticking rewrote the words of the last click, untouched since, in the bank
# style, so that 复制 copies what the entry says.
click_copy_words
box=$(find_window '^提示$') || true
[ -n "$box" ] || fail "no confirmation after copying 编辑框2 once ticked"
dismiss_confirmation
[ "$(xclip -selection clipboard -o)" = "壹仟贰佰叁拾肆元伍角" ] ||
    fail "ticking the entry left 编辑框2 in the other style: $(xclip -selection clipboard -o)"
click_at 100 40 # into 编辑框1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 '16409.02'
click_at $((8 + 64)) $((93 + 16))
click_copy_words
box=$(find_window '^提示$') || true
[ -n "$box" ] || fail "no confirmation after copying the bank style"
dismiss_confirmation
copied=$(xclip -selection clipboard -o)
[ "$copied" = "壹万陆仟肆佰零玖元零贰分" ] || fail "bank style: clipboard holds '$copied'"

# The text a box holds, by selecting it all and copying it from the keyboard.
clipboard_is() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }
copy_focused_box() {
    xdotool key --clearmodifiers ctrl+a ctrl+c
    within 5 clipboard_is "$1" || fail "$2: the box holds '$(xclip -selection clipboard -o)', not '$1'"
}

# The page keys, from 复制 (focused since its click): Ctrl+Tab shows page 2
# with the focus in 编辑框3, so that typing lands there; Ctrl+PageUp goes back
# to 编辑框1.
xdotool key --clearmodifiers ctrl+Tab
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 'Dear Sir'
copy_focused_box 'Dear Sir' "typed after Ctrl+Tab"
xdotool key --clearmodifiers ctrl+Prior
copy_focused_box '16409.02' "after Ctrl+PageUp"

# Ctrl+Z with 转换成大写 focused after its click takes the conversion back;
# Ctrl+Y makes it again. Shift+Tab then leads into 编辑框3 to look.
xdotool key --clearmodifiers ctrl+Next
click_at $((7 + 40)) $((158 + 16))
xdotool key --clearmodifiers ctrl+z shift+Tab
copy_focused_box 'Dear Sir' "Ctrl+Z on 按钮4"
xdotool key Tab
xdotool key --clearmodifiers ctrl+y shift+Tab
copy_focused_box 'DEAR SIR' "Ctrl+Y on 按钮4"

# A second window follows a style picked in the first once it is used again.
first_window=$window
first_app=$app
start_second() {
    env "$@" "$program" >"$work/second.log" 2>&1 &
    app=$!
    pids+=("$app")
    second() {
        local id
        for id in $(xdotool search --onlyvisible --name '^Morvane$'); do
            [ "$id" != "$first_window" ] && { echo "$id"; return 0; }
        done
        return 1
    }
    within 10 second >/dev/null || fail "no second window"
    window=$(second)
    within 10 sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q =" || fail "second window unframed"
    xdotool windowactivate --sync "$window"
}
start_second
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 '1.05'
click_at $((8 + 64)) $((93 + 16))
window=$first_window
xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers ctrl+Prior
right_click_words
within 5 open_menu >/dev/null || fail "no context menu on 编辑框2 to untick"
xdotool key Up Return
within 5 menu_closed || fail "the context menu stayed open"
within 5 grep -qx 'style=plain' "$settings" || fail "the plain style was not kept: $(cat "$settings")"
second_window=$(xdotool search --onlyvisible --name '^Morvane$' | grep -vx "$first_window" | head -n 1)
window=$second_window
xdotool windowactivate --sync "$window"
click_copy_words
box=$(find_window '^提示$') || true
[ -n "$box" ] || fail "no confirmation in the second window"
dismiss_confirmation
[ "$(xclip -selection clipboard -o)" = "壹元伍分" ] ||
    fail "the second window kept the other style: $(xclip -selection clipboard -o)"
end_program
window=$first_window
app=$first_app
xdotool windowactivate --sync "$window"

# Page 2 through the tab control's own arrow keys: a click on the tab shown
# gives it the focus.
click_at 30 12
xdotool key Right
sleep 0.3
shoot_window page2
cmp -s "$artifacts/page1.png" "$artifacts/page2.png" && fail "page 2 looks like page 1"

# A double click on the title bar does not maximise the window.
xdotool mousemove --sync $((322 + 150)) $((259 + 8)) click --repeat 2 --delay 80 1
sleep 0.5
outer_is "322 259 380 250" || fail "after a double click on the title bar: $(outer "$window")"
# openbox draws its maximise button all the same; a click on it changes nothing.
xdotool mousemove --sync $((322 + 353)) $((259 + 10)) click 1
sleep 0.5
outer_is "322 259 380 250" || fail "after a click on the maximise button: $(outer "$window")"

click_at $((306 + 20)) $((159 + 16)) # 按钮8 empties 编辑框3; the focus is on a button
end_program

# --- No home folder ----------------------------------------------------------

# The choice holds for the running window and is said once on standard error;
# nothing is written in the root's /.config instead.
start_program -u HOME -u XDG_CONFIG_HOME
# In a window where no key has moved the focus yet, a click on the tab hands
# the focus to 清空 (按钮8), which shows its focus frame all the same: it
# looks otherwise once the focus has gone into 编辑框3.
shoot_clear() {
    local cx cy
    read -r cx cy _ _ < <(client "$window")
    import -window root -crop "40x32+$((cx + 8 + 306))+$((cy + 8 + 159))" +repage "$artifacts/$1.png"
}
click_at 190 12
sleep 0.3
shoot_clear clear-focused
click_at 100 60
sleep 0.3
shoot_clear clear-unfocused
compare -metric AE "$artifacts/clear-focused.png" "$artifacts/clear-unfocused.png" null: 2>/dev/null &&
    fail "清空 shows no focus frame after a click on its tab"
click_at 30 12

for _ in 1 2 3; do
    right_click_words
    within 5 open_menu >/dev/null || fail "no context menu without a home folder"
    xdotool key Up Return
    within 5 menu_closed || fail "the context menu stayed open without a home folder"
done
click_at 100 40
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 '1.05'
click_at $((8 + 64)) $((93 + 16))
click_copy_words
box=$(find_window '^提示$') || true
[ -n "$box" ] || fail "no confirmation without a home folder"
dismiss_confirmation
[ "$(xclip -selection clipboard -o)" = "壹元零伍分" ] ||
    fail "the bank style did not hold without a home folder: $(xclip -selection clipboard -o)"
end_program
[ "$(grep -c "can't be kept" "$work/morvane.log")" = 1 ] ||
    fail "not said once on standard error: $(cat "$work/morvane.log")"
[ ! -e /.config/morvane ] || fail "settings written to /.config/morvane"

# --- The desktop's font at 9 and at 16 pt ----------------------------------

# KDE's font setting, which Qt's KDE platform theme reads; the theme brings
# its own colours too, so the window at 16 pt is held against the same theme
# at 9 pt, the size the layout was drawn for.
kde_run() {
    mkdir -p "$work/kde$1"
    printf '[General]\nfont=DejaVu Sans,%d,-1,5,50,0,0,0,0,0\n' "$1" >"$work/kde$1/kdeglobals"
    start_program XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$work/kde$1"
    within 10 outer_is "322 259 380 250" || fail "outer rectangle at $1 pt: $(outer "$window")"
    xdotool mousemove 0 0 key Tab Tab
    sleep 0.3
    shoot_window "start-$1pt"
    click_copy_words
    check_confirmation "$1pt"
    read -r _ _ _ box_height < <(client "$box")
    dismiss_confirmation
    end_program
}
kde_run 9
small_box=$box_height
kde_run 16
compare -metric AE "$artifacts/start-9pt.png" "$artifacts/start-16pt.png" null: 2>/dev/null ||
    fail "the window is drawn differently with the desktop's font at 16 pt than at 9 pt"
# The confirmation follows the desktop's font, so it is taller at 16 pt:
# which shows that the setting reached the program at all.
[ "$box_height" -gt "$small_box" ] ||
    fail "the 16 pt setting did not reach the program (confirmation $box_height high, at 9 pt $small_box)"

# --- Scaled displays -------------------------------------------------------

# The outer frame stays 380 x 250 device-independent pixels, centred: in the
# screen's pixels 380 x 250 times the scale, within the one screen pixel by
# which a scaled size may have to round (250 x 2 less openbox's title bar and
# border is odd, and the toolkit sizes the client in whole pixels of its own).
within_one() { near "$1" "$2"; }
check_scaled() {
    local x y w h ew eh
    ew=$(awk -v s="$scale" 'BEGIN {printf "%d", 380 * s}')
    eh=$(awk -v s="$scale" 'BEGIN {printf "%d", 250 * s}')
    framed() { read -r x y w h < <(outer "$window") && within_one "$w" "$ew" && within_one "$h" "$eh"; }
    within 10 framed || fail "outer rectangle $(outer "$window") at scale $scale, expected $ew x $eh"
    within_one "$x" $(((1024 - ew) / 2)) && within_one "$y" $(((768 - eh) / 2)) ||
        fail "outer rectangle $(outer "$window") at scale $scale is not centred"
}

# 144 DPI, as a desktop's display settings give it: Xft.dpi, read by Qt.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t144\n')"
scale=1.5
start_program
check_scaled
shoot_window page1-scale1.5
click_at 190 12
sleep 0.3
shoot_window page2-scale1.5
end_program
xprop -root -remove RESOURCE_MANAGER

scale=2
start_program QT_SCALE_FACTOR=2
check_scaled
shoot_window page1-scale2
click_copy_words
check_confirmation scale2
dismiss_confirmation
click_at 190 12
sleep 0.3
shoot_window page2-scale2
end_program

echo "desktop check passed; screenshots in $artifacts"
