; The per-user installer of Karvun (tools/installer_windows.sh defines VERSION, SOURCE, ICON and OUTFILE):
; no administrator rights, the game in %LOCALAPPDATA%\Programs\Karvun (or the folder chosen the last time), a
; Start-menu shortcut, a desktop shortcut when asked, one entry in "Apps & features" with the uninstaller.
; Neither the installer nor the uninstaller touches the game's files while the game runs: they ask to close
; it, and silent (/S) they end with status 2 and change nothing. The scores and settings in %APPDATA%\Karvun
; stay on uninstall unless the player asks otherwise.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; No file times in the installer: the same files make the same bytes.
SetDateSave off
RequestExecutionLevel user

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

Name "Karvun"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Karvun"
; The folder of the last install is offered again (and an update goes where the game already is).
InstallDirRegKey HKCU "Software\Karvun" "InstallDir"
ShowInstDetails nevershow
ShowUninstDetails nevershow
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Karvun"
VIAddVersionKey /LANG=1033 "CompanyName" "Karvun"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 the Karvun developers"
VIAddVersionKey /LANG=1033 "FileDescription" "Karvun installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Karvun"
!define STATE_KEY "Software\Karvun"
; The game holds this named mutex while it runs (backends/win32/running_mark.h).
!define RUNNING_MARK "Local\Karvun.Running"
; Silent runs that find the game running, or another install in the way, end with this status.
!define REFUSED_STATUS 2

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\karvun.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunKarvun)"
; The finish page's second box makes the desktop shortcut (off unless the player ticks it).
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_TEXT "$(DesktopShortcut)"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION MakeDesktopShortcut

!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckInstallFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The pages in the player's language, chosen from Windows' UI language (English when none of these is it):
; NSIS's own language files, and this installer's few texts below in each.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Spanish"

LangString RunKarvun ${LANG_ENGLISH} "Run Karvun"
LangString RunKarvun ${LANG_JAPANESE} "Karvun を起動する"
LangString RunKarvun ${LANG_GERMAN} "Karvun starten"
LangString RunKarvun ${LANG_FRENCH} "Lancer Karvun"
LangString RunKarvun ${LANG_SPANISH} "Iniciar Karvun"
LangString DesktopShortcut ${LANG_ENGLISH} "Put a shortcut on the desktop"
LangString DesktopShortcut ${LANG_JAPANESE} "デスクトップにショートカットを置く"
LangString DesktopShortcut ${LANG_GERMAN} "Eine Verknüpfung auf den Desktop legen"
LangString DesktopShortcut ${LANG_FRENCH} "Mettre un raccourci sur le bureau"
LangString DesktopShortcut ${LANG_SPANISH} "Poner un acceso directo en el escritorio"
LangString GameRunning ${LANG_ENGLISH} "Karvun is running. Close the game, then choose Retry."
LangString GameRunning ${LANG_JAPANESE} "Karvun が起動しています。ゲームを終了してから「再試行」を選んでください。"
LangString GameRunning ${LANG_GERMAN} "Karvun läuft. Das Spiel beenden, dann „Wiederholen“ wählen."
LangString GameRunning ${LANG_FRENCH} "Karvun est en cours d'exécution. Fermez le jeu, puis choisissez « Réessayer »."
LangString GameRunning ${LANG_SPANISH} "Karvun se está ejecutando. Cierre el juego y elija «Reintentar»."
; The folder of another install, named in two of the texts.
Var OtherFolder
LangString InstalledElsewhere ${LANG_ENGLISH} "Karvun is already installed in $OtherFolder. Install it there again (it is updated in place), or uninstall it first."
LangString InstalledElsewhere ${LANG_JAPANESE} "Karvun はすでに $OtherFolder にインストールされています。そこにもう一度インストールする (その場で更新されます) か、先にアンインストールしてください。"
LangString InstalledElsewhere ${LANG_GERMAN} "Karvun ist schon in $OtherFolder installiert. Es dort erneut installieren (es wird an Ort und Stelle aktualisiert) oder zuerst deinstallieren."
LangString InstalledElsewhere ${LANG_FRENCH} "Karvun est déjà installé dans $OtherFolder. Installez-le de nouveau à cet endroit (il y est mis à jour), ou désinstallez-le d'abord."
LangString InstalledElsewhere ${LANG_SPANISH} "Karvun ya está instalado en $OtherFolder. Vuelva a instalarlo allí (se actualiza en su sitio) o desinstálelo primero."
LangString AlreadyInstalled ${LANG_ENGLISH} "Karvun is already installed in $OtherFolder."
LangString AlreadyInstalled ${LANG_JAPANESE} "Karvun はすでに $OtherFolder にインストールされています。"
LangString AlreadyInstalled ${LANG_GERMAN} "Karvun ist schon in $OtherFolder installiert."
LangString AlreadyInstalled ${LANG_FRENCH} "Karvun est déjà installé dans $OtherFolder."
LangString AlreadyInstalled ${LANG_SPANISH} "Karvun ya está instalado en $OtherFolder."
LangString KeepScores ${LANG_ENGLISH} "Keep my scores and settings? They stay in $APPDATA\Karvun for the next install."
LangString KeepScores ${LANG_JAPANESE} "スコアと設定を残しますか? 次のインストールのために $APPDATA\Karvun に残ります。"
LangString KeepScores ${LANG_GERMAN} "Meine Punktestände und Einstellungen behalten? Sie bleiben für die nächste Installation in $APPDATA\Karvun."
LangString KeepScores ${LANG_FRENCH} "Garder mes scores et mes réglages ? Ils restent dans $APPDATA\Karvun pour la prochaine installation."
LangString KeepScores ${LANG_SPANISH} "¿Conservar mis puntuaciones y ajustes? Se quedan en $APPDATA\Karvun para la próxima instalación."

