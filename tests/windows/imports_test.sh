#!/usr/bin/env bash
# Each Windows program runs with nothing beside it: the DLLs it imports are
# all Windows' own, none of the compiler's (libstdc++, libgcc, winpthread).
#
#   imports_test.sh OBJDUMP PROGRAM.exe...
set -uo pipefail
objdump=$1
shift
status=0
for program in "$@"; do
    dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
    if [ -z "$dlls" ]; then
        echo "$program: no imports found; is it a Windows program?"
        status=1
    fi
    foreign=$(grep -viE '^(kernel32|msvcrt|advapi32|user32|gdi32|shell32|ole32|oleaut32|comctl32|comdlg32|ws2_32|bcrypt|ntdll|api-ms-win-.*)\.dll$' <<<"$dlls")
    if [ -n "$foreign" ]; then
        echo "$program needs DLLs that Windows does not have:" $foreign
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "imports: every program needs only Windows' own DLLs"
exit "$status"
