#!/usr/bin/env bash
# Runs a Windows program in Wine for ctest, in the prefix that ./build.sh
# windows makes unless WINEPREFIX names another, and gives its exit status.
# Wine can hang, for example on a dialog nobody sees, so every run has a time
# limit (MORVANE_WINE_TIMEOUT seconds, 300 unless set).
set -u
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX="${WINEPREFIX:-$here/../build-windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -d "$WINEPREFIX" ]; then
    echo "wine-run.sh: no Wine prefix at $WINEPREFIX; ./build.sh windows makes it" >&2
    exit 125
fi
exec timeout --kill-after=10 "${MORVANE_WINE_TIMEOUT:-300}" wine "$@"
