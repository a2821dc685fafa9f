; The Windows installer: both programs into %ProgramFiles%\Morvane, a
; Start-menu entry, an entry in Apps & features, and an uninstaller. Made by
; the build (packaging/windows/CMakeLists.txt) with
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.1.0 -DBINARIES=... -DDOCS=...
;            -DICON=... -DOUTFILE=... installer.nsi
;
; /S installs and uninstall.exe /S removes without a question.
Unicode true
; A 64-bit installer for 64-bit programs; Windows on x86_64 runs it natively.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS Win10

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvane"
!define PUBLISHER "The Morvane developers"

Name "Morvane ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Morvane"
RequestExecutionLevel admin
BrandingText "Morvane ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Morvane"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Morvane ${VERSION} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}, MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\morvane.exe"

!insertmacro MUI_PAGE_LICENSE "${DOCS}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for systems in neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

; The program's name as its desktop entry gives it, in each language.
LangString ProgramName ${LANG_ENGLISH} "Morvane"
LangString ProgramName ${LANG_SIMPCHINESE} "人民币大写与英文大小写转换"

Function .onInit
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

Section "Morvane"
    SetOutPath "$INSTDIR"
    File "${BINARIES}\morvane.exe"
    File "${BINARIES}\morvane-convert.exe"
    File "${DOCS}\README.md"
    File "${DOCS}\LICENSE.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\$(ProgramName).lnk" "$INSTDIR\morvane.exe" "" \
        "$INSTDIR\morvane.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "$(ProgramName)"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\morvane.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "https://morvane.example.org"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KiB, as Apps & features reads it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    Delete "$INSTDIR\morvane.exe"
    Delete "$INSTDIR\morvane-convert.exe"
    Delete "$INSTDIR\README.md"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; The entry was named in the language of the installation, which may not
    ; be the one the uninstaller runs in.
    Delete "$SMPROGRAMS\Morvane.lnk"
    Delete "$SMPROGRAMS\人民币大写与英文大小写转换.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; The settings of the user who removes the program go with it.
    SetShellVarContext current
    Delete "$APPDATA\Morvane\morvane.ini"
    RMDir "$APPDATA\Morvane"
SectionEnd
