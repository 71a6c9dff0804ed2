; Korvantis's setup program: a per-user installation (no administrator) into
; %LOCALAPPDATA%\Programs\Korvantis, a Start-menu shortcut, an optional
; desktop shortcut and an entry in "Apps", in Japanese or English as Windows
; speaks. Built by scripts/make-installer.sh, which defines:
;   VERSION, VERSION4 (four numbers), OUTFILE, ICON, LICENCE (the licence
;   page's text), INSTALL_LIST and UNINSTALL_LIST (File and Delete lines for
;   the files of the package, one list for the zip and for this), and
;   STORE for an uncompressed build.
Unicode true
Target amd64-unicode
; STORE (for the tests' throw-away builds) packs without compressing.
!ifdef STORE
SetCompress off
!else
SetCompressor /SOLID /FINAL lzma
SetCompressorDictSize 32
!endif
ManifestDPIAware true
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Korvantis"
!define PUBLISHER "The Korvantis developers"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvantis"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\Korvantis.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a Windows that speaks neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString GameSection ${LANG_ENGLISH} "Korvantis (required)"
LangString GameSection ${LANG_JAPANESE} "Korvantis (必須)"
LangString DesktopSection ${LANG_ENGLISH} "Desktop shortcut"
LangString DesktopSection ${LANG_JAPANESE} "デスクトップのショートカット"
LangString SettingsSection ${LANG_ENGLISH} "Also remove my settings and saves"
LangString SettingsSection ${LANG_JAPANESE} "設定と戦績、自動保存も削除する"
LangString GameRunning ${LANG_ENGLISH} "Korvantis is running.$\r$\n$\r$\nEnd the game, then choose Retry. Cancel leaves everything as it is."
LangString GameRunning ${LANG_JAPANESE} "Korvantis が起動しています。$\r$\n$\r$\nゲームを終了してから「再試行」を選んでください。「キャンセル」を選ぶと何も変更しません。"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

; The game's own files are in use while it runs: opened for writing, its
; executable answers with a sharing violation. The player ends the game or
; cancels; nothing has been changed by then.
!macro CHECK_NOT_RUNNING PREFIX
Function ${PREFIX}GameIsRunning
  ${If} ${FileExists} "$INSTDIR\Korvantis.exe"
    ClearErrors
    FileOpen $0 "$INSTDIR\Korvantis.exe" a
    ${If} ${Errors}
      Push 1
      Return
    ${EndIf}
    FileClose $0
  ${EndIf}
  Push 0
FunctionEnd

; Asks until the game has ended; pushes 1 when the player cancels.
Function ${PREFIX}WaitForGame
  check:
  Call ${PREFIX}GameIsRunning
  Pop $0
  ${If} $0 == 0
    Push 0
    Return
  ${EndIf}
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(GameRunning)" /SD IDCANCEL IDRETRY check
  Push 1
FunctionEnd
!macroend
!insertmacro CHECK_NOT_RUNNING ""
!insertmacro CHECK_NOT_RUNNING "un."

Section "!$(GameSection)" SecGame
  SectionIn RO
  ; An earlier version goes first, through its own uninstaller, run in
  ; place so that it has finished before the new files come; the player's
  ; settings and saves stay.
  ReadRegStr $1 HKCU "${UNINST_KEY}" "InstallLocation"
  ${If} $1 != ""
  ${AndIf} ${FileExists} "$1\uninstall.exe"
    DetailPrint "Removing the earlier version in $1"
    ExecWait '"$1\uninstall.exe" /S _?=$1'
    Delete "$1\uninstall.exe"
    RMDir "$1"
  ${EndIf}

  !include "${INSTALL_LIST}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Korvantis.exe" "" "$INSTDIR\Korvantis.exe" 0

  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\Korvantis.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKCU "${UNINST_KEY}" "URLInfoAbout" "https://korvantis.org/"
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINST_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINST_KEY}" "DesktopShortcut" 0
SectionEnd

Section /o "$(DesktopSection)" SecDesktop
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\Korvantis.exe" "" "$INSTDIR\Korvantis.exe" 0
  ; Remembered, so that an upgrade keeps it.
  WriteRegDWORD HKCU "${UNINST_KEY}" "DesktopShortcut" 1
SectionEnd

Section "un.$(GameSection)" UnSecGame
  SectionIn RO
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: whatever the player put there stays.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd

Section /o "un.$(SettingsSection)" UnSecSettings
  ; The settings, records and autosave (%APPDATA%\Korvantis), and what an
  ; earlier version kept under %LOCALAPPDATA%\Korvantis.
  RMDir /r "$APPDATA\${PRODUCT}"
  RMDir /r "$LOCALAPPDATA\${PRODUCT}"
SectionEnd

Function .onInit
  Call WaitForGame
  Pop $0
  ${If} $0 == 1
    Abort
  ${EndIf}
  ReadRegDWORD $0 HKCU "${UNINST_KEY}" "DesktopShortcut"
  ${If} $0 == 1
    SectionSetFlags ${SecDesktop} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

; A folder chosen on the directory page may hold a running game too.
Function DirectoryLeave
  Call WaitForGame
  Pop $0
  ${If} $0 == 1
    Abort
  ${EndIf}
FunctionEnd

Function un.onInit
  Call un.WaitForGame
  Pop $0
  ${If} $0 == 1
    Abort
  ${EndIf}
FunctionEnd
