; The per-user installer of Karvun (tools/installer_windows.sh defines VERSION, SOURCE, ICON and OUTFILE):
; no administrator rights, the game in %LOCALAPPDATA%\Programs\Karvun, a Start-menu shortcut, an entry in
; "Apps & features" with the uninstaller. The scores and settings stay in %APPDATA%\Karvun, also on uninstall.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; No file times in the installer: the same files make the same bytes.
SetDateSave off
RequestExecutionLevel user

Name "Karvun"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Karvun"
ShowInstDetails nevershow
ShowUninstDetails nevershow
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Karvun"
VIAddVersionKey /LANG=1033 "CompanyName" "Karvun"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 the Karvun developers"
VIAddVersionKey /LANG=1033 "FileDescription" "Karvun installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Karvun"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Karvun"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${SOURCE}\karvun.exe"
  File "${SOURCE}\how-to-play.txt"
  File "${SOURCE}\karvun.installed"
  SetOutPath "$INSTDIR\Bild"
  File "${SOURCE}\Bild\*.bmp"
  SetOutPath "$INSTDIR\Ton"
  File "${SOURCE}\Ton\*.wav"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Karvun.lnk" "$INSTDIR\karvun.exe" "" "$INSTDIR\karvun.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Karvun"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Karvun"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\karvun.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Karvun.lnk"
  Delete "$INSTDIR\Bild\*.bmp"
  RMDir "$INSTDIR\Bild"
  Delete "$INSTDIR\Ton\*.wav"
  RMDir "$INSTDIR\Ton"
  Delete "$INSTDIR\karvun.exe"
  Delete "$INSTDIR\how-to-play.txt"
  Delete "$INSTDIR\karvun.installed"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The scores and settings in %APPDATA%\Karvun are the player's: they stay.
SectionEnd
