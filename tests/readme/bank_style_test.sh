#!/usr/bin/env bash
# What the README shows of the bank style and of reading back, held to the
# morvane-convert just built: each row of the table of both styles gives what
# the README says in each style, and the README's table of the messages of
# figures mode holds every message that --help lists, word for word.
#
#   bank_style_test.sh README.md DIRECTORY-OF-morvane-convert
set -euo pipefail
readme=$1
convert="$2/morvane-convert"
failed=0

# The rows of the table that follows the header line given.
table() {
    awk -v header="$1" '
        $0 == header { found = 1; next }
        found && /^\|---/ { next }
        found && /^\|/ { print; next }
        found { exit }' "$readme"
}

rows=0
while IFS='|' read -r _ typed plain bank _; do
    typed=$(echo "$typed" | tr -d ' `')
    plain=$(echo "$plain" | tr -d ' ')
    bank=$(echo "$bank" | tr -d ' ')
    rows=$((rows + 1))
    got=$("$convert" amount "$typed")
    [ "$got" = "$plain" ] || { echo "README: $typed gives $plain; morvane-convert: $got"; failed=1; }
    got=$("$convert" --style=bank amount "$typed")
    [ "$got" = "$bank" ] || { echo "README: $typed gives $bank as banks require; morvane-convert: $got"; failed=1; }
done < <(table '| You type | 转换成中文大写 gives | with 按银行规范书写 |')
[ "$rows" -gt 0 ] || { echo "the README has no table of both styles"; exit 1; }

messages=$(table '| Message | When |' | awk -F'|' '{gsub(/^ +| +$/, "", $2); print $2}')
[ -n "$messages" ] || { echo "the README has no table of the messages of figures mode"; exit 1; }
listed=$("$convert" --help | awk '
    /^Messages of figures mode:$/ { inside = 1; next }
    inside && /^$/ { exit }
    inside && /^  [^ ]/ { sub(/^  /, ""); print }')
[ -n "$listed" ] || { echo "morvane-convert --help lists no messages of figures mode"; exit 1; }
if [ "$messages" != "$listed" ]; then
    echo "the README's messages of figures mode (<) differ from --help's (>):"
    diff <(echo "$messages") <(echo "$listed") || true
    failed=1
fi
[ "$failed" -eq 0 ] && echo "README: both styles and the messages of figures mode as built"
exit "$failed"
