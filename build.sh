#!/usr/bin/env bash
# Sets up a Debian/Ubuntu machine, builds Morvane and runs it or its tests.
#
#   ./build.sh run     set up, build and start the program
#   ./build.sh test    set up, build and run every test (what CI runs)
#   ./build.sh setup   install the Debian packages only
#   ./build.sh build   set up and build only
#   ./build.sh windows build the Windows edition (both programs, installer, zip) and
#                      test it in Wine, the installed window on a desktop included
#   ./build.sh package build the Debian package, install, check and remove it
#   ./build.sh lint    check the format and the naming of every source
#   ./build.sh case-tables  write scripts/case_tables.* again from this system's ICU
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 2)

# Everything the build, the tests and the desktop check need, from Debian.
packages=(
    build-essential cmake pkg-config file dpkg-dev
    libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-dev clang-format clang-tidy
    qt6-base-dev qt6-translations-l10n libgl-dev libxcb1-dev
    fonts-wqy-microhei
    xvfb xauth openbox xdotool xclip imagemagick x11-utils
    help2man desktop-file-utils appstream time lintian devscripts python3
    bash-completion zsh fish
)

# The Windows edition: the cross compiler, GoogleTest's sources to build for
# it, and Wine to run its tests. 64-bit programs need no 32-bit Wine.
windows_packages=(
    g++-mingw-w64-x86-64-posix googletest wine wine64 coreutils
    nsis python3 locales fonts-wqy-microhei fonts-wine
    xvfb xauth openbox xdotool xclip imagemagick x11-utils
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        # The package lists are read once a run, however many steps install.
        if [ -z "${apt_updated:-}" ]; then
            as_root apt-get update -qq
            apt_updated=1
        fi
        as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
}

setup() {
    install_packages "${packages[@]}"
}

# Warnings are errors on CI, so that none lands unnoticed.
werror=OFF
if [ "${CI:-}" = true ]; then werror=ON; fi

# Optimised and hardened, with debugging information (-g) that the Debian
# package moves into morvane-dbgsym.
configure() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g -DMORVANE_WERROR="$werror" >/dev/null
}

build() {
    configure
    cmake --build build -j"$jobs"
}

# Every source in the committed format, and every name by the one naming rule
# of .clang-tidy (checked on what the Release build compiles).
lint() {
    git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run --Werror
    run-clang-tidy -p build -j "$jobs" -quiet \
        "^$PWD/(scripts|bridge|cli|ui|app|tests|bench)/" >build/clang-tidy.log 2>&1 ||
        { sed 's/\x1b\[[0-9;]*m//g' build/clang-tidy.log | grep -E '(error|warning): ' | sort -u; return 1; }
    echo "lint: clang-format and clang-tidy found nothing"
}

# The core and the command line once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, without the window.
sanitized_tests() {
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMORVANE_BUILD_GUI=OFF \
        -DMORVANE_BUILD_BENCH=OFF -DMORVANE_SANITIZE=address,undefined \
        -DMORVANE_WERROR="$werror" >/dev/null
    cmake --build build-asan -j"$jobs"
    ctest --test-dir build-asan --output-on-failure -j"$jobs"
}

