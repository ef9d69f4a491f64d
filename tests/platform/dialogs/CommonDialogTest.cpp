/*
 * Tests CommonDialog, which turns a pipe-separated filter string into named, case-blind Qt filters
 * and hands a FileDialogs::Request to whatever handler is installed. Most tests install a handler
 * through answerWith. It records every request and returns a fixed answer, so a test can check
 * both what the dialog was asked and how the answer is written back into FileName and FilterIndex.
 * The last fixture clears the handler so the real QFileDialog opens. It then drives that dialog
 * with a polling timer that fires inside the dialog's own modal loop.
 */
#include "platform/AppError.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/FileDialogs.h"
#include "support/LumenoTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <functional>

#include <vector>

namespace {

class CommonDialogTest : public LumenoTest {
protected:
    // Answers every dialog with `answer` and keeps what each was asked.
    void answerWith(FileDialogs::Result answer)
    {
        // The handler captures this and appends each request before returning the fixed answer, so
        // requests.size() counts the dialogs shown.
        FileDialogs::setHandler([this, answer](const FileDialogs::Request& request) {
            requests.push_back(request);
            return answer;
        });
    }
    // filterIndex is the zero-based filter left selected when the user accepted, 0 unless given.
    static FileDialogs::Result accepted(const QString& path, int filterIndex = 0) { return {true, path, filterIndex}; }

    std::vector<FileDialogs::Request> requests;
};

TEST_F(CommonDialogTest, FilterTextBecomesNamedCaseBlindFilters)
{
    // Descriptions and pattern lists alternate between pipes, and the patterns of one entry are
    // split at semicolons.
    const auto entries = CommonDialog::parseFilter(
        QStringLiteral("All Supported Files (*.gif;*.jpg)|*.gif;*.jpg|PNG Files (*.png)|*.png|All Files (*.*)|*.*"));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].description, QStringLiteral("All Supported Files (*.gif;*.jpg)"));
    EXPECT_EQ(entries[0].patterns, (QStringList{QStringLiteral("*.gif"), QStringLiteral("*.jpg")}));
    // Each pattern's letters become bracketed lower/upper pairs, joined by spaces in parentheses
    // after the description, so *.gif becomes *.[gG][iI][fF].
    EXPECT_EQ(entries[0].qtNameFilter, QStringLiteral("All Supported Files (*.gif;*.jpg) (*.[gG][iI][fF] *.[jJ][pP][gG])"));
    EXPECT_EQ(entries[0].defaultSuffix, QString()) << "several types: no extension is guessed";
    EXPECT_EQ(entries[1].defaultSuffix, QStringLiteral("png"));
    EXPECT_EQ(entries[2].qtNameFilter, QStringLiteral("All Files (*.*) (*.*)"));
    EXPECT_EQ(entries[2].defaultSuffix, QString());

    EXPECT_TRUE(CommonDialog::parseFilter(QString()).isEmpty());
    // A piece with no pattern partner makes no entry, so a lone description parses to an empty
    // list.
    EXPECT_EQ(CommonDialog::parseFilter(QStringLiteral("Lonely description")).size(), 0);
    EXPECT_EQ(CommonDialog::parseFilter(QStringLiteral("Empty||Pictures|*.bmp")).size(), 1)
        << "a description without patterns is dropped";
}

TEST_F(CommonDialogTest, CaseBlindPatternsMatchAnyLetterCase)
{
    const QString pattern = CommonDialog::caseBlindPattern(QStringLiteral("*.jpg"));
    // wildcardToRegularExpression anchors the whole name, so a.jpg.txt fails although it contains
    // .jpg, and a.jpeg fails because exactly three letters must follow the dot.
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(pattern));
    for (const char* name : {"a.jpg", "B.JPG", "c.JpG"})
        EXPECT_TRUE(match.match(QString::fromLatin1(name)).hasMatch()) << name;
    for (const char* name : {"a.jpeg", "a.jpg.txt", "a.png"})
        EXPECT_FALSE(match.match(QString::fromLatin1(name)).hasMatch()) << name;
}

TEST_F(CommonDialogTest, PropertiesGoToTheDialogAndTheAnswerComesBack)
{
    answerWith(accepted(QStringLiteral("/photos/holiday.png"), 1));
    CommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("Save");
    dialog.Filter = QStringLiteral("JPEG Files (*.jpg)|*.jpg|PNG Files (*.png)|*.png|All Files (*.*)|*.*");
    // FilterIndex is one-based on the dialog, so 3 becomes the zero-based 2 in the request.
    dialog.FilterIndex = 3;
    dialog.Flags = CommonDialog::cdlOFNOverwritePrompt;
    dialog.InitDir = QStringLiteral("/photos");
    dialog.FileName = QStringLiteral("holiday");
    dialog.ShowSave();

    ASSERT_EQ(requests.size(), 1u);
    const FileDialogs::Request& asked = requests.front();
    EXPECT_EQ(asked.kind, FileDialogs::Kind::Save);
    EXPECT_EQ(asked.title, QStringLiteral("Save"));
    EXPECT_EQ(asked.initialDir, QStringLiteral("/photos"));
    EXPECT_EQ(asked.fileName, QStringLiteral("holiday"));
    EXPECT_EQ(asked.nameFilters.size(), 3);
    EXPECT_EQ(asked.filterIndex, 2) << "FilterIndex counts from 1";
    EXPECT_TRUE(asked.confirmOverwrite);
    EXPECT_TRUE(asked.hideFilterDetails);
    EXPECT_EQ(asked.defaultSuffixes, (QStringList{QStringLiteral("jpg"), QStringLiteral("png"), QString()}));

    EXPECT_EQ(dialog.FileName, QStringLiteral("/photos/holiday.png"));
    // The answer's zero-based index 1 comes back as FilterIndex 2.
    EXPECT_EQ(dialog.FilterIndex, 2) << "the filter in use when the user accepted";
}