; Waits until no copy of the game runs: asks the player to close it (Retry) or gives up (Cancel); silent, it
; gives up at once. Giving up ends the run with REFUSED_STATUS, before anything was changed.
!macro WaitForGameClosed UN
Function ${UN}WaitForGameClosed
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0'
    ${If} $0 == 0
      Return
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
    ${If} ${Silent}
      SetErrorLevel ${REFUSED_STATUS}
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(GameRunning)" IDRETRY retry
    SetErrorLevel ${REFUSED_STATUS}
    Quit
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro WaitForGameClosed ""
!insertmacro WaitForGameClosed "un."

; Another install of Karvun in a different folder, still there: its folder goes to $OtherFolder ("" for none).
Function FindOtherInstall
  ReadRegStr $OtherFolder HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $OtherFolder == $INSTDIR
  ${OrIfNot} ${FileExists} "$OtherFolder\uninstall.exe"
    StrCpy $OtherFolder ""
  ${EndIf}
FunctionEnd

; One install per player: a second folder would leave the first without its entry in "Apps & features".
Function CheckInstallFolder
  Call FindOtherInstall
  ${If} $OtherFolder != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(InstalledElsewhere)"
    Abort
  ${EndIf}
FunctionEnd

Function .onInit
  SetShellVarContext current
  Call WaitForGameClosed
FunctionEnd

Function MakeDesktopShortcut
  CreateShortcut "$DESKTOP\Karvun.lnk" "$INSTDIR\karvun.exe" "" "$INSTDIR\karvun.exe" 0
FunctionEnd

Section "Karvun"
  SetShellVarContext current
  ; The directory page checked this already; a silent install (/D=) is checked here.
  Call FindOtherInstall
  ${If} $OtherFolder != ""
    ${If} ${Silent}
      SetErrorLevel ${REFUSED_STATUS}
      Quit
    ${EndIf}
    Abort "$(AlreadyInstalled)"
  ${EndIf}
  ; The game may have been started while the pages were up.
  Call WaitForGameClosed
  ; The folder above the game's (Programs, made for the first per-user program) when this install makes it:
  ; it goes again with the game, if nothing else is in it by then.
  ${GetParent} "$INSTDIR" $R0
  ${IfNot} ${FileExists} "$R0\*.*"
    WriteRegStr HKCU "${STATE_KEY}" "MadeParentFolder" "$R0"
  ${EndIf}
  SetOutPath "$INSTDIR"
  File "${SOURCE}\karvun.exe"
  File "${SOURCE}\how-to-play.txt"
  File "${SOURCE}\how-to-play.??.txt"
  File "${SOURCE}\karvun.installed"
  SetOutPath "$INSTDIR\Bild"
  File "${SOURCE}\Bild\*.bmp"
  SetOutPath "$INSTDIR\Ton"
  File "${SOURCE}\Ton\*.wav"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Karvun.lnk" "$INSTDIR\karvun.exe" "" "$INSTDIR\karvun.exe" 0
  WriteRegStr HKCU "${STATE_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Karvun"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Karvun"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\karvun.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as "Apps & features" shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  SetShellVarContext current
  Call un.WaitForGameClosed
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Karvun.lnk"
  Delete "$DESKTOP\Karvun.lnk"
  Delete "$INSTDIR\Bild\*.bmp"
  RMDir "$INSTDIR\Bild"
  Delete "$INSTDIR\Ton\*.wav"
  RMDir "$INSTDIR\Ton"
  Delete "$INSTDIR\karvun.exe"
  Delete "$INSTDIR\how-to-play.txt"
  Delete "$INSTDIR\how-to-play.??.txt"
  Delete "$INSTDIR\karvun.installed"
  ; What the game itself may have left beside itself: recordings made there, its log, and the lock and
  ; temporary files of a save cut short. Nothing else of the folder is touched: a file of the player's keeps
  ; the folder.
  Delete "$INSTDIR\*.keys"
  Delete "$INSTDIR\karvun.log"
  Delete "$INSTDIR\karvun.log.*"
  Delete "$INSTDIR\.*.lock"
  Delete "$INSTDIR\.*.tmp-*"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ReadRegStr $0 HKCU "${STATE_KEY}" "MadeParentFolder"
  ${If} $0 != ""
    RMDir "$0"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${STATE_KEY}"
  ; The scores and settings in %APPDATA%\Karvun are the player's: they stay unless the player says otherwise
  ; (a silent uninstall keeps them).
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON1 "$(KeepScores)" /SD IDYES IDYES kept
  RMDir /r "$APPDATA\Karvun"
  kept:
SectionEnd
