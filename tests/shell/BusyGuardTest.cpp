/*
 * Checks that only one BusyGuard holds the program at a time: a guard made while another lives
 * tests false, and ending it leaves the program busy until the first guard ends.
 */
#include "shell/BusyGuard.h"
#include "support/LumenoTest.h"

namespace {

class BusyGuardTest : public LumenoTest {};

TEST_F(BusyGuardTest, OneHolderAtATime)
{
    EXPECT_FALSE(BusyGuard::isBusy());
    {
        BusyGuard outer;
        EXPECT_TRUE(outer);
        EXPECT_TRUE(BusyGuard::isBusy());
        {
            BusyGuard inner;
            EXPECT_FALSE(inner) << "a second piece of work does not start inside the first";
        }
        EXPECT_TRUE(BusyGuard::isBusy()) << "the refused guard does not release the holder's";
    }
    EXPECT_FALSE(BusyGuard::isBusy());
    BusyGuard again;
    EXPECT_TRUE(again);
}

} // namespace