TEST_F(CommonDialogTest, SettingsCarryOverToTheNextUse)
{
    answerWith(accepted(QStringLiteral("/photos/cat.jpg")));
    CommonDialog dialog;
    dialog.Filter = QStringLiteral("A|*.a|B|*.b|C|*.c");
    dialog.FilterIndex = 3;
    dialog.Flags = CommonDialog::cdlOFNOverwritePrompt;
    dialog.InitDir = QStringLiteral("/photos");
    dialog.ShowSave();

    // The next use sets only a one-filter list: the index kept from before lies past it.
    dialog.Filter = QStringLiteral("Pictures|*.jpg");
    // Flags still holds cdlOFNOverwritePrompt from the save, yet an open must not confirm
    // overwriting; InitDir and the last accepted path carry over.
    dialog.ShowOpen();
    ASSERT_EQ(requests.size(), 2u);
    const FileDialogs::Request& open = requests.back();
    EXPECT_EQ(open.kind, FileDialogs::Kind::Open);
    EXPECT_EQ(open.filterIndex, 0) << "an index past the list starts on the first filter";
    EXPECT_FALSE(open.confirmOverwrite) << "only a save asks about existing files";
    EXPECT_EQ(open.initialDir, QStringLiteral("/photos"));
    EXPECT_EQ(open.fileName, QStringLiteral("/photos/cat.jpg")) << "the last answer is the next name";
}

TEST_F(CommonDialogTest, CancelThrowsOnlyWhenAskedTo)
{
    // A default-constructed Result is a cancelled dialog.
    answerWith(FileDialogs::Result{});
    CommonDialog dialog;
    dialog.Filter = QStringLiteral("Pictures|*.jpg");
    dialog.FileName = QStringLiteral("kept.jpg");
    dialog.FilterIndex = 1;

    EXPECT_NO_THROW(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, QStringLiteral("kept.jpg"));

    dialog.CancelError = true;
    try {
        dialog.ShowSave();
        FAIL() << "a cancelled dialog throws";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::CancelError);
    }
    // A cancel changes neither property, even when it throws.
    EXPECT_EQ(dialog.FileName, QStringLiteral("kept.jpg"));
    EXPECT_EQ(dialog.FilterIndex, 1);
}

} // namespace

namespace {

// The real system dialog, worked by a timer while it runs.
class SystemFileDialogTest : public CommonDialogTest {
protected:
    void SetUp() override
    {
        CommonDialogTest::SetUp();
        // With no handler, CommonDialog shows the real QFileDialog for every test of this fixture.
        FileDialogs::setHandler(nullptr);
    }
    // Runs `work` on the file dialog once it is on the screen.
    static void whenShown(std::function<void(QFileDialog&)> work)
    {
        // ShowSave blocks in the dialog's modal loop, which still delivers this timer's timeouts
        // every 20 ms. The timer stops and schedules its own deletion before calling work, so work
        // runs once.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, work] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                poll->stop();
                poll->deleteLater();
                work(*dialog);
            }
        });
        poll->start(20);
    }
};

TEST_F(SystemFileDialogTest, TypedNameGetsTheChosenTypesExtension)
{
    const QString folder = QDir(tempRoot()).filePath(QStringLiteral("photos"));
    QDir().mkpath(folder);
    CommonDialog dialog;
    dialog.CancelError = true;
    dialog.Filter = QStringLiteral("JPEG Files (*.jpg)|*.jpg|PNG Files (*.png)|*.png|All Files (*.*)|*.*");
    dialog.FilterIndex = 2;
    dialog.InitDir = folder;
    dialog.FileName = QStringLiteral("holiday");
    QStringList shownFilters;
    whenShown([&shownFilters](QFileDialog& shown) {
        // If the dialog has no fileTypeCombo child, shownFilters stays empty and the comparison
        // below fails.
        if (auto* types = shown.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                shownFilters << types->itemText(i);
        QMetaObject::invokeMethod(&shown, "accept");
    });
    dialog.ShowSave();
    // FilterIndex 2 selects PNG, whose default suffix is added to the typed name holiday.
    EXPECT_EQ(QFileInfo(dialog.FileName).fileName(), QStringLiteral("holiday.png"));
    EXPECT_EQ(dialog.FilterIndex, 2);
    EXPECT_EQ(shownFilters,
              (QStringList{QStringLiteral("JPEG Files (*.jpg)"), QStringLiteral("PNG Files (*.png)"),
                           QStringLiteral("All Files (*.*)")}))
        << "the descriptions exactly as the program wrote them";
}

} // namespace
