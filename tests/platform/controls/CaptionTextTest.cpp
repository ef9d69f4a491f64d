/*
 * Checks how captions carrying ampersands are shown. In captionText, a single "&" before a letter
 * marks an access key and is dropped, a doubled "&&" shows as one, and any other "&" stays.
 * setCaption puts the result into labels and buttons as plain text that yields no access key. The
 * toolbar keeps the caption as given but sizes the button by its shown form.
 */
#include "platform/controls/CaptionText.h"
#include "platform/controls/asxToolbar.h"
#include "support/LumenoTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

class CaptionTextTest : public LumenoTest {};

TEST_F(CaptionTextTest, AccessKeyMarkersAreResolved)
{
    // Each case pairs a raw caption with its shown text; in "&&&Help", the first pair gives "&"
    // and the third ampersand marks H, which leaves "&Help".
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"Black && White", "Black & White"},
        {"&Open", "Open"},
        {"Save &As", "Save As"},
        {"&&&Help", "&Help"},           // an escaped ampersand, then a marker
        {"Tom & Jerry", "Tom & Jerry"}, // a lone "&" before a blank stays
        {"Trailing &", "Trailing &"},
        {"&1 copy", "&1 copy"}, // only letters take a marker
        {"a&&&&b", "a&&b"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(captionText(QString::fromUtf8(c.caption)), QString::fromUtf8(c.shown)) << c.caption;
}

TEST_F(CaptionTextTest, LabelsAndButtonsShowTheResolvedCaptionAsPlainTextWithoutAccessKeys)
{
    QLabel label;
    label.setTextFormat(Qt::AutoText);
    setCaption(label, QStringLiteral("<b>Black && White</b>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    // The HTML tags stay as literal text because the format was forced to PlainText; only the
    // ampersands are resolved.
    EXPECT_EQ(label.text(), QStringLiteral("<b>Black & White</b>"));

    QRadioButton option;
    setCaption(option, QStringLiteral("Black && &White"));
    EXPECT_EQ(shownCaption(option), QStringLiteral("Black & White"));
    // mnemonic() finding no key shows that the button's raw text has no marker left.
    EXPECT_TRUE(QKeySequence::mnemonic(option.text()).isEmpty()) << "no access key may be made";

    QCheckBox check;
    setCaption(check, QStringLiteral("&Don't show this again"));
    EXPECT_EQ(shownCaption(check), QStringLiteral("Don't show this again"));
    EXPECT_TRUE(QKeySequence::mnemonic(check.text()).isEmpty());
}

// The bar measures the caption it shows: an escaped ampersand takes the room of one.
TEST_F(CaptionTextTest, ToolbarMeasuresTheShownCaption)
{
    asxToolbar bar;
    bar.Move(0, 0, 12000, 2295);
    const int escaped = bar.addButton({.caption = QStringLiteral("Black && White")});
    const int plain = bar.addButton({.caption = QStringLiteral("Black & White")});
    // Equal widths show that the bar measured "&&" as a single ampersand.
    EXPECT_EQ(bar.buttonRect(escaped).width(), bar.buttonRect(plain).width());
    EXPECT_EQ(bar.ButtonCaption(escaped), QStringLiteral("Black && White")) << "the caption is kept as given";
}

} // namespace
