/*
 * Builds the shared yes/no question window, placed in twips: a title strip, a centred prompt, and
 * Yes and No buttons at the bottom right. These controls and the class's animation counter are
 * then handed to a DialogFrame. The constructor shows the built-in English texts; a derived
 * question calls loadTexts to replace them from the language file, and unload to close it.
 */
#include "canvas/QuestionWindow.h"

#include "platform/controls/Artwork.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/TwipsPlacement.h"
#include "shell/basMisc.h"
#include "shell/DialogFrame.h"
#include "shell/ErrorTrap.h"
#include "shell/FormStyle.h"
#include "shell/TitleStrip.h"

#include <QLabel>

namespace {
// Window and control sizes, in twips like every position in this file.
constexpr float kWidth = 5400;
constexpr float kHeight = 2640;
constexpr float kButtonWidth = 1560;
constexpr float kButtonHeight = 660;
constexpr float kCloseButtonSize = 405;

QString text(const char* latin1) { return QString::fromLatin1(latin1); }
} // namespace

QuestionWindow::QuestionWindow(QWidget* owner, const QString& windowName, qint16* animFrame, const QuestionTexts& texts,
                               CloseButton closeButton)
    : QWidget(owner, Qt::Window), m_texts(texts)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(windowName);
    formStyle::prepareSmallWindow(this, kWidth, kHeight);

    picTBar = new TitleStrip(this);
    const bool withClose = closeButton == CloseButton::OnTitleStrip;
    // The title keeps clear of the close button.
    lblTitle = formStyle::makeStripTitle(picTBar, text(texts.titleDefault), withClose ? kWidth - 720 : kWidth);
    if (withClose) {
        cmdExit = new asxToolButton(picTBar);
        cmdExit->setPicture(artwork::icon(QStringLiteral("icons/exit.svg")));
        // The close button spans 4860 to 5265 of the 5400-twip width, so it stays clear of a title
        // cut to 4680.
        cmdExit->Move(kWidth - 540, 60, kCloseButtonSize, kCloseButtonSize);
    }

    m_prompt = formStyle::makeLabel(this, text(texts.promptDefault), true);
    m_prompt->setAlignment(Qt::AlignCenter);
    placeInTwips(m_prompt, 360, 780, kWidth - 720, 840);

    cmdYes = new asxToolButton(this);
    cmdYes->setCaption(text(texts.yesDefault));
    cmdYes->setPicture(DialogFrame::Pic(1));
    // Yes sits at x = 5400 - 3120 - 360 = 1920 and ends at 3480. No sits at 5400 - 1560 - 240 =
    // 3600, leaving a 120-twip gap. Both tops are at 2640 - 660 - 240 = 1740.
    cmdYes->Move(kWidth - 2 * kButtonWidth - 360, kHeight - kButtonHeight - 240, kButtonWidth, kButtonHeight);
    cmdNo = new asxToolButton(this);
    cmdNo->setCaption(text(texts.noDefault));
    cmdNo->setPicture(DialogFrame::Pic(9));
    cmdNo->Move(kWidth - kButtonWidth - 240, kHeight - kButtonHeight - 240, kButtonWidth, kButtonHeight);

    setWindowTitle(lblTitle->text());
    nameControls({{lblTitle, "lblTitle"}, {cmdYes, "cmdYes"}, {cmdNo, "cmdNo"}, {cmdExit, "cmdExit"}});
    // The frame is built last, once every control it is given exists.
    frame = new DialogFrame(this, dialogFrameTraits(windowName), {picTBar, lblTitle, cmdYes, cmdNo, animFrame});
}

void QuestionWindow::loadTexts()
{
    trapErrors(this, [this] {
        // Each text falls back to its built-in default when the language file lacks it. The window
        // title is copied again after the strip title changes.
        setCaption(*lblTitle, ReadLanguageText(text(m_texts.titleSection), text(m_texts.titleDefault)));
        setWindowTitle(lblTitle->text());
        setCaption(*m_prompt, ReadLanguageText(text(m_texts.promptSection), text(m_texts.promptDefault)));
        cmdYes->setCaption(ReadLanguageText(text(m_texts.yesSection), text(m_texts.yesDefault)));
        cmdNo->setCaption(ReadLanguageText(text(m_texts.noSection), text(m_texts.noDefault)));
    });
}

void QuestionWindow::unload() { frame->closeWindow(); }
