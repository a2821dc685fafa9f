#!/usr/bin/env bash
# The Windows edition as a user gets it, in Wine on an X server of its own
# under openbox, with Wine drawing the window frames itself as Windows does and
# a Chinese locale: a silent install into a fresh prefix, the installed
# window's place and size, both pages' conversions, the copies with their
# confirmation and the clipboard read back from X, the clears, Tab and the
# focus after a page switch, the words box's context menu with the words
# rewritten in the style picked there or in a second window, the focus frame
# before any key, the page keys, Ctrl+Z and its redo on a button, a choice
# that can't be kept said once, Esc; the window at 144 DPI; WINDOW_TEST, the
# window's start and end when a part of it can't be made; then a silent
# uninstall that leaves nothing behind.
#
#   desktop_test.sh INSTALLER ARTIFACTS WINDOW_TEST
#
# Screenshots at 96 and 144 DPI are left in ARTIFACTS. Exits 77 (skipped) when
# a tool is missing, except on CI, where everything must be there.
set -euo pipefail

installer=$(realpath "$1")
artifacts=$2
window_test=$(realpath "$3")
version=$(basename "$installer" | sed -n 's/^morvane-\(.*\)-setup\.exe$/\1/p')

skip() {
    echo "skipped: $*"
    [ "${CI:-}" = true ] && exit 1
    exit 77
}
for tool in Xvfb openbox xdotool xclip xprop xwininfo import wine wineserver wineboot; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
# Chinese captions need the locale itself, not only its name.
locale -a 2>/dev/null | grep -qix 'zh_CN.utf8' ||
    skip "the zh_CN.UTF-8 locale is not generated (localedef -i zh_CN -f UTF-8 zh_CN.UTF-8)"

source "$(dirname "$0")/../../tools/xsession.sh"

