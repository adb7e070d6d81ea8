#include "Keys.h"

#include <gtest/gtest.h>

namespace {

TEST(EnterAsks, OncePerPressNotOnItsRepeats)
{
    // A press, then the system's repeats while it is held, then the next press.
    const bool presses[] = {false, true, true, true, false};
    int asked = 0;
    for (const bool repeated : presses)
        asked += practice::EnterAsks(repeated) ? 1 : 0;
    EXPECT_EQ(asked, 2);
}

} // namespace
