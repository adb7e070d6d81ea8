#pragma once

// Looking at and driving a window of this process from a test: pumping its messages,
// reading what is on screen, and noticing a pop-up menu, a message box or the shortcut.
#include "ComApartment.h"
#include "Dib.h"
#include "Handles.h"
#include "Layout.h"
#include "MessageLoop.h"
#include "Program.h"
#include "Untfun.h"
#include "Utf16.h"

#include <gtest/gtest.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace probe {

// What WinMain sets up before the window is made, for a test program's whole run.
class ProgramEnvironment : public ::testing::Environment
{
    void SetUp() override
    {
        InitializeControls();
        com_ = std::make_unique<win::ComApartment>();
    }
    void TearDown() override { com_.reset(); }
    std::unique_ptr<win::ComApartment> com_;
};

// Where "桌面快捷" puts the shortcut: the session's desktop folder; empty if it has none.
inline std::filesystem::path DesktopShortcut()
{
    win::CoTaskMemory<wchar_t> desktop;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, desktop.out())))
        return {};
    return std::filesystem::path(desktop.get()) /
           (win::Widen(desktop::ShortcutName) + std::wstring(L".lnk"));
}

// Handles every message waiting for this thread, repaints included.
inline void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Types a key as the user would, and lets the window handle it as the program's message
// loop does.
inline void PressKey(HWND window, WORD key)
{
    INPUT input[2]{};
    for (INPUT& event : input) {
        event.type = INPUT_KEYBOARD;
        event.ki.wVk = key;
    }
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
    const DWORD until = GetTickCount() + 300;
    MSG message;
    while (GetTickCount() < until) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            Sleep(5);
            continue;
        }
        if (win::HandleWindowKeys(window, message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// What a window's client area shows: pixels 0x00RRGGBB.
// The width of a window's big or small icon (ICON_BIG, ICON_SMALL); 0 when it has none.
inline int IconWidth(HWND window, WPARAM kind)
{
    const auto icon = HICON(SendMessageW(window, WM_GETICON, kind, 0));
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return colour.bmWidth;
}

class Screen
{
public:
    explicit Screen(HWND window)
    {
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        RECT client;
        GetClientRect(window, &client);
        width_ = client.right;
        height_ = client.bottom;
        win::DibSection copy(width_, height_);
        {
            win::WindowDc source(window);
            win::MemoryDc target;
            win::Selection selected(target.get(), copy.get());
            BitBlt(target.get(), 0, 0, width_, height_, source.get(), 0, 0, SRCCOPY);
            GdiFlush();
        }
        for (std::uint32_t pixel : copy.pixels())
            pixels_.push_back(pixel & 0xffffffu);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t at(int x, int y) const
    {
        return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// Whether sending `message` opened a pop-up menu; the menu is closed again at once.
inline bool OpensMenu(HWND target, UINT message, WPARAM wParam, LPARAM lParam)
{
    static bool seen;
    seen = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        const HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu && IsWindowVisible(menu)) {
            seen = true;
            EndMenu();
        }
    });
    SendMessageW(target, message, wParam, lParam);
    KillTimer(nullptr, timer);
    return seen;
}

// Puts `text` on the clipboard, as a copy in another program does.
inline bool SetClipboardText(HWND owner, const std::wstring& text)
{
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    bool set = false;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr; // the clipboard owns it
        if (!set)
            GlobalFree(memory);
    }
    CloseClipboard();
    return set;
}

// The text and caption of the next message box this thread shows, which is closed at once.
struct MessageBoxSeen
{
    std::wstring caption;
    std::wstring text;
};

inline MessageBoxSeen CloseNextMessageBox(void (*show)(void*), void* context)
{
    static MessageBoxSeen seen;
    seen = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM) -> BOOL {
                wchar_t className[16]{};
                GetClassNameW(window, className, 16);
                if (std::wstring(className) != L"#32770" || !IsWindowVisible(window))
                    return TRUE;
                wchar_t text[512]{};
                GetWindowTextW(window, text, 512);
                seen.caption = text;
                for (HWND child = GetWindow(window, GW_CHILD); child;
                     child = GetWindow(child, GW_HWNDNEXT)) {
                    GetClassNameW(child, className, 16);
                    if (std::wstring(className) == L"Static" && GetWindowTextW(child, text, 512))
                        seen.text = text;
                }
                PostMessageW(window, WM_COMMAND, IDOK, 0);
                return FALSE;
            },
            0);
    });
    show(context);
    KillTimer(nullptr, timer);
    return seen;
}

} // namespace probe
