#pragma once

#include "platform/clipboard/Clipboard.h"
#include "support/LumenoTest.h"

// For tests of the paste road below the window: the clipboard is a store inside the test
// process, so what it offers is scripted and no window system is needed.
class ClipboardStoreTest : public LumenoTest {
protected:
    void SetUp() override
    {
        LumenoTest::SetUp();
        clipboard::useStoreForTests(true);
    }
    void TearDown() override
    {
        clipboard::useStoreForTests(false);
        LumenoTest::TearDown();
    }
};
