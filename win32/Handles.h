#pragma once

#include <windows.h>

#include <objbase.h>

#include <utility>

// Owners for the handles the window uses, each released exactly once.
namespace win {

// A GDI object (HFONT, HBITMAP, HBRUSH, ...), deleted with DeleteObject.
template <class Handle> class GdiObject
{
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {}
    GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    ~GdiObject() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void reset(Handle handle = nullptr)
    {
        if (handle_)
            DeleteObject(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

using Font = GdiObject<HFONT>;
using Bitmap = GdiObject<HBITMAP>;
using Brush = GdiObject<HBRUSH>;

// A memory device context compatible with `like` (the screen when null).
class MemoryDc
{
public:
    explicit MemoryDc(HDC like = nullptr) : dc_(CreateCompatibleDC(like)) {}
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc()
    {
        if (dc_)
            DeleteDC(dc_);
    }
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// The device context of a window (the screen when null), released on scope exit.
class WindowDc
{
public:
    explicit WindowDc(HWND window = nullptr) : window_(window), dc_(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc()
    {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint ... EndPaint.
class PaintDc
{
public:
    explicit PaintDc(HWND window) : window_(window) { BeginPaint(window_, &ps_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc() { EndPaint(window_, &ps_); }
    HDC get() const { return ps_.hdc; }
    const RECT& area() const { return ps_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT ps_{};
};

// Selects a GDI object into a DC and puts the old one back.
class Selection
{
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() { SelectObject(dc_, old_); }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Saves a DC's state (clip region, colours, modes) and restores it.
class SavedDc
{
public:
    explicit SavedDc(HDC dc) : dc_(dc), id_(SaveDC(dc)) {}
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;
    ~SavedDc() { RestoreDC(dc_, id_); }

private:
    HDC dc_;
    int id_;
};

// A menu, destroyed with its items.
class Menu
{
public:
    Menu() = default;
    explicit Menu(HMENU menu) : menu_(menu) {}
    Menu(Menu&& other) noexcept : menu_(std::exchange(other.menu_, nullptr)) {}
    Menu& operator=(Menu&& other) noexcept
    {
        std::swap(menu_, other.menu_);
        return *this;
    }
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    ~Menu()
    {
        if (menu_)
            DestroyMenu(menu_);
    }
    HMENU get() const { return menu_; }

private:
    HMENU menu_ = nullptr;
};

// Memory that the shell hands out with CoTaskMemAlloc.
template <class T> class CoTaskMemory
{
public:
    CoTaskMemory() = default;
    CoTaskMemory(const CoTaskMemory&) = delete;
    CoTaskMemory& operator=(const CoTaskMemory&) = delete;
    ~CoTaskMemory() { CoTaskMemFree(pointer_); }
    T** out() { return &pointer_; }
    T* get() const { return pointer_; }

private:
    T* pointer_ = nullptr;
};

// COM for the calling thread, for the life of the object.
class ComApartment
{
public:
    ComApartment()
        : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
    {
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment()
    {
        if (ok_)
            CoUninitialize();
    }

private:
    bool ok_;
};

} // namespace win