# Each fuzz target briefly; the whole round stays within a minute.
fuzz() {
    CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_BUILD_GUI=OFF \
        -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF -DMORVANE_BUILD_FUZZ=ON \
        -DMORVANE_WERROR="$werror" >/dev/null
    cmake --build build-fuzz -j"$jobs"
    run-clang-tidy -p build-fuzz -j "$jobs" -quiet "^$PWD/fuzz/" >build-fuzz/clang-tidy.log 2>&1 ||
        { sed 's/\x1b\[[0-9;]*m//g' build-fuzz/clang-tidy.log | grep -E '(error|warning): ' | sort -u; return 1; }
    local targets=(build-fuzz/fuzz/fuzz_*)
    local seconds=$((50 / ${#targets[@]}))
    for target in "${targets[@]}"; do
        echo "fuzzing $(basename "$target") for ${seconds}s"
        local corpus
        corpus=$(mktemp -d)
        "$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 \
            "$corpus" "fuzz/corpus/$(basename "$target" | sed 's/^fuzz_//')" 2>&1 | tail -n 2
        rm -rf "$corpus"
    done
}

# Builds the Debian package and holds it to Debian's own checks: lintian finds
# no error and no warning (informational tags are shown), the programs carry
# the hardening and the desktop entry draws not even a hint. Then installs it
# as a user would, uses the installed tool and validates the desktop files, and
# removes it again. The -dbgsym package must hold the programs' symbols.
package_check() {
    rm -f build/morvane_*.deb build/morvane-dbgsym_*.ddeb
    (cd build && cpack -G DEB >/dev/null)
    local deb ddeb
    deb=$(ls build/morvane_*.deb)
    ddeb=$(ls build/morvane-dbgsym_*.ddeb)
    echo "package: $deb"
    lintian --display-info --fail-on error,warning "$deb" ||
        { echo "lintian found errors or warnings in $deb"; return 1; }
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
    local answer
    answer=$(/usr/bin/morvane-convert amount 1.05)
    [ "$answer" = "壹元伍分" ] || { echo "installed morvane-convert answered '$answer'"; return 1; }
    local programs=(/usr/bin/morvane /usr/bin/morvane-convert)
    # Fortified calls and the control-flow note are not asserted (the flags are
    # on, see CMakeLists.txt): the compiler fortifies only calls it cannot prove
    # safe, and these programs have none; Debian 12's C start files lack the
    # note, so no program linked with them carries it.
    hardening-check --quiet --nofortify --nocfprotection "${programs[@]}" ||
        { echo "the installed programs lack hardening"; return 1; }
    local program id ids
    ids=$(dpkg-deb --field "$ddeb" Build-Ids)
    for program in "${programs[@]}"; do
        id=$(readelf -n "$program" | sed -n 's/^ *Build ID: //p')
        [[ " $ids " == *" $id "* ]] || { echo "$ddeb lacks the symbols of $program"; return 1; }
    done
    local hints
    hints=$(desktop-file-validate /usr/share/applications/org.morvane.Morvane.desktop 2>&1) &&
        [ -z "$hints" ] || { echo "desktop entry: ${hints:-invalid}"; return 1; }
    appstreamcli validate --no-net /usr/share/metainfo/org.morvane.Morvane.metainfo.xml
    test -f /usr/share/man/man1/morvane-convert.1.gz
    test -f /usr/share/man/man1/morvane.1.gz
    local completion
    for completion in /usr/share/bash-completion/completions/morvane-convert \
        /usr/share/zsh/vendor-completions/_morvane-convert \
        /usr/share/fish/vendor_completions.d/morvane-convert.fish; do
        test -f "$completion" || { echo "the package lacks $completion"; return 1; }
    done
    as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq morvane >/dev/null
    echo "package check: lintian-clean, installed, used, validated and removed"
}

# The Windows edition, cross-built into build-windows/ and tested in Wine: the
# tests of the core, the bridge and the command line, and the same answers
# from morvane-convert.exe as from the Linux build in build/. Every call into
# Wine has a time limit, as Wine can hang where Windows would not.
windows() {
    install_packages "${windows_packages[@]}"
    # The Linux morvane-convert that the Windows one is compared with.
    configure
    cmake --build build -j"$jobs" --target morvane-convert
    chinese_locale
    cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=Release -DMORVANE_BUILD_GUI=ON -DMORVANE_BUILD_BENCH=OFF \
        -DMORVANE_WERROR="$werror" -DMORVANE_PARITY_WITH="$PWD/build/cli/morvane-convert" \
        >/dev/null
    cmake --build build-windows -j"$jobs"
    wine_prefix
    # One Wine server for the whole run: programs that start while a server
    # is starting up or shutting down have been seen to lose their output.
    # Wine starts its helper processes (services, devices) with the first
    # program of a server and they live as long as it: started here, they
    # hold no test's output open, which ctest would wait on until its timeout.
    timeout 60 wineserver -p || true
    timeout 120 wine cmd /c exit </dev/null >/dev/null 2>&1 || true
    local status=0
    ctest --test-dir build-windows --output-on-failure -j"$jobs" --timeout 600 || status=$?
    timeout 60 wineserver -k || true
    [ "$status" -eq 0 ] || return "$status"
    echo "Windows edition: $(cd build-windows && ls morvane-*-setup.exe morvane-*-windows-x86_64.zip |
        tr '\n' ' ')and screenshots in build-windows/artifacts/"
    bash bench/win32/startup_bench.sh build-windows/bench/win32 15
}

# The window's Chinese captions in Wine need the Chinese locale itself, which
# Debian's locales package only describes until it is generated.
chinese_locale() {
    locale -a 2>/dev/null | grep -qix 'zh_CN.utf8' && return
    echo "Generating the zh_CN.UTF-8 locale"
    as_root localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
}

# A Wine prefix of the build's own in build-windows/wine, made anew when it is
# missing or was made by another Wine. The locale is the Wine server's from its
# start, so a server left running with another one is ended first; arguments
# reach the programs as UTF-8 only in a UTF-8 locale.
wine_prefix() {
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=win64
    timeout 60 wineserver -k 2>/dev/null || true
    local made="$WINEPREFIX/.made-by" version
    version=$(timeout 60 wine --version 2>/dev/null)
    if [ "$(cat "$made" 2>/dev/null)" != "$version" ]; then
        echo "Making a Wine prefix in $WINEPREFIX"
        rm -rf "$WINEPREFIX"
        # Its output, mostly about the 32-bit half that 64-bit programs do not
        # need, is kept for when it fails.
        timeout 180 wineboot -i >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log"; return 1; }
        timeout 120 wineserver -w
        # A crash would otherwise wait for someone to close its dialog.
        timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog \
            /t REG_DWORD /d 0 /f >/dev/null
        timeout 120 wineserver -w
        echo "$version" >"$made"
    fi
}

case "${1:-}" in
    setup) setup ;;
    build) setup && build ;;
    run)
        setup && build
        if [ -x build/app/morvane ]; then
            # Qt's own words for this end with advice to reinstall, which would not help.
            if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
                printf '%s\n' >&2 \
                    "build.sh run: Morvane is built, but there is no graphical session to show its" \
                    "window in (DISPLAY and WAYLAND_DISPLAY are unset). Start build/app/morvane" \
                    "from a desktop session; build/cli/morvane-convert works here."
                exit 1
            fi
            exec build/app/morvane
        fi
        exec build/cli/morvane-convert --help
        ;;
    package) setup && build && package_check ;;
    windows) setup && windows ;;
    lint) setup && build && lint ;;
    case-tables)
        setup
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMORVANE_WERROR="$werror" >/dev/null
        cmake --build build -j"$jobs" --target regenerate-case-tables
        ;;
    test)
        setup && build
        lint
        ctest --test-dir build --output-on-failure -j"$jobs"
        if [ "${CI:-}" = true ]; then package_check; fi
        sanitized_tests
        fuzz
        windows
        ;;
    *)
        sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"
        exit 2
        ;;
esac
