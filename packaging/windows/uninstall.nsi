; The uninstaller, uninstall.exe in the installed folder (tolvi-math.nsi packs it). It is made
; as a program of its own rather than with WriteUninstaller, whose uninstaller copies itself
; to %TEMP%, starts the copy and returns at once, and marks the copy for deletion at the next
; reboot: a silent uninstall would report success before it had done anything, and leave a
; reboot pending. This one does the work itself, in the process that was started, and
; returns its result. Only its own file it cannot delete while it runs: a copy of it in
; %TEMP%, started with /CLEANUP=PID /D=FOLDER, waits for it to end and removes the file and
; the folder. That copy stays in %TEMP%.
; makensis gets APP, VERSION, COPYRIGHT, ICON, MUTEX, SHORTCUT and OUTFILE with /D.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "running.nsh"

Name "${APP} (少儿数学软件)"
Caption "卸载 ${APP}"
OutFile "${OUTFILE}"
BrandingText "${APP} ${VERSION}"
ShowInstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "${APP}"
VIAddVersionKey /LANG=2052 "FileDescription" "${APP} 卸载程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_PAGE_HEADER_TEXT "正在卸载"
!define MUI_PAGE_HEADER_SUBTEXT "正在从计算机中删除 ${APP}，请稍候。"
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "卸载完成"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "${APP} 已从计算机中删除。"
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "卸载未完成"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "${APP} 没有完全删除。"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Var Left ; whether anything stayed behind

Function .onInit
  !insertmacro SilentSwitches
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/CLEANUP=" $1
  ${IfNot} ${Errors}
    SetSilent silent
    Call RemoveUninstaller
    Quit
  ${EndIf}
  StrCpy $INSTDIR $EXEDIR
  MessageBox MB_OKCANCEL|MB_ICONQUESTION "要从计算机中删除 ${APP} 吗？$\r$\n$\r$\n$INSTDIR" \
    /SD IDOK IDOK +3
  SetErrorLevel 1 ; cancelled, as the installer's cancel button reports it
  Abort
FunctionEnd

; The cleanup copy's work: waits up to 10 minutes for the uninstaller (process $1) to end, then
; deletes its file, for up to 5 s, and the folder.
Function RemoveUninstaller
  System::Call 'kernel32::OpenProcess(i 0x100000, i 0, i r1) p.r2'
  ${If} $2 P<> 0
    System::Call 'kernel32::WaitForSingleObject(p r2, i 600000)'
    System::Call 'kernel32::CloseHandle(p r2)'
  ${EndIf}
  StrCpy $3 0
  ${DoWhile} ${FileExists} "$INSTDIR\uninstall.exe"
    Delete "$INSTDIR\uninstall.exe"
    IntOp $3 $3 + 1
    ${IfThen} $3 > 25 ${|} ${Break} ${|}
    Sleep 200
  ${Loop}
  RMDir "$INSTDIR"
FunctionEnd

; Deletes a file if it is there; a file that stays counts as left behind.
!macro Remove FILE
  ${If} ${FileExists} "${FILE}"
    ClearErrors
    Delete "${FILE}"
    ${IfThen} ${Errors} ${|} StrCpy $Left 1 ${|}
  ${EndIf}
!macroend

!define CLSID_ShellLink "{00021401-0000-0000-C000-000000000046}"
!define IID_IShellLinkW "{000214F9-0000-0000-C000-000000000046}"
!define IID_IPersistFile "{0000010B-0000-0000-C000-000000000046}"

