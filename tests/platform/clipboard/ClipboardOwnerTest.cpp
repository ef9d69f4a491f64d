/*
 * Checks that the program's own clipboard picture, on a private X display started for each test,
 * is offered to another program (xclip), and that another program's copy or a clear ends that
 * offer. SetUp must start the display before it points the X11 clipboard at it. TearDown undoes
 * that call. Pictures come from peerPictures::gradient and are compared in RGB32 after decoding,
 * so only the pixels count.
 */
#include "peers/PeerPictures.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/X11Clipboard.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>

namespace {

// The program's own copy on a real X display (the test's own), asked for by another
// program (xclip), while this process's windows stay offscreen.
class ClipboardOwnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString whyNot;
        // A display that cannot start fails the test here, with the reason start() wrote into
        // whyNot, so no later step talks to a display that is not there.
        ASSERT_TRUE(display.start(&whyNot)) << whyNot.toStdString();
        x11Clipboard::useDisplayForTests(display.name().toLatin1());
    }

    void TearDown() override { x11Clipboard::useDisplayForTests({}); }

    PrivateDisplay::Run xclipOut(const char* type) const
    {
        // Runs xclip in output mode on the CLIPBOARD selection for one target; the tests read both
        // the bytes it printed and its exit code.
        return display.run(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", type, "-o"});
    }

    PrivateDisplay display;
};

TEST_F(ClipboardOwnerTest, ACopyIsOfferedAtOnceAndPastedBackAsItself)
{
    const QImage picture = peerPictures::gradient(1200, 800);
    clipboard::setImage(picture);
    // formatSum adds the bits of the formats on offer, so a picture counts as both bitmap kinds.
    EXPECT_EQ(clipboard::formatSum(), clipboard::kBitmap | clipboard::kDeviceIndependentBitmap);
    // Equal cache keys mean the clipboard holds the very QImage it was given.
    EXPECT_EQ(clipboard::image().picture().cacheKey(), picture.cacheKey()) << "the picture itself, not a decoded copy";

    // TARGETS prints one type per line, hence the split on newlines.
    const PrivateDisplay::Run targets = xclipOut("TARGETS");
    EXPECT_TRUE(targets.output.split('\n').contains("image/png")) << targets.output.toStdString();
    const PrivateDisplay::Run first = xclipOut("image/png");
    EXPECT_EQ(QImage::fromData(first.output).convertToFormat(QImage::Format_RGB32), picture);
    // A second request must return the same bytes.
    EXPECT_EQ(xclipOut("image/png").output, first.output) << "the same picture each time";

    // A request for a type that is not offered is refused, and the offer stands.
    EXPECT_NE(xclipOut("text/plain").exitCode, 0);
    // The picture is still pasted as image/bmp after the refused text request.
    EXPECT_EQ(QImage::fromData(xclipOut("image/bmp").output).convertToFormat(QImage::Format_RGB32), picture);
}

TEST_F(ClipboardOwnerTest, AnotherProgramsCopyEndsTheOfferAndClearingEmptiesTheClipboard)
{
    clipboard::setImage(peerPictures::gradient(64, 48));
    QProcess xclip;
    xclip.setProcessEnvironment(display.environment());
    // With -quiet, xclip stays in the foreground and holds the clipboard until another owner takes
    // it; what is written to it becomes the offered text.
    xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-quiet", "-i"});
    ASSERT_TRUE(xclip.waitForStarted(30000));
    xclip.write("words");
    // Ending xclip's input is what lets it take the clipboard.
    xclip.closeWriteChannel();
    const QDeadlineTimer deadline(120000);
    // xclip takes the clipboard on its own time, so this polls in 20 ms steps until the offer is
    // gone, xclip has exited, or two minutes pass.
    while (!x11Clipboard::offeredPicture().isNull() && !deadline.hasExpired() && xclip.state() == QProcess::Running)
        xclip.waitForFinished(20);
    EXPECT_TRUE(x11Clipboard::offeredPicture().isNull()) << "another program copied: the offer is gone";
    EXPECT_TRUE(clipboard::image().isNull());
    // Emptied whoever holds it: xclip ends when it loses the clipboard.
    clipboard::clear();
    // xclip exits on losing the clipboard, so its exit shows that clear() took the clipboard from
    // another program too.
    EXPECT_TRUE(xclip.waitForFinished(120000)) << "another program's copy is dropped too";
    EXPECT_FALSE(xclipOut("TARGETS").output.contains("text/plain"));

    clipboard::setImage(peerPictures::gradient(64, 48));
    ASSERT_TRUE(xclipOut("TARGETS").output.contains("image/png"));
    clipboard::clear();
    EXPECT_EQ(clipboard::formatSum(), 0);
    EXPECT_FALSE(xclipOut("TARGETS").output.contains("image/png")) << "the clipboard is given up";
}

} // namespace
