#!/usr/bin/env bash
# What the README shows of the bank style and of reading back, held to the
# morvane-convert just built: each row of the tables of both styles gives what
# the README says in each style, and the README's tables of the messages of
# amount and of figures mode hold every message that --help lists, word for
# word.
#
#   bank_style_test.sh README.md DIRECTORY-OF-morvane-convert
set -euo pipefail
readme=$1
convert="$2/morvane-convert"
failed=0

# The rows of every table that follows the header line given.
table() {
    awk -v header="$1" '
        $0 == header { found = 1; next }
        found && /^\|---/ { next }
        found && /^\|/ { print; next }
        { found = 0 }' "$readme"
}

# The messages that --help lists in the section given, one a line.
help_messages() {
    "$convert" --help | awk -v section="$1" '
        $0 == section { inside = 1; next }
        inside && /^$/ { exit }
        inside && /^  [^ ]/ { sub(/^  /, ""); print }'
}

# The first column of the README's table under the header given, against the
# messages that --help lists in the section given.
same_messages() {
    local messages listed
    messages=$(table "$1" | awk -F'|' '{gsub(/^ +| +$/, "", $2); print $2}')
    [ -n "$messages" ] || { echo "the README has no table under $1"; exit 1; }
    listed=$(help_messages "$2")
    [ -n "$listed" ] || { echo "morvane-convert --help lists nothing under $2"; exit 1; }
    if [ "$messages" != "$listed" ]; then
        echo "the README's messages under $1 (<) differ from --help's $2 (>):"
        diff <(echo "$messages") <(echo "$listed") || true
        failed=1
    fi
}

rows=0
while IFS='|' read -r _ typed plain bank _; do
    typed=$(echo "$typed" | tr -d ' `')
    plain=$(echo "$plain" | tr -d ' ')
    bank=$(echo "$bank" | tr -d ' ')
    rows=$((rows + 1))
    # A message is an answer too, with status 1.
    got=$("$convert" amount "$typed") || true
    [ "$got" = "$plain" ] || { echo "README: $typed gives $plain; morvane-convert: $got"; failed=1; }
    got=$("$convert" --style=bank amount "$typed") || true
    [ "$got" = "$bank" ] || { echo "README: $typed gives $bank as banks require; morvane-convert: $got"; failed=1; }
done < <(table '| You type | 转换成中文大写 gives | with 按银行规范书写 |')
[ "$rows" -gt 0 ] || { echo "the README has no table of both styles"; exit 1; }

same_messages '| 转换成中文大写 answers | When |' 'Messages of amount mode:'
same_messages '| Message | When |' 'Messages of figures mode:'
[ "$failed" -eq 0 ] && echo "README: both styles and the messages of amount and figures mode as built"
exit "$failed"
