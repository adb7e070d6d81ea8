#pragma once

#include "Handles.h"

namespace win {

// The sign that a copy of the program is running, which the installers look for before they
// replace its files: a mutex named TOLVI_RUNNING_MUTEX in the Global namespace, so that it
// is seen from every session, held open by every copy while it runs.
class RunningMark
{
public:
    RunningMark();

private:
    Unique<HANDLE, &CloseHandle> mutex_;
};

} // namespace win
