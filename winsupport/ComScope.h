#pragma once

#include <objbase.h>
#include <windows.h>

namespace win {

// Joins the calling thread to COM for one call, leaving an apartment it already has as it
// is (RPC_E_CHANGED_MODE: a multithreaded one, where the shell link object and WIC work too).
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

} // namespace win
