#include "RunningMark.h"

#include <sddl.h>

namespace win {
namespace {

// Any user's copy may open the mark that another user's copy made, but only to wait on it;
// the installers, running as an administrator or as SYSTEM, only ask whether it exists.
constexpr wchar_t Access[] = L"D:(A;;0x100001;;;WD)(A;;GA;;;SY)(A;;GA;;;BA)";

HANDLE OpenOrCreate()
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(Access, SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        descriptor = nullptr;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    const HANDLE mutex = CreateMutexExW(descriptor ? &attributes : nullptr,
                                        L"Global\\" TOLVI_RUNNING_MUTEX, 0, SYNCHRONIZE);
    LocalFree(descriptor);
    return mutex;
}

} // namespace

RunningMark::RunningMark() : mutex_(OpenOrCreate()) {}

} // namespace win