mkdir -p "$artifacts"
rm -f "$artifacts"/*.png
work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
cleanup() {
    timeout 30 wineserver -k 2>/dev/null || true
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

start_desktop "$work" 1024x768 || fail "no desktop"
timeout 180 wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot"
timeout 60 wineserver -w
reg() { timeout 60 wine reg "$@" >>"$work/reg.log" 2>&1; }
# Frames drawn by Wine, as on Windows, rather than by openbox; their caption
# buttons take their glyphs from Marlett.
reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f
reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
for marlett in /usr/share/wine/fonts/marlett.ttf /usr/lib/x86_64-linux-gnu/wine/fonts/marlett.ttf; do
    if [ -f "$marlett" ]; then
        cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/"
        break
    fi
done
set_dpi() { reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f; }
set_dpi 96
timeout 60 wineserver -w

# --- The silent install.
timeout 120 wine "$installer" /S >"$work/install.log" 2>&1 || fail "the installer failed"
timeout 60 wineserver -w
home="$WINEPREFIX/drive_c/Program Files/Morvane"
for file in morvane.exe morvane-convert.exe README.md LICENSE.txt uninstall.exe; do
    [ -f "$home/$file" ] || fail "the installer put no $file into Program Files\\Morvane"
done
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/人民币大写与英文大小写转换.lnk"
[ -f "$shortcut" ] || fail "no Start-menu entry named 人民币大写与英文大小写转换"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvane'
# reg writes in the console's code page, GBK in this locale.
entry=$(timeout 60 wine reg query "$key" 2>/dev/null | iconv -f GBK -t UTF-8 | tr -d '\r') ||
    fail "no Apps & features entry"
for value in "DisplayVersion.*$version" "Publisher.*The Morvane developers" \
    'DisplayIcon.*morvane\.exe' 'EstimatedSize.*0x[1-9a-f]' 'UninstallString.*uninstall\.exe' \
    'DisplayName.*人民币大写与英文大小写转换'; do
    grep -q "$value" <<<"$entry" || fail "the Apps & features entry lacks $value: $entry"
done
answer=$(timeout 60 wine 'C:\Program Files\Morvane\morvane-convert.exe' amount 1.05 2>/dev/null)
[ "$answer" = "壹元伍分" ] || fail "the installed morvane-convert.exe answered '$answer'"

# --- The installed window.
start_window() {
    timeout 120 wine 'C:\Program Files\Morvane\morvane.exe' >"$work/morvane.log" 2>&1 &
    app=$!
    window=$(find_window '^Morvane$') || true
    [ -n "$window" ] || fail "no window titled Morvane"
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    sleep 0.5
}
geometry() { xwininfo -id "$1" | awk -F: '
    /Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2}
    /Width/ {w=$2} /Height/ {h=$2}
    END {printf "%d %d %d %d\n", x, y, w, h}'; }
keys() {
    xdotool key --delay 120 "$@"
    sleep 0.4
}
# Text goes in through the clipboard: typed keys lose every Chinese character.
paste_text() {
    printf '%s' "$1" | xclip -selection clipboard -i
    sleep 0.3
    keys ctrl+a ctrl+v
}
clipboard() { xclip -selection clipboard -o 2>/dev/null | tr -d '\r' || true; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
# The focused box holds `want`: all of it selected and copied from the keyboard.
box_holds() {
    local want=$1 what=$2
    printf 'not copied' | xclip -selection clipboard -i
    within 5 clipboard_is 'not copied' || fail "$what: the clipboard can't be set"
    keys ctrl+a ctrl+c
    within 5 clipboard_is "$want" || fail "$what: the box holds '$(clipboard)', not '$want'"
}
confirmation() { xdotool search --onlyvisible --name '^提示$' 2>/dev/null | head -n 1; }
box_shown() { [ -n "$(confirmation)" ]; }
box_gone() { [ -z "$(confirmation)" ]; }
# Presses Space on the focused copy button: the 提示 box must show (it is
# closed with Enter, on its OK button) and the clipboard then hold `want`.
copy_confirmed() {
    local want=$1 what=$2
    keys space
    within 5 box_shown || fail "$what: no 提示 box"
    if [ -n "${3:-}" ]; then import -window root "$artifacts/$3"; fi
    keys Return
    within 5 box_gone || fail "$what: the 提示 box did not close"
    local got
    got=$(clipboard)
    [ "$got" = "$want" ] || fail "$what: the clipboard holds '$got', not '$want'"
    # The focus comes back to the main window when it is active again.
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    sleep 0.4
}
copy_silent() {
    keys space
    sleep 1
    box_gone || fail "$1: a 提示 box showed"
}
# Where a point of the layout (in the tab control's or the window's client
# area, at 96 DPI) is on the screen: Wine's frame is 3 pixels, its caption 19.
wx=0 wy=0
click_tab_control() { xdotool mousemove $((wx + 3 + 8 + $1)) $((wy + 22 + 8 + $2)) click "${3:-1}"; sleep 0.5; }

start_window
read -r wx wy ww wh < <(geometry "$window")
[ "$wx $wy $ww $wh" = "322 259 380 250" ] ||
    fail "the window is at $wx,$wy and ${ww}x$wh, not at 322,259 and 380x250"
import -window "$window" "$artifacts/96dpi-page1.png"

# Page 1. The focus starts in 编辑框1: what is pasted replaces its text.
paste_text "1.05"
keys Tab Tab            # 编辑框2, 按钮1
keys space              # converts into 编辑框2
keys Tab                # 按钮2
copy_confirmed "壹元伍分" "按钮2 after 按钮1 on 1.05" 96dpi-confirmation.png
keys Tab space          # 按钮3 clears 编辑框2
keys shift+Tab          # 按钮2 on the empty box: copied, not confirmed
copy_silent "按钮2 on the empty 编辑框2"
[ -z "$(clipboard)" ] || fail "按钮2 on the empty 编辑框2 left '$(clipboard)' on the clipboard"
# Tab goes round: from 按钮2 past 按钮3 to 编辑框1. Enter there breaks the
# line, which the conversion then turns down.
keys Tab Tab
paste_text "2"
keys Return
keys Tab Tab space Tab
copy_confirmed "输入有误,请输入小数点和纯数字!" "an amount with a line break"
keys shift+Tab shift+Tab shift+Tab  # 按钮1, 编辑框2, 编辑框1
paste_text "2"
keys Tab Tab            # 按钮1; Enter on it does nothing, Space converts
keys Return
keys Tab
copy_confirmed "输入有误,请输入小数点和纯数字!" "Enter on 按钮1"
keys shift+Tab space Tab
copy_confirmed "贰元整" "按钮1 on 2"

# The words box's context menu ends with the bank style, kept for the next run.
click_tab_control 58 150 3
import -window root "$artifacts/96dpi-context-menu.png"
keys Up Return
ini="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Morvane/morvane.ini"
within 5 grep -q '^style=bank' "$ini" 2>/dev/null || fail "the bank style was not kept in $ini"
xdotool windowactivate --sync "$window" 2>/dev/null || true
keys shift+Tab          # from 编辑框2 to 编辑框1
paste_text "1.05"
keys Tab Tab space Tab  # 按钮1, 按钮2
copy_confirmed "壹元零伍分" "按钮1 on 1.05 in the bank style"
click_tab_control 58 150 3
keys Up Return
xdotool windowactivate --sync "$window" 2>/dev/null || true
within 5 grep -q '^style=plain' "$ini" || fail "the plain style was not kept in $ini"
# The words of that 按钮1, untouched since, follow the style, so that 复制
# never copies them in the other one. The menu left the focus in 编辑框2.
box_holds "壹元伍分" "unticking the bank style after 按钮1"

# A second window lies over the first. Before any key is pressed in it, a
# click on the second tab puts the focus on 清空 (按钮8), which shows its
# focus frame: it looks otherwise once Tab has taken the focus on.
first=$window
other_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Morvane$' 2>/dev/null); do
        [ "$id" != "$first" ] && { echo "$id"; return 0; }
    done
    return 1
}
timeout 120 wine 'C:\Program Files\Morvane\morvane.exe' >"$work/second.log" 2>&1 &
second_app=$!
within 20 other_window >/dev/null || fail "no second window"
second=$(other_window)
xdotool windowactivate --sync "$second" 2>/dev/null || true
sleep 0.5
shoot_clear() {
    import -window root -crop "40x32+$((wx + 3 + 8 + 306))+$((wy + 22 + 8 + 159))" +repage \
        "$artifacts/$1.png"
}
xdotool mousemove $((wx + 3 + 8 + 170)) $((wy + 22 + 8 + 10)) click 1
sleep 0.5
shoot_clear clear-focused
keys Tab
shoot_clear clear-unfocused
compare -metric AE "$artifacts/clear-focused.png" "$artifacts/clear-unfocused.png" null: 2>/dev/null &&
    fail "清空 shows no focus frame after a click on its tab"
# Ticked in the second window, the bank style is followed by the first once
# that is activated again: its words, untouched, are rewritten.
click_tab_control 60 10
click_tab_control 58 150 3
keys Up Return
within 5 grep -q '^style=bank' "$ini" || fail "the second window did not keep the bank style"
keys Escape
wait "$second_app" || fail "Esc ended the second window with status $?"
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 0.4
box_holds "壹元零伍分" "the first window after the second kept the bank style"

# Page 2 by a click on its tab: the focus is on 按钮8, so Shift+Tab reaches
# 按钮7, which copies 编辑框3's introduction.
click_tab_control 170 10
keys shift+Tab space
within 5 box_shown || fail "page 2: Shift+Tab after the switch did not reach 按钮7"
keys Return
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 0.4
intro=$(clipboard)
[[ "$intro" == "工具简介:"$'\n'"可以实现单词、段落"*"首字母大写转换。" ]] ||
    fail "按钮7 copied '$intro', not 编辑框3's introduction"
keys Tab Tab            # 按钮8, round to 编辑框3
paste_text "hello wORLD foo"
keys Tab space          # 按钮4: upper case
keys Tab Tab Tab        # 按钮7
copy_confirmed "HELLO WORLD FOO" "按钮4"
keys shift+Tab shift+Tab space Tab space Tab  # 按钮5, then 按钮6
import -window "$window" "$artifacts/96dpi-page2.png"
copy_confirmed "Hello World Foo" "按钮5 then 按钮6"
keys Tab space shift+Tab  # 按钮8 clears 编辑框3
copy_silent "按钮7 on the empty 编辑框3"

# Back on page 1 the focus is on 按钮3, and the boxes kept their texts.
click_tab_control 60 10
keys shift+Tab
copy_confirmed "壹元零伍分" "page 1 again"

# The page keys, from 按钮2, in a circle: the focus goes into the first box of
# the page shown, so that what is typed lands there.
keys ctrl+Tab
xdotool type --delay 50 'Dear Sir'
box_holds 'Dear Sir' "typed after Ctrl+Tab"
keys ctrl+Prior
box_holds '1.05' "after Ctrl+PageUp"
keys ctrl+shift+Tab
box_holds 'Dear Sir' "after Ctrl+Shift+Tab"
keys ctrl+Next
box_holds '1.05' "after Ctrl+PageDown"
# With 转换成大写 focused after it converted, Ctrl+Z takes the conversion
# back and Ctrl+Y or Ctrl+Shift+Z makes it again; Shift+Tab leads into
# 编辑框3 to look.
keys ctrl+Next Tab space
keys ctrl+z shift+Tab
box_holds 'Dear Sir' "Ctrl+Z on 按钮4"
keys Tab ctrl+y shift+Tab
box_holds 'DEAR SIR' "Ctrl+Y on 按钮4"
keys Tab ctrl+z ctrl+shift+z shift+Tab
box_holds 'DEAR SIR' "Ctrl+Z, Ctrl+Shift+Z on 按钮4"
# The box's own Ctrl+Z takes the command's change back too.
keys ctrl+z
box_holds 'Dear Sir' "Ctrl+Z in 编辑框3 after 按钮4"

# A choice that can't be kept, with a folder in place of the file, holds for
# the running window and is said once on standard error, however often it is
# made.
rm -f "$ini"
mkdir "$ini"
keys ctrl+Next          # page 1
for _ in 1 2; do
    click_tab_control 58 150 3
    keys Up Return
done

# Esc in a box ends the program with status 0.
keys Escape
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "Esc ended the program with status $status"
told=$(grep -c "按银行规范书写 can't be kept for the next run (.*morvane.ini is a folder)" "$work/morvane.log" || true)
[ "$told" = 1 ] || fail "a choice that can't be kept was said $told times: $(cat "$work/morvane.log")"
rmdir "$ini"

# --- At 144 DPI: everything half as large again, drawn afresh.
set_dpi 144
timeout 60 wineserver -w
start_window
geometry=$(geometry "$window")
[ "$geometry" = "227 196 570 375" ] ||
    fail "at 144 DPI the window is '$geometry', not at 227,196 and 570x375"
import -window "$window" "$artifacts/144dpi-page1.png"
keys Escape
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "at 144 DPI Esc ended the program with status $status"
set_dpi 96

# --- A window that can't be made whole: the report, -1 and nothing left, for
# each window refused in turn, in a program of its own.
timeout 120 wine "$window_test" >"$work/window_test.log" 2>&1 ||
    fail "a window that could not be made whole was not reported and ended as it must be"

# --- The silent uninstall: nothing of Morvane is left.
timeout 120 wine "$home/uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed"
# It hands over to a copy of itself and returns before that one has finished.
timeout 120 wineserver -w
left=$(find "$WINEPREFIX/drive_c" -iname '*morvane*' -o -name '人民币大写与英文大小写转换*' | head)
[ -z "$left" ] || fail "the uninstaller left $left"
if timeout 60 wine reg query "$key" >/dev/null 2>&1; then fail "the Apps & features entry is left"; fi

echo "desktop test: installed, used at 96 and 144 DPI and removed; screenshots in $artifacts"
