// Waits for the installer's window to show its first page, prints what the page shows and
// closes the installer: a line "class: text" for each control of the window and of its
// page, then a line "licence:" and the text of the page's licence box, in UTF-8.
//   installer_page TITLE_PART
#include "Utf16.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring TextOf(HWND window)
{
    std::wstring text(std::size_t(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(std::size_t(SendMessageW(window, WM_GETTEXT, text.size(), LPARAM(text.data()))));
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return name;
}

struct Search
{
    std::wstring titlePart;
    HWND found = nullptr;
};

HWND FindInstaller(const std::wstring& titlePart)
{
    Search search{titlePart};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            if (!IsWindowVisible(window) || ClassOf(window) != L"#32770" ||
                TextOf(window).find(search.titlePart) == std::wstring::npos)
                return TRUE;
            search.found = window;
            return FALSE;
        },
        LPARAM(&search));
    return search.found;
}

// The page is shown once the licence box has its text.
HWND LicenceBox(HWND installer)
{
    HWND box = nullptr;
    EnumChildWindows(
        installer,
        [](HWND child, LPARAM data) -> BOOL {
            if (ClassOf(child).rfind(L"RichEdit", 0) != 0 || !IsWindowVisible(child) ||
                TextOf(child).empty())
                return TRUE;
            *reinterpret_cast<HWND*>(data) = child;
            return FALSE;
        },
        LPARAM(&box));
    return box;
}

void PrintControls(HWND installer)
{
    EnumChildWindows(
        installer,
        [](HWND child, LPARAM) -> BOOL {
            const std::wstring name = ClassOf(child);
            if (IsWindowVisible(child) && name.rfind(L"RichEdit", 0) != 0)
                std::printf("%s: %s\n", win::Narrow(name).c_str(),
                            win::Narrow(TextOf(child)).c_str());
            return TRUE;
        },
        0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::wstring titlePart = win::Widen(argv[1]);
    for (int tries = 0; tries < 300; ++tries, Sleep(100)) {
        const HWND installer = FindInstaller(titlePart);
        const HWND box = installer ? LicenceBox(installer) : nullptr;
        if (!box)
            continue;
        PrintControls(installer);
        std::printf("licence:\n%s", win::Narrow(TextOf(box)).c_str());
        PostMessageW(installer, WM_CLOSE, 0, 0);
        return 0;
    }
    std::fprintf(stderr, "installer_page: no installer page with a licence box\n");
    return 1;
}
