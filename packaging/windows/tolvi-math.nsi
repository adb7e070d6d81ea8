; The Windows installer: tolvi-math.exe into Program Files, a Start-menu entry and an
; uninstaller listed under Add/Remove Programs, with the licence shown on a page of its own and
; installed beside the program. makensis gets APP, PUBLISHER, COPYRIGHT, VERSION, EXE, ICON,
; LICENSE, UNINSTALLER (made by uninstall.nsi), MUTEX, MSI_UPGRADE_CODE and OUTFILE with /D
; (packaging/windows/CMakeLists.txt).
;
; An update never half-installs: the new files are written beside the old ones first, the
; running copies are closed, and only then do the new files take the old ones' names, rolled
; back if any of them cannot. DisplayVersion is written last. Each failure has its exit code
; (running.nsh, and the README's deployment section).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "WordFunc.nsh"
!include "running.nsh"

Name "${APP} (少儿数学软件)"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "${APP}"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "FileDescription" "${APP} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tolvi-math.exe"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "SimpChinese"

; Stops the installer with an exit code; the message is shown unless it runs silently.
!macro Stop CODE MESSAGE
  MessageBox MB_OK|MB_ICONSTOP "${MESSAGE}" /SD IDOK
  SetErrorLevel ${CODE}
  Quit
!macroend

; A newer version is kept unless the command line asks for the downgrade; and one installer
; at a time: a copy the MSI installed is upgraded or removed with the MSI.
Function .onInit
  !insertmacro SilentSwitches
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $0 != ""
    ${VersionCompare} $0 "${VERSION}" $1
    ${GetParameters} $2
    ClearErrors
    ${GetOptions} $2 "/ALLOWDOWNGRADE" $3
    ${If} $1 = 1
    ${AndIf} ${Errors}
      !insertmacro Stop ${EXIT_NEWER} "已安装较新的版本 ${APP} $0，不能换成 ${VERSION}。"
    ${EndIf}
  ${EndIf}
  System::Call 'msi::MsiEnumRelatedProductsW(w "${MSI_UPGRADE_CODE}", i 0, i 0, w .r1) i.r0'
  ${If} $0 = 0
    !insertmacro Stop ${EXIT_OTHER_INSTALLER} "${APP} 已用 MSI 安装包安装，请用它更新或卸载。"
  ${EndIf}
FunctionEnd

; The three installed files, in the order they are replaced.
!macro ForEachFile DO
  !insertmacro ${DO} 0 "${PROGRAM}"
  !insertmacro ${DO} 1 "LICENSE.txt"
  !insertmacro ${DO} 2 "uninstall.exe"
!macroend

; Moves an installed file aside to NAME.old; $R8 counts the files moved.
!macro MoveAside INDEX NAME
  ${If} ${FileExists} "$INSTDIR\${NAME}"
    Delete "$INSTDIR\${NAME}.old"
    ClearErrors
    Rename "$INSTDIR\${NAME}" "$INSTDIR\${NAME}.old"
    ${IfThen} ${Errors} ${|} Goto rollback ${|}
  ${EndIf}
  IntOp $R8 $R8 + 1
!macroend

; Gives a new file its name; $R9 counts the files placed.
!macro Place INDEX NAME
  ClearErrors
  Rename "$INSTDIR\${NAME}.new" "$INSTDIR\${NAME}"
  ${IfThen} ${Errors} ${|} Goto rollback ${|}
  IntOp $R9 $R9 + 1
!macroend

; Undoes Place and MoveAside, and drops the new file.
!macro PutBack INDEX NAME
  ${If} ${INDEX} < $R9
    Delete "$INSTDIR\${NAME}"
  ${EndIf}
  ${If} ${INDEX} < $R8
  ${AndIf} ${FileExists} "$INSTDIR\${NAME}.old"
    Rename "$INSTDIR\${NAME}.old" "$INSTDIR\${NAME}"
  ${EndIf}
  Delete "$INSTDIR\${NAME}.new"
!macroend

!macro DropNew INDEX NAME
  Delete "$INSTDIR\${NAME}.new"
!macroend

!macro DropOld INDEX NAME
  Delete "$INSTDIR\${NAME}.old"
!macroend

Section
  SetShellVarContext all
  ; Nothing is registered, and nothing installed replaced, before the new files are all
  ; written beside the old ones.
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $R7 1 ; a folder of ours, removed again if nothing can be written to it
  ${EndIf}
  ClearErrors
  SetOutPath "$INSTDIR"
  File "/oname=${PROGRAM}.new" "${EXE}"
  File "/oname=LICENSE.txt.new" "${LICENSE}"
  File "/oname=uninstall.exe.new" "${UNINSTALLER}"
  ${If} ${Errors}
    !insertmacro ForEachFile DropNew
    SetOutPath "$TEMP"
    ${IfThen} $R7 = 1 ${|} RMDir "$INSTDIR" ${|}
    !insertmacro Stop ${EXIT_FOLDER} "无法写入 $INSTDIR。"
  ${EndIf}

  !insertmacro CloseRunningCopies
  ${If} $0 = 0
    !insertmacro ForEachFile DropNew
    !insertmacro Stop ${EXIT_RUNNING} "${APP} 仍在运行，无法更新。请关闭它，然后重新安装。"
  ${EndIf}

  ClearErrors
  CreateShortcut "${START_ENTRY}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
  ${IfThen} ${Errors} ${|} Goto rollback ${|}
  StrCpy $R8 0
  StrCpy $R9 0
  !insertmacro ForEachFile MoveAside
  !insertmacro ForEachFile Place
  !insertmacro ForEachFile DropOld

  ClearErrors
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP} (少儿数学软件)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  ; Last: a deployment tool takes this for the version installed.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  ${If} ${Errors}
    !insertmacro Stop ${EXIT_NOT_REPLACED} "无法在注册表中登记 ${APP}。"
  ${EndIf}
  Return

  rollback:
  !insertmacro ForEachFile PutBack
  !insertmacro Stop ${EXIT_NOT_REPLACED} "无法替换 $INSTDIR 中的文件，已恢复原来的文件。"
SectionEnd
