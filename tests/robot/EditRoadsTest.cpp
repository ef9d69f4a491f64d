// Changing the photo and taking the change back, as a child does it, seen on the screen.

#include "robot/RobotRoad.h"

#include <QDir>
#include <QImage>

namespace {

class EditRoads : public RobotRoad {
protected:
    // Advanced mode with a photo, the program's own dialogs opening in the test's folder.
    void startWithPhoto()
    {
        const QString first = photo(QStringLiteral("first.jpg"), {1200, 800});
        settings(QStringLiteral("[Welcome]\r\nShow=0\r\n[MyDocs]\r\nValue=0\r\n[Working Directory]\r\nPath=%1\r\n")
                     .arg(filesFolder())
                     .toUtf8());
        startMainWindow(kMiddleScreen, {first});
        waitForColours(QStringLiteral("its colours"), photoColours());
    }

    void invertFromTheColourModeBar()
    {
        click(QStringLiteral("cmdTool8"));
        click(QStringLiteral("FT3/keyInvert"));
        waitForColours(QStringLiteral("inverted"), photoColours(true));
    }
};

TEST_F(EditRoads, InvertFromTheColourModeBarThenZAndYTakeItBackAndAgain)
{
    startWithPhoto();
    invertFromTheColourModeBar();
    press(QStringLiteral("Z"));
    waitForColours(QStringLiteral("as it was after Z"), photoColours());
    press(QStringLiteral("Y"));
    waitForColours(QStringLiteral("inverted again after Y"), photoColours(true));
}

// Ctrl+S over a changed photo: the program's own Save dialog takes the name typed, the
// file written holds the photo as the child sees it, and the photo no longer counts as
// changed (Ctrl+O opens without asking).
TEST_F(EditRoads, CtrlSSavesThePhotoAsShownUnderTheNameTyped)
{
    startWithPhoto();
    invertFromTheColourModeBar();
    press(QStringLiteral("Ctrl+S"));
    waitForPlace(QStringLiteral("txtFile"), QStringLiteral("frmSimpleSave"));
    waitForKeysToReach(QStringLiteral("frmSimpleSave"));
    type(QStringLiteral("Inverted"));
    expectText(QStringLiteral("txtFile"), QStringLiteral("frmSimpleSave"), QStringLiteral("Inverted"));
    click(QStringLiteral("cmdOK"), QStringLiteral("frmSimpleSave"));

    QImage saved;
    waitUntil(QStringLiteral("a readable Inverted.* is written beside the photo"), [&] {
        const QStringList written = QDir(filesFolder()).entryList({QStringLiteral("Inverted.*")}, QDir::Files);
        saved = written.size() == 1 ? QImage(QDir(filesFolder()).filePath(written.first())) : QImage();
        return !saved.isNull();
    });
    EXPECT_EQ(saved.size(), QSize(1200, 800));
    EXPECT_TRUE(alike(quartersOf(saved), photoColours(true))) << "the file holds the inverted photo";

    press(QStringLiteral("Ctrl+O"));
    expectWindow(QStringLiteral("Open - ") + filesFolder());
}

// Ctrl+O over a changed photo asks first, however the keys are let go; "No" goes on to the
// program's own Open dialog, whose list opens the photo chosen.
class OpenOverAChange : public EditRoads, public ::testing::WithParamInterface<bool> {};

TEST_P(OpenOverAChange, CtrlOAsksSaveChangesThenOpensThePhotoChosen)
{
    const bool ctrlFirst = GetParam();
    startWithPhoto();
    photo(QStringLiteral("second.jpg"), {400, 600});
    invertFromTheColourModeBar();

    if (ctrlFirst)
        pressLettingModifiersGoFirst(QStringLiteral("Ctrl+O"));
    else
        press(QStringLiteral("Ctrl+O"));
    expectWindow(QStringLiteral("Save"));
    expectText(QStringLiteral("lblSave"), QStringLiteral("frmSave2"), QStringLiteral("Save Changes?"));
    click(QStringLiteral("cmdNo"), QStringLiteral("frmSave2"));
    expectNoWindow(QStringLiteral("Save"));

    expectWindow(QStringLiteral("Open - ") + filesFolder());
    click(QStringLiteral("File1/second.jpg"));
    click(QStringLiteral("cmdOK"), QStringLiteral("frmSimpleOpen2"));
    waitUntil(QStringLiteral("the second photo (taller than wide) shows"), [this] {
        const auto picture = layout().place(QStringLiteral("picCanvas/picture"));
        return picture && picture->visible && picture->rect.height() > picture->rect.width()
            && alike(quartersShown(picture->shown), photoColours());
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, OpenOverAChange, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "CtrlLetGoFirst" : "CtrlHeld";
                         });

} // namespace
