#include "shell/CommandRights.h"
#include "support/ClipboardStoreTest.h"

#include <QImage>
#include <QMimeData>

namespace {

// A clipboard's contents that count how often they are looked at: asking another
// program's clipboard means a round trip to the X server and Qt loading its picture
// plugins.
class CountedContents : public QMimeData {
public:
    explicit CountedContents(int* looks) : m_looks(looks) { setImageData(QImage(4, 4, QImage::Format_RGB32)); }
    QStringList formats() const override
    {
        ++*m_looks;
        return QMimeData::formats();
    }
    bool hasFormat(const QString& type) const override
    {
        ++*m_looks;
        return QMimeData::hasFormat(type);
    }

private:
    int* m_looks;
};

class CommandRightsTest : public ClipboardStoreTest {};

TEST_F(CommandRightsTest, OnlyACommandThatNeedsTheClipboardLooksAtIt)
{
    int looks = 0;
    clipboard::setMimeData(new CountedContents(&looks));
    const commandRights::Parts window; // no photo, no history, no devices

    EXPECT_EQ(commandRights::refusal(window, commandRights::Command::Scan), commandRights::Refusal::NoScanner);
    EXPECT_EQ(commandRights::refusal(window, commandRights::Command::Open), commandRights::Refusal::None);
    EXPECT_EQ(commandRights::refusal(window, commandRights::Command::Save), commandRights::Refusal::NoPhoto);
    EXPECT_EQ(looks, 0) << "commands that do not paste leave the clipboard alone";

    EXPECT_EQ(commandRights::refusal(window, commandRights::Command::Paste), commandRights::Refusal::None);
    EXPECT_GT(looks, 0) << "Paste still asks what the clipboard holds";
}

} // namespace
