/*
 * Sets up main-window tests with an in-process clipboard store, turned on after the base setup and
 * turned off after its teardown.
 */
#include "support/ClipboardWindowsTest.h"

#include "platform/clipboard/Clipboard.h"

#include <QMimeData>

void ClipboardWindowsTest::SetUp()
{
    WindowsTest::SetUp();
    clipboard::useStoreForTests(true);
}

void ClipboardWindowsTest::TearDown()
{
    WindowsTest::TearDown();
    clipboard::useStoreForTests(false);
}

void ClipboardWindowsTest::offerText()
{
    auto* data = new QMimeData;
    data->setText(QStringLiteral("words"));
    clipboard::setMimeData(data);
}
