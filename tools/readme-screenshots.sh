#!/usr/bin/env bash
# Makes the README's screenshots of both pages, and of the words box's context
# menu, with the real program on a private X server under openbox.
#
#   tools/readme-screenshots.sh [PROGRAM]     (default: build/app/morvane)
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/app/morvane}
out=docs/screenshots
source tools/xsession.sh

work=$(mktemp -d)
trap 'stop_desktop; rm -rf "$work"' EXIT
start_desktop "$work"
# Settings of its own, as on a first run; the user's are left alone.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$out"

"$program" >"$work/morvane.log" 2>&1 &
pids+=($!)
window=$(find_window '^Morvane$')
[ -n "$window" ] || { echo "no window titled Morvane" >&2; exit 1; }
sleep 0.5
read -r cx cy < <(xwininfo -id "$window" | awk -F: '
    /Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2} END {print x+0, y+0}')

# A point of a control, from its place in the tab control at (8, 8).
click_at() { xdotool mousemove --sync $((cx + 8 + $1)) $((cy + 8 + $2)) click 1; }
# The whole window, frame included: 380 x 250 centred on the 1024 x 768 screen.
shoot() {
    sleep 0.4
    import -window root -crop 380x250+322+259 +repage -strip "$work/shot.png"
    convert "$work/shot.png" -colors 96 -strip "PNG8:$out/$1.png"
}

click_at $((8 + 64)) $((93 + 16)) # 按钮1 converts the amount the box starts with
shoot amount

# The words box's context menu with 按银行规范书写 ticked, over an amount
# written as banks require: the window and the menu on a transparent ground.
right_click_words() { xdotool mousemove --sync $((cx + 8 + 60)) $((cy + 8 + 150)) click 3; }
click_at 100 40 # into 编辑框1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 15 '16409.02'
right_click_words
sleep 0.4
xdotool key Up Return # the last entry
sleep 0.3
click_at $((8 + 64)) $((93 + 16))
right_click_words
sleep 0.6
# The menu: the program's one popup window that is mapped.
menu=$(for id in $(xwininfo -root -children | awk '$2 == "\"morvane\":" {print $1}'); do
    if xwininfo -id "$id" | grep -q IsViewable; then
        xwininfo -id "$id" | awk -F: '
            /Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2}
            /Width/ {w=$2} /Height/ {h=$2} END {printf "%d %d %d %d\n", x, y, w, h}'
    fi
done)
read -r mx my mw mh <<<"$menu"
import -window root -strip "$work/root.png"
width=$((mx + mw > 322 + 380 ? mx + mw - 322 : 380))
height=$((my + mh > 259 + 250 ? my + mh - 259 : 250))
convert -size "${width}x${height}" xc:none \
    \( "$work/root.png" -crop 380x250+322+259 +repage \) -geometry +0+0 -composite \
    \( "$work/root.png" -crop "${mw}x${mh}+${mx}+${my}" +repage \) \
    -geometry "+$((mx - 322))+$((my - 259))" -composite \
    -colors 96 -strip "PNG8:$out/bank-style-menu.png"
xdotool key Escape # the menu

click_at 190 12 # the second tab
click_at 100 60 # into 编辑框3
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 15 'the QUICK brown fox JUMPS over the lazy dog'
click_at $((173 + 40)) $((158 + 16)) # 按钮6: a capital at every word
shoot lettercase

xdotool key Escape
echo "wrote $out/amount.png, $out/bank-style-menu.png and $out/lettercase.png"