; The desktop shortcut the program's menu makes (desktop/), in each user's profile, when it
; starts the installed program; a file of that name that starts something else is kept.
!macro RemoveDesktopShortcuts
  StrCpy $5 0
  ${Do}
    EnumRegKey $6 HKLM "Software\Microsoft\Windows NT\CurrentVersion\ProfileList" $5
    ${IfThen} $6 == "" ${|} ${Break} ${|}
    IntOp $5 $5 + 1
    ReadRegStr $7 HKLM "Software\Microsoft\Windows NT\CurrentVersion\ProfileList\$6" \
      "ProfileImagePath"
    ExpandEnvStrings $7 $7
    StrCpy $8 "$7\Desktop\${SHORTCUT}"
    ${IfNot} ${FileExists} $8
      ${Continue}
    ${EndIf}
    ; IShellLinkW::GetPath through IPersistFile::Load.
    StrCpy $9 ""
    System::Call 'ole32::CoCreateInstance(g "${CLSID_ShellLink}", p 0, i 1, g "${IID_IShellLinkW}", *p .r1) i.r0'
    ${If} $0 = 0
      System::Call '$1->0(g "${IID_IPersistFile}", *p .r2) i.r0'
      ${If} $0 = 0
        System::Call '$2->5(w r8, i 0) i.r0'
        ${If} $0 = 0
          System::Call '$1->3(w .r9, i ${NSIS_MAX_STRLEN}, p 0, i 0)'
        ${EndIf}
        System::Call '$2->2()'
      ${EndIf}
      System::Call '$1->2()'
    ${EndIf}
    ${If} $9 == "$INSTDIR\${PROGRAM}"
      !insertmacro Remove $8
    ${EndIf}
  ${Loop}
!macroend

Section
  SetShellVarContext all
  StrCpy $Left 0
  !insertmacro CloseRunningCopies
  ${If} $0 = 0
    MessageBox MB_OK|MB_ICONSTOP "${APP} 仍在运行，没有卸载。请关闭它，然后重试。" /SD IDOK
    SetErrorLevel ${EXIT_RUNNING}
    Quit
  ${EndIf}

  !insertmacro Remove "$INSTDIR\${PROGRAM}"
  ${If} $Left = 1
    MessageBox MB_OK|MB_ICONSTOP "无法删除 $INSTDIR\${PROGRAM}，没有卸载。" /SD IDOK
    SetErrorLevel ${EXIT_NOT_REPLACED}
    Quit
  ${EndIf}
  !insertmacro Remove "$INSTDIR\LICENSE.txt"
  ; What an interrupted update may have left.
  !insertmacro Remove "$INSTDIR\${PROGRAM}.old"
  !insertmacro Remove "$INSTDIR\${PROGRAM}.new"
  !insertmacro Remove "$INSTDIR\LICENSE.txt.old"
  !insertmacro Remove "$INSTDIR\LICENSE.txt.new"
  !insertmacro Remove "$INSTDIR\uninstall.exe.old"
  !insertmacro Remove "$INSTDIR\uninstall.exe.new"
  !insertmacro Remove "${START_ENTRY}"
  !insertmacro RemoveDesktopShortcuts
  ; Nothing but this uninstaller may stay, which its copy removes once it has ended.
  FindFirst $3 $4 "$INSTDIR\*.*"
  ${DoWhile} $4 != ""
    ${If} $4 != "."
    ${AndIf} $4 != ".."
    ${AndIf} $4 != "uninstall.exe"
      StrCpy $Left 1
    ${EndIf}
    FindNext $3 $4
  ${Loop}
  FindClose $3
  SetOutPath "$TEMP"
  GetTempFileName $1
  Delete $1
  ClearErrors
  CopyFiles /SILENT "$EXEPATH" "$1.exe"
  System::Call 'kernel32::GetCurrentProcessId() i.r2'
  Exec '"$1.exe" /CLEANUP=$2 /D=$INSTDIR'
  ${IfThen} ${Errors} ${|} StrCpy $Left 1 ${|}
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ClearErrors
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "UninstallString"
  ${IfNot} ${Errors}
    StrCpy $Left 1
  ${EndIf}
  ${If} $Left = 1
    SetErrorLevel ${EXIT_NOT_REPLACED}
    Abort "$INSTDIR 中还有文件。"
  ${EndIf}
SectionEnd
