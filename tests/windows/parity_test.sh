#!/usr/bin/env bash
# The Windows morvane-convert.exe, run in Wine, against the Linux build on the
# same inputs: the same bytes on standard output and standard error and the
# same exit status, in every mode and style, with -0, with a final sigma held
# back in a temporary file past the read window, with invalid UTF-8, with
# arguments in Chinese and Greek, and with a reader that goes away early.
#
#   parity_test.sh LINUX_CONVERT WINDOWS_CONVERT_EXE WINE_RUNNER
#
# Exits 77 (skipped) when there is no Linux build to compare with.
set -uo pipefail

linux=$1 windows=$2 wine=$3
if [ ! -x "$linux" ]; then
    echo "no Linux build of morvane-convert at $linux to compare with; ./build.sh build makes it"
    exit 77
fi

# A Wine that hangs fails the case rather than the whole run.
export MORVANE_WINE_TIMEOUT=${MORVANE_WINE_TIMEOUT:-60}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inputs, each a file.
input() { cat >"$work/$1.in"; }
printf '' | input empty
printf '1\r\n0.5\n6543219870.12\n1,234.5\nx\n\n99999999999.99\n100000000000\n-5\n0.005\n1.05\n880.00' |
    input amounts
printf '壹元伍分\r\n拾伍元整\n壹元零伍分\n人民币壹元整\n壹元\n拾元整\n壹佰零零壹元\n\n陆拾伍亿肆仟叁佰贰拾壹万玖仟捌佰柒拾元壹角贰分\nabc' |
    input words
printf 'the QUICK brown ﬁx, straße ΟΔΟΣ Σ aΣ. b İstanbul 中文 ǅemal\nσας ΑΣ\t1Σ Σ\n' | input text
printf '12\0abc\0壹元伍分\0\0ΟΔΟΣ x\0' | input records
# A final sigma whose lower case is decided 3 MiB later, past the 512 KiB
# that stay in memory: by a letter, and by the end of the input.
{ printf 'aΣ'; head -c $((3 << 20)) /dev/zero | tr '\0' "'"; printf 'b'; } | input sigma_letter
{ printf 'aΣ'; head -c $((3 << 20)) /dev/zero | tr '\0' "'"; } | input sigma_end
# Bytes that a text-mode stream would change: CR LF, and ^Z, which ends
# text-mode input on Windows.
printf 'a\r\nb\x1ac\r\n\x1a\nd' | input control
printf '1\x1a\r\n2\r\n\x1a' | input control_amounts
printf 'ab\xFFcd' | input invalid
{ head -c $((600 << 10)) /dev/zero | tr '\0' 'a'; printf 'Σ\xC3('; } | input invalid_late
printf 'ab\0c\xE4\xB8\0d\0' | input invalid_records
for ((i = 0; i < 200000; i++)); do echo 1,234.5; done | input many_amounts

failures=0 cases=0

# run NAME INPUT ARGS...: both programs on the same input and arguments.
run() {
    local name=$1 in=$work/$2.in
    shift 2
    cases=$((cases + 1))
    "$linux" "$@" <"$in" >"$work/linux.out" 2>"$work/linux.err"
    local linux_status=$?
    "$wine" "$windows" "$@" <"$in" >"$work/windows.out" 2>"$work/windows.err"
    local windows_status=$?
    # Wine now and then loses a program's output or its start; a case that
    # differs is run once more in Wine, and the note stays in the log.
    if ! same "$linux_status" "$windows_status"; then
        echo "$name: differed in Wine (exit status $windows_status, $(wc -c <"$work/windows.out")" \
            "bytes out, stderr: $(head -c 200 "$work/windows.err")); running it again"
        "$wine" "$windows" "$@" <"$in" >"$work/windows.out" 2>"$work/windows.err"
        windows_status=$?
    fi
    compare "$name" "$linux_status" "$windows_status"
}

# Whether the two runs gave the same status, output and messages.
same() {
    [ "$1" = "$2" ] && cmp -s "$work/linux.out" "$work/windows.out" &&
        cmp -s "$work/linux.err" "$work/windows.err"
}

# A reader that takes 16 bytes and goes away, like `| head -c 16`.
run_closed() {
    local name=$1 in=$work/$2.in
    shift 2
    cases=$((cases + 1))
    "$linux" "$@" <"$in" 2>"$work/linux.err" | head -c 16 >"$work/linux.out"
    local linux_status=${PIPESTATUS[0]}
    "$wine" "$windows" "$@" <"$in" 2>"$work/windows.err" | head -c 16 >"$work/windows.out"
    local windows_status=${PIPESTATUS[0]}
    compare "$name" "$linux_status" "$windows_status"
}

compare() {
    local name=$1 linux_status=$2 windows_status=$3 same=true
    if [ "$linux_status" != "$windows_status" ]; then
        echo "$name: exit status $linux_status on Linux, $windows_status on Windows"
        same=false
    fi
    local stream
    for stream in out err; do
        if ! cmp -s "$work/linux.$stream" "$work/windows.$stream"; then
            echo "$name: standard $stream differs ($(wc -c <"$work/linux.$stream") bytes on" \
                "Linux, $(wc -c <"$work/windows.$stream") on Windows); first differences:"
            cmp -l "$work/linux.$stream" "$work/windows.$stream" 2>&1 | head -n 5
            same=false
        fi
    done
    if [ "$same" = false ]; then failures=$((failures + 1)); fi
}

for style in plain bank; do
    run "amount_$style" amounts --style=$style amount
    run "figures_$style" words --style "$style" figures
    run "amount_records_$style" records -0 --style=$style amount
    run "figures_records_$style" records -0 --style=$style figures
    run "amount_control_$style" control_amounts --style=$style amount
    run "amount_texts_$style" empty --style=$style amount 1.05 880.00 -5 "1
2"
    run "figures_texts_$style" empty --style=$style figures 壹元伍分 拾伍元整 壹元
done
for mode in upper lower capitalize; do
    run "${mode}_input" text "$mode"
    run "${mode}_empty" empty "$mode"
    run "${mode}_control" control "$mode"
    run "${mode}_records" records -0 "$mode"
    run "${mode}_texts" empty "$mode" "hello world" ΟΔΟΣ "ﬁx straße" ""
    run "${mode}_invalid" invalid "$mode"
    run "${mode}_invalid_late" invalid_late "$mode"
    run "${mode}_invalid_records" invalid_records -0 "$mode"
done
run lower_sigma_held_back_then_letter sigma_letter lower
run lower_sigma_held_back_to_the_end sigma_end lower
run capitalize_sigma_held_back sigma_end capitalize
run upper_sigma_held_back sigma_letter upper
run_closed amount_reader_goes_away many_amounts amount
run_closed upper_reader_goes_away sigma_end upper
run version empty --version
run no_mode empty
run unknown_option empty --nul amount
run unknown_style empty --style=cheque amount 1
run style_with_case_mode empty --style=bank upper x
run unknown_mode empty shout x

if [ "$failures" -gt 0 ]; then
    echo "parity: $failures of $cases cases differ between Linux and Windows"
    exit 1
fi
echo "parity: all $cases cases give the same bytes and exit status on Linux and Windows"
