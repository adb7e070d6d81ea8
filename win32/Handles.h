#pragma once

#include <windows.h>

#include <objbase.h>

#include <utility>

// Owners for the handles the window uses, each released exactly once.
namespace win {

// A handle released with `Close` when its owner goes or takes another: a GDI object, a
// menu, a memory DC. Moving hands the handle over and leaves the source empty.
template <class Handle, auto Close> class Unique
{
public:
    Unique() = default;
    explicit Unique(Handle handle) : handle_(handle) {}
    Unique(Unique&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Unique& operator=(Unique&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    ~Unique() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void reset(Handle handle = nullptr)
    {
        if (handle_)
            Close(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

using Font = Unique<HFONT, &DeleteObject>;
using Bitmap = Unique<HBITMAP, &DeleteObject>;
using Brush = Unique<HBRUSH, &DeleteObject>;
// A menu, destroyed with its items.
using Menu = Unique<HMENU, &DestroyMenu>;

// A memory device context compatible with `like` (the screen when null).
class MemoryDc : public Unique<HDC, &DeleteDC>
{
public:
    explicit MemoryDc(HDC like = nullptr) : Unique(CreateCompatibleDC(like)) {}
};

// The device context of a window (the screen when null), released on scope exit.
class WindowDc
{
public:
    // Of the client area, or of the whole window with its frame.
    enum class Frame
    {
        Excluded,
        Included
    };
    explicit WindowDc(HWND window = nullptr, Frame frame = Frame::Excluded)
        : window_(window), dc_(frame == Frame::Included ? GetWindowDC(window) : GetDC(window))
    {
    }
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

} // namespace win
