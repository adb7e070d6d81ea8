// One copy of the program in the shortcut race: it says it is ready, waits for the start,
// writes the shortcut once and exits with what the writer gave (a LauncherResult).
//   shortcut_writer RACE FOLDER TARGET
// RACE names the race's semaphore (RACE-ready, released once ready) and event (RACE-go).
#include "Launcher.h"

#include <windows.h>

#include <memory>
#include <string>

namespace {

// Not told to start within this time, or not started right: the race test says so.
constexpr DWORD StartLimitMs = 30000;
constexpr int NotStarted = 100;

struct HandleCloser
{
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 4)
        return NotStarted;
    const std::wstring race = argv[1];
    const Handle ready(OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, (race + L"-ready").c_str()));
    const Handle go(OpenEventW(SYNCHRONIZE, FALSE, (race + L"-go").c_str()));
    if (!ready || !go || !ReleaseSemaphore(ready.get(), 1, nullptr) ||
        WaitForSingleObject(go.get(), StartLimitMs) != WAIT_OBJECT_0)
        return NotStarted;
    return static_cast<int>(desktop::WriteLauncher(argv[2], desktop::ShortcutName, argv[3]));
}
