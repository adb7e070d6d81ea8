; What the installer and the uninstaller share: the program's names, and closing the copies of
; the installed program that run, so that its files can be replaced or removed. Every copy
; holds the mutex Global\${MUTEX} while it runs (win32/RunningMark.cpp).
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TolviMath"
!define START_ENTRY "$SMPROGRAMS\${APP}.lnk"
!define PROGRAM "tolvi-math.exe"
; The main window's class, which takes WM_CLOSE as its close button does.
!define WINDOW_CLASS "TFrmmath"
; How long the copies get to close, and then to end, in steps of 200 ms.
!define CLOSE_STEPS 15
!define END_STEPS 10

; The exit codes, as the README lists them.
!define EXIT_NOT_REPLACED 2
!define EXIT_RUNNING 3
!define EXIT_FOLDER 4
!define EXIT_NEWER 5
!define EXIT_OTHER_INSTALLER 6

; Whether a copy of the program runs in any session: $0 = 1 or 0. The mutex of another user's
; copy may be denied to us (error 5); it exists all the same.
!macro AnyCopyRunning
  System::Call 'kernel32::OpenMutexW(i 0x100000, i 0, w "Global\${MUTEX}") p.r0 ?e'
  Pop $1
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $0 1
  ${ElseIf} $1 = 5
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
!macroend

; Whether the installed program file can be written, that is, no copy of it runs: $0 = 1 or 0.
!macro ProgramFree
  StrCpy $0 1
  ${If} ${FileExists} "$INSTDIR\${PROGRAM}"
    ClearErrors
    FileOpen $1 "$INSTDIR\${PROGRAM}" a
    ${If} ${Errors}
      StrCpy $0 0
    ${Else}
      FileClose $1
    ${EndIf}
  ${EndIf}
!macroend

; Waits up to STEPS × 200 ms for the installed program file to come free: $0 = 1 when it has.
!macro WaitProgramFree STEPS
  StrCpy $2 0
  ${Do}
    !insertmacro ProgramFree
    ${IfThen} $0 = 1 ${|} ${Break} ${|}
    IntOp $2 $2 + 1
    ${IfThen} $2 >= ${STEPS} ${|} ${Break} ${|}
    Sleep 200
  ${Loop}
!macroend
; Ends every process whose program is the installed one, in any session (a copy of another
; user is only reachable as SYSTEM), and waits up to 5 s for each to go.
!macro EndInstalledCopies
  System::Alloc 4096
  Pop $3
  System::Call 'kernel32::K32EnumProcesses(p r3, i 4096, *i .r4) i.r0'
  ${IfThen} $0 = 0 ${|} StrCpy $4 0 ${|}
  StrCpy $5 0
  ${DoWhile} $5 < $4
    IntPtrOp $6 $3 + $5
    System::Call '*$6(i .r7)'
    ; PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE
    System::Call 'kernel32::OpenProcess(i 0x101001, i 0, i r7) p.r8'
    ${If} $8 P<> 0
      StrCpy $9 ""
      System::Call 'kernel32::QueryFullProcessImageNameW(p r8, i 0, w .r9, *i ${NSIS_MAX_STRLEN})'
      ${If} $9 == "$INSTDIR\${PROGRAM}"
        System::Call 'kernel32::TerminateProcess(p r8, i 1)'
        System::Call 'kernel32::WaitForSingleObject(p r8, i 5000)'
      ${EndIf}
      System::Call 'kernel32::CloseHandle(p r8)'
    ${EndIf}
    IntOp $5 $5 + 4
  ${Loop}
  System::Free $3
!macroend

; Closes the running copies of the installed program: asks the windows of this session to
; close (the program keeps nothing, so nothing is lost), waits, then ends what still runs.
; $0 = 1 when the program file is free at the end.
!macro CloseRunningCopies
  !insertmacro AnyCopyRunning
  StrCpy $3 $0
  ; A copy of a version from before the mutex shows only by its locked file.
  !insertmacro ProgramFree
  ${If} $3 = 1
  ${OrIf} $0 = 0
    StrCpy $2 0
    ${Do}
      FindWindow $2 "${WINDOW_CLASS}" "" 0 $2
      ${IfThen} $2 = 0 ${|} ${Break} ${|}
      System::Call 'user32::PostMessageW(p r2, i ${WM_CLOSE}, p 0, p 0)'
    ${Loop}
    !insertmacro WaitProgramFree ${CLOSE_STEPS}
    ${If} $0 = 0
      !insertmacro EndInstalledCopies
      !insertmacro WaitProgramFree ${END_STEPS}
    ${EndIf}
  ${EndIf}
!macroend

; /s, /quiet and /silent in any case run silently as /S does: the installer's own /S is
; case-sensitive, and the window it would open instead waits unseen when run as SYSTEM.
!macro SilentSwitches
  ${GetParameters} $0
  ${ForEach} $1 0 2 + 1
    ${Select} $1
      ${Case} 0
        StrCpy $2 "/s"
      ${Case} 1
        StrCpy $2 "/quiet"
      ${Case} 2
        StrCpy $2 "/silent"
    ${EndSelect}
    ClearErrors
    ${GetOptions} $0 $2 $3
    ${IfNot} ${Errors}
    ${AndIf} $3 == ""
      SetSilent silent
    ${EndIf}
  ${Next}
!macroend
