/*
 * Speaks text through UI Automation's notification event, using two functions looked up in
 * uiautomationcore.dll at construction. Notify wraps the accessible object in a provider and
 * raises the event on that; when either function is absent it returns before touching the object.
 */
#include "Notifications.h"

#include <wrl/client.h>

#include <memory>
#include <string>

namespace screenreader {

namespace {

// UiaProviderFromIAccessible's flag for an object of this process.
constexpr DWORD ProviderDefault = 0;

template <class Function> Function Lookup(HMODULE library, const char* name)
{
    // The casts GetProcAddress needs, in one place.
    return library ? reinterpret_cast<Function>(
                         reinterpret_cast<void (*)()>(GetProcAddress(library, name)))
                   : nullptr;
}

struct BstrFree
{
    void operator()(wchar_t* text) const { SysFreeString(text); }
};
using Bstr = std::unique_ptr<wchar_t, BstrFree>;

Bstr MakeBstr(std::wstring_view text)
{
    // The length is passed along, so the view needs no terminating null.
    return Bstr(SysAllocStringLen(text.data(), UINT(text.size())));
}

} // namespace

// library_ is declared before the two pointers, so it is loaded when they are looked up, and it
// stays loaded for as long as they can be called.
Notifier::Notifier()
    : library_(LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)),
      provider_(Lookup<ProviderFromAccessible>(library_.get(), "UiaProviderFromIAccessible")),
      raise_(Lookup<RaiseNotification>(library_.get(), "UiaRaiseNotificationEvent"))
{
}

HRESULT Notifier::Notify(IAccessible& object, std::wstring_view text,
                         std::wstring_view activity) const
{
    if (!Available())
        return S_FALSE;
    Microsoft::WRL::ComPtr<IRawElementProviderSimple> provider;
    const HRESULT made = provider_(&object, CHILDID_SELF, ProviderDefault, &provider);
    if (FAILED(made))
        return made;
    // Both strings stay owned here and are freed when the call below has returned.
    const Bstr spoken = MakeBstr(text);
    const Bstr id = MakeBstr(activity);
    return raise_(provider.Get(), NotificationKind::ActionCompleted,
                  NotificationProcessing::ImportantMostRecent, spoken.get(), id.get());
}

} // namespace screenreader
