#!/usr/bin/env bash
# The README's CSV recipe, run exactly as written on the file the README shows
# (saved with CR LF line ends, as spreadsheets save it), must write exactly the
# file the README shows, and end with status 1 for the rows that got a message.
#
#   csv_recipe_test.sh README.md DIRECTORY-OF-morvane-convert
set -euo pipefail
readme=$1
PATH="$(cd "$2" && pwd):$PATH"; export PATH
command -v python3 >/dev/null || { echo "python3 is not installed"; exit 77; }

# The fenced block that follows the line <!-- csv-recipe NAME --> in the README.
block() {
    awk -v marker="<!-- csv-recipe $1 -->" '
        $0 == marker { found = 1; next }
        found && /^```/ { if (inside) exit; inside = 1; next }
        inside { print }' "$readme"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
block input | sed 's/$/\r/' >"$work/invoices.csv"
block commands >"$work/recipe.sh"
block output | sed 's/$/\r/' >"$work/expected.csv"
for part in invoices.csv recipe.sh expected.csv; do
    [ -s "$work/$part" ] || { echo "the README has no csv-recipe block for $part"; exit 1; }
done

status=0
(cd "$work" && bash recipe.sh) || status=$?
if ! cmp -s "$work/expected.csv" "$work/invoices-with-words.csv"; then
    echo "the recipe's file differs from the README's (<), CR shown as \\r:"
    diff <(sed 's/\r/\\r/g' "$work/expected.csv") \
        <(sed 's/\r/\\r/g' "$work/invoices-with-words.csv") || true
    exit 1
fi
[ "$status" -eq 1 ] || { echo "the recipe ended with status $status, not 1"; exit 1; }
echo "README CSV recipe: the file and the status it shows"
