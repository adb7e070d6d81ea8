#include "LauncherWindows.h"

#include "Launcher.h"

#include <shlobj.h>
#include <windows.h>
#include <wrl/client.h>

#include <memory>
#include <string>
#include <system_error>

using Microsoft::WRL::ComPtr;

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Joins the calling thread to COM for one call, leaving an apartment it already has as it
// is (RPC_E_CHANGED_MODE: a multithreaded one, where the shell link object works too).
class ComScope
{
public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

    bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

// An empty file under a name of its own beside the launcher, deleted on every way out unless
// it has been moved into place. (GetTempFileNameW would do, but wine's reports success even
// when the folder refuses the file.)
class TemporaryFile
{
public:
    explicit TemporaryFile(const fs::path& folder)
    {
        const std::wstring stem = L"~lnk" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(GetCurrentThreadId()) + L"-";
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate = folder / (stem + std::to_wstring(attempt) + L".tmp");
            const HANDLE file = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                CloseHandle(file);
                path_ = candidate;
                return;
            }
            error_ = GetLastError();
            if (error_ != ERROR_FILE_EXISTS)
                return;
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (!path_.empty())
            DeleteFileW(path_.c_str());
    }

    const fs::path& path() const { return path_; }
    DWORD error() const { return error_; }
    void release() { path_.clear(); }

private:
    fs::path path_;
    DWORD error_ = ERROR_SUCCESS;
};

LauncherResult FolderFailure(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
        return LauncherResult::NotWritable;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_DIRECTORY:
        return LauncherResult::NoDesktopFolder;
    default:
        return LauncherResult::WriteFailed;
    }
}

bool Exists(const fs::path& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The shell link for exePath, starting in its folder, with its first icon.
ComPtr<IPersistFile> LinkTo(const fs::path& exePath)
{
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> file;
    // The working folder keeps its trailing backslash, as Windows writes folders there.
    const std::wstring folder = exePath.parent_path().native() + L'\\';
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&link))) ||
        FAILED(link->SetPath(exePath.c_str())) ||
        FAILED(link->SetWorkingDirectory(folder.c_str())) ||
        FAILED(link->SetIconLocation(exePath.c_str(), 0)) || FAILED(link.As(&file)))
        return nullptr;
    return file;
}

// Gives the finished file its name; the move fails rather than replace a file that
// appeared meanwhile, so of two writers exactly one succeeds.
LauncherResult PutInPlace(TemporaryFile& temporary, const fs::path& target)
{
    if (MoveFileExW(temporary.path().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        temporary.release();
        return LauncherResult::Created;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return LauncherResult::Exists;
    return error == ERROR_ACCESS_DENIED ? LauncherResult::NotWritable : LauncherResult::WriteFailed;
}

} // namespace

LauncherResult WriteLauncher(const fs::path& desktopDir, std::string_view name,
                             const fs::path& exePath)
{
    std::error_code error;
    if (desktopDir.empty() || !fs::is_directory(desktopDir, error))
        return LauncherResult::NoDesktopFolder;
    const fs::path target =
        desktopDir / fs::path(std::u8string(name.begin(), name.end()) + u8".lnk");
    if (Exists(target))
        return LauncherResult::Exists;

    ComScope com;
    if (!com.usable())
        return LauncherResult::WriteFailed;
    const ComPtr<IPersistFile> link = LinkTo(exePath);
    if (!link)
        return LauncherResult::WriteFailed;
    TemporaryFile temporary(desktopDir);
    if (temporary.path().empty())
        return FolderFailure(temporary.error());
    const HRESULT saved = link->Save(temporary.path().c_str(), FALSE);
    if (FAILED(saved))
        return saved == E_ACCESSDENIED ? LauncherResult::NotWritable : LauncherResult::WriteFailed;
    return PutInPlace(temporary, target);
}

fs::path DesktopFolder()
{
    PWSTR path = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &path);
    // The shell allocates the text even when it fails, and the caller frees it.
    const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owned(path, CoTaskMemFree);
    return SUCCEEDED(hr) && path ? fs::path(path) : fs::path();
}

} // namespace desktop
