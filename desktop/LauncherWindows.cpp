#include "LauncherWindows.h"

#include "ComApartment.h"
#include "Utf16.h"

#include <shlobj.h>
#include <windows.h>
#include <wrl/client.h>

#include <memory>
#include <string>

using Microsoft::WRL::ComPtr;
using win::ComApartment;
using win::Widen;

namespace desktop {
namespace {

// An empty file under a name of its own beside the launcher, deleted on every way out unless
// it has been moved into place. (GetTempFileNameW would do, but wine's reports success even
// when the folder refuses the file.)
class TemporaryFile
{
public:
    explicit TemporaryFile(const std::wstring& folder)
    {
        const std::wstring stem = L"~lnk" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(GetCurrentThreadId()) + L"-";
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::wstring candidate = folder + stem + std::to_wstring(attempt) + L".tmp";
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

    const std::wstring& path() const { return path_; }
    DWORD error() const { return error_; }
    void release() { path_.clear(); }

private:
    std::wstring path_;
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

DWORD Attributes(const std::wstring& path)
{
    return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
}

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::wstring& path)
{
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder with one backslash at its end, ready for a file name.
std::wstring WithSeparator(std::wstring_view folder)
{
    std::wstring path(folder);
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    return path;
}

// The shell link for exePath, starting in its folder, with its first icon.
ComPtr<IPersistFile> LinkTo(const std::wstring& exePath)
{
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> file;
    // The working folder keeps its trailing backslash, as Windows writes folders there.
    const std::wstring folder = exePath.substr(0, exePath.find_last_of(L"\\/") + 1);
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
LauncherResult PutInPlace(TemporaryFile& temporary, const std::wstring& target)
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

LauncherResult WriteShortcut(std::wstring_view desktopDir, std::string_view name,
                             std::wstring_view exePath)
{
    const std::wstring folder = WithSeparator(desktopDir);
    if (!IsFolder(folder))
        return LauncherResult::NoDesktopFolder;
    const std::wstring target = folder + Widen(name) + L".lnk";
    if (Attributes(target) != INVALID_FILE_ATTRIBUTES)
        return LauncherResult::Exists;

    ComApartment com;
    if (!com.usable())
        return LauncherResult::WriteFailed;
    const ComPtr<IPersistFile> link = LinkTo(std::wstring(exePath));
    if (!link)
        return LauncherResult::WriteFailed;
    TemporaryFile temporary(folder);
    if (temporary.path().empty())
        return FolderFailure(temporary.error());
    const HRESULT saved = link->Save(temporary.path().c_str(), FALSE);
    if (FAILED(saved))
        return saved == E_ACCESSDENIED ? LauncherResult::NotWritable : LauncherResult::WriteFailed;
    return PutInPlace(temporary, target);
}

std::optional<Notice> CreateDesktopShortcutW(std::string_view name, std::wstring_view exePath,
                                             std::wstring_view desktopDir)
{
    // The platform gives an empty path, or the old one, once the program's file has been
    // deleted.
    if (!IsFile(std::wstring(exePath)))
        return std::nullopt;
    return NoticeFor(WriteShortcut(desktopDir, name, exePath));
}

std::wstring DesktopFolder()
{
    PWSTR path = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &path);
    // The shell allocates the text even when it fails, and the caller frees it.
    const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owned(path, CoTaskMemFree);
    return SUCCEEDED(hr) && path ? std::wstring(path) : std::wstring();
}

} // namespace desktop
