// Move-only owners for Win32 handles, and scoped helpers for painting.
//
// Ownership rules, written once:
// - SetMenu and AppendMenu(MF_POPUP) hand a menu over to its new parent:
//   call release() on the owner that gave it.
// - A menu item does not own its check-mark bitmaps: the window that set them
//   owns them, and they outlive the menu.
// - The handle from GetSystemMenu belongs to the window; never destroy it.
// - Brushes that a window hands out for WM_CTLCOLOR* are the system's
//   (GetSysColorBrush), which nobody releases; nothing is made per message.
#pragma once

#include <windows.h>

#include <utility>

namespace ui {

// The value a handle kind has when it holds nothing: null, unless its
// deleter names another (a file's is INVALID_HANDLE_VALUE).
template <typename Handle, typename Deleter>
Handle EmptyHandle() {
    if constexpr (requires { Deleter::Empty(); })
        return Deleter::Empty();
    else
        return nullptr;
}

template <typename Handle, typename Deleter>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Empty(); }

    Handle release() { return std::exchange(handle_, Empty()); }
    void reset(Handle handle = Empty()) {
        const Handle old = std::exchange(handle_, handle);
        if (old != Empty()) Deleter{}(old);
    }

private:
    static Handle Empty() { return EmptyHandle<Handle, Deleter>(); }

    Handle handle_ = Empty();
};

struct MenuDeleter   { void operator()(HMENU menu) const { DestroyMenu(menu); } };
struct GdiDeleter    { void operator()(HGDIOBJ object) const { DeleteObject(object); } };
struct DcDeleter     { void operator()(HDC dc) const { DeleteDC(dc); } };
struct WindowDeleter { void operator()(HWND window) const { DestroyWindow(window); } };
struct HandleCloser  { void operator()(HANDLE handle) const { CloseHandle(handle); } };
struct HookRemover   { void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); } };
// A COM interface pointer: one reference, given back with Release.
struct ComReleaser {
    template <class Interface>
    void operator()(Interface* object) const { object->Release(); }
};
struct FileCloser {
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }  // what CreateFile gives when it fails
    void operator()(HANDLE file) const { CloseHandle(file); }
};

using UniqueMenu   = UniqueHandle<HMENU, MenuDeleter>;
using UniqueBitmap = UniqueHandle<HBITMAP, GdiDeleter>;
using UniqueFont   = UniqueHandle<HFONT, GdiDeleter>;
using UniqueDc     = UniqueHandle<HDC, DcDeleter>;  // from CreateCompatibleDC
using UniqueWindow = UniqueHandle<HWND, WindowDeleter>;
// Straight from CreateFile, which fails with INVALID_HANDLE_VALUE.
using UniqueFile   = UniqueHandle<HANDLE, FileCloser>;
// Processes, threads, events: handles whose failure is null.
using UniqueKernelHandle = UniqueHandle<HANDLE, HandleCloser>;
using UniqueHook   = UniqueHandle<HHOOK, HookRemover>;  // from SetWindowsHookEx
template <class Interface>
using UniqueCom = UniqueHandle<Interface*, ComReleaser>;

// GetDC (or GetWindowDC) and ReleaseDC as one scope.
class WindowDc {
public:
    // The client area's DC; the screen's when `window` is null.
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    // The whole window's, frame included.
    static WindowDc WholeWindow(HWND window) { return WindowDc(window, GetWindowDC(window)); }
    WindowDc(WindowDc&& other) noexcept : window_(other.window_), dc_(std::exchange(other.dc_, nullptr)) {}
    WindowDc& operator=(WindowDc&&) = delete;
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }

    HDC get() const { return dc_; }

private:
    WindowDc(HWND window, HDC dc) : window_(window), dc_(dc) {}

    HWND window_;
    HDC dc_;
};

// BeginPaint and EndPaint as one scope.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window_(window) { BeginPaint(window_, &paint_); }
    ~PaintDc() { EndPaint(window_, &paint_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;

    HDC get() const { return paint_.hdc; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};

// Selects an object into a DC for one scope and puts the old one back.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~SelectGuard() { SelectObject(dc_, old_); }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace ui
