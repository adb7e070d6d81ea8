#pragma once

#include <objbase.h>
#include <windows.h>

namespace win {

// Joins the calling thread to a single-threaded COM apartment for the object's life, for
// the program (WinMain) or for one call, leaving an apartment the thread already has as
// it is (RPC_E_CHANGED_MODE: a multithreaded one, where the shell link object and WIC
// work too).
class ComApartment
{
public:
    ComApartment()
        : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))
    {
    }
    ~ComApartment()
    {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

} // namespace win
