#pragma once

#include "support/WindowsTest.h"

#include <QStringList>

// For tests of the main window's copy, paste and undo: the clipboard is a store inside
// the test process, so what it offers is scripted and no window system is needed.
class ClipboardWindowsTest : public WindowsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The clipboard offers plain text only.
    static void offerText();
};
