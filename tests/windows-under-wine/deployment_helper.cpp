// What the deployment test needs done inside the wine session:
//   deployment_helper running        exit 0 when a copy of the program holds its mutex, 1 if not
//   deployment_helper link EXE       the desktop shortcut to EXE, written as the program's menu
//                                    writes it
//   deployment_helper hold FILE      keeps FILE open, sharing only reading, as a copy of the
//                                    program in another session would: prints "held", then
//                                    waits for its input to end
#include "ComApartment.h"
#include "LauncherWindows.h"
#include "Untfun.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

int Running()
{
    const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\" TOLVI_RUNNING_MUTEX);
    if (!mutex)
        return GetLastError() == ERROR_ACCESS_DENIED ? 0 : 1;
    CloseHandle(mutex);
    return 0;
}

int Link(const std::wstring& exe)
{
    const win::ComApartment com;
    const auto result =
        desktop::WriteShortcut(desktop::DesktopFolder(), desktop::ShortcutName, exe);
    return result == desktop::LauncherResult::Created ? 0 : 1;
}

int Hold(const std::wstring& file)
{
    const HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (held == INVALID_HANDLE_VALUE)
        return 1;
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    CloseHandle(held);
    return 0;
}

} // namespace

int main()
{
    // The paths are Chinese: the wide command line, not main's arguments in the code page.
    int argc = 0;
    wchar_t** const argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (argc == 2 && command == L"running")
        return Running();
    if (argc == 3 && command == L"link")
        return Link(argv[2]);
    if (argc == 3 && command == L"hold")
        return Hold(argv[2]);
    std::fputs("usage: deployment_helper running | link EXE | hold FILE\n", stderr);
    return 2;
}
