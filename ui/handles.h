// Move-only owners for Win32 handles, and scoped helpers for painting.
//
// Ownership rules, written once:
// - SetMenu and AppendMenu(MF_POPUP) hand a menu over to its new parent:
//   call release() on the owner that gave it.
// - A menu item does not own its check-mark bitmaps: the window that set them
//   owns them, and they outlive the menu.
// - The handle from GetSystemMenu belongs to the window; never destroy it.
// - Brushes and fonts that a window hands out for WM_CTLCOLOR* are created
//   once, with the window, not per message.
#pragma once

#include <windows.h>

#include <utility>

namespace ui {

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
    explicit operator bool() const { return handle_ != nullptr; }

    Handle release() { return std::exchange(handle_, nullptr); }
    void reset(Handle handle = nullptr) {
        if (Handle old = std::exchange(handle_, handle)) Deleter{}(old);
    }

private:
    Handle handle_ = nullptr;
};

struct MenuDeleter   { void operator()(HMENU menu) const { DestroyMenu(menu); } };
struct GdiDeleter    { void operator()(HGDIOBJ object) const { DeleteObject(object); } };
struct DcDeleter     { void operator()(HDC dc) const { DeleteDC(dc); } };
struct WindowDeleter { void operator()(HWND window) const { DestroyWindow(window); } };
struct HandleCloser  { void operator()(HANDLE handle) const { CloseHandle(handle); } };

using UniqueMenu   = UniqueHandle<HMENU, MenuDeleter>;
using UniqueBitmap = UniqueHandle<HBITMAP, GdiDeleter>;
using UniqueFont   = UniqueHandle<HFONT, GdiDeleter>;
using UniqueBrush  = UniqueHandle<HBRUSH, GdiDeleter>;
using UniqueDc     = UniqueHandle<HDC, DcDeleter>;
using UniqueWindow = UniqueHandle<HWND, WindowDeleter>;
// Files, processes, events: check for INVALID_HANDLE_VALUE before taking one.
using UniqueKernelHandle = UniqueHandle<HANDLE, HandleCloser>;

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
