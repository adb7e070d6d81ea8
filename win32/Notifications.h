#pragma once

#include "Handles.h"

#include <windows.h>

#include <oleacc.h>
#include <uiautomationcore.h>

#include <string_view>

// UI Automation's notification events, which Narrator and NVDA speak: Windows 10 1709 and
// later have them. They are looked up when the window starts, so that the program runs the
// same where the system lacks them, only without them.
namespace screenreader {

// As uiautomationcore.h of Windows 10 1709 numbers them; mingw-w64's headers lack them.
enum class NotificationKind : int
{
    ItemAdded,
    ItemRemoved,
    ActionCompleted,
    ActionAborted,
    Other,
};
enum class NotificationProcessing : int
{
    ImportantAll,
    ImportantMostRecent,
    All,
    MostRecent,
    CurrentThenMostRecent,
};

using ProviderFromAccessible = HRESULT(WINAPI*)(IAccessible* object, long child, DWORD flags,
                                                IRawElementProviderSimple** provider);
using RaiseNotification = HRESULT(WINAPI*)(IRawElementProviderSimple* provider,
                                           NotificationKind kind, NotificationProcessing processing,
                                           BSTR text, BSTR activity);

class Notifier
{
public:
    Notifier();

    // Whether the system raises notification events.
    bool Available() const { return provider_ && raise_; }
    // Raises `text` to be spoken over `object`, a window's accessible object; the latest of
    // an `activity` supersedes the ones not yet spoken. S_FALSE where not available.
    HRESULT Notify(IAccessible& object, std::wstring_view text, std::wstring_view activity) const;
    // Raises through `raise` instead of the system's function, which may be missing.
    void RaiseThrough(RaiseNotification raise) { raise_ = raise; }

private:
    win::Unique<HMODULE, &FreeLibrary> library_;
    ProviderFromAccessible provider_ = nullptr;
    RaiseNotification raise_ = nullptr;
};

} // namespace screenreader
