/*
 * Factory helpers that create each panel control as a child of the given parent, so Qt's parent
 * ownership disposes of it. Each helper sets the control's caption or value and places it in
 * twips. Sliders, buttons and picture boxes place themselves through Move; labels, options and
 * check boxes go through placeInTwips.
 */
#include "shell/panels/PanelParts.h"

#include "platform/controls/Artwork.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/cpvSlider.h"
#include "platform/controls/TwipsPlacement.h"
#include "shell/panels/PictureBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace panelParts {

float rowTop(int row, int rows)
{
    constexpr float kRowGap = 120;
    // Example: 3 rows take 3 × 450 + 2 × 120 = 1590 twips, so row 0 starts at (1860 − 1590) / 2 =
    // 135 and row 1 at 135 + 570 = 705.
    const float total = rows * kRowHeight + (rows - 1) * kRowGap;
    return (kPageHeight - total) / 2 + row * (kRowHeight + kRowGap);
}

asxPowerBanner* addBanner(asxPanel& panel, float width, float height, const QString& caption)
{
    // Keeps the panel's position and sets only its size; the banner's width is then taken from the
    // same width.
    panel.Move(panel.Left(), panel.Top(), width, height);
    auto* banner = new asxPowerBanner(&panel);
    banner->Move(kBannerInset, kBannerInset, width - 2 * kBannerInset, kBannerHeight);
    banner->setCaption(caption);
    return banner;
}

asxToolButton* addCloseButton(asxPanel& panel, const asxPowerBanner& banner)
{
    // The close button's parent is the panel, not the banner, so it is the banner's sibling and
    // raise can lift it above it.
    auto* button = new asxToolButton(&panel);
    button->setPicture(artwork::icon(QStringLiteral("icons/exit.svg")));
    button->setButtonStyle(1);
    // Example: a banner at left 30 and top 30, 4000 wide and 375 high, puts the button at left
    // 4030 − 15 − 345 = 3670 and top 30 + (375 − 345) / 2 = 45.
    button->Move(banner.Left() + banner.Width() - kCloseButtonGap - kCloseButtonSide,
                 banner.Top() + (banner.Height() - kCloseButtonSide) / 2, kCloseButtonSide, kCloseButtonSide);
    button->raise(); // above the banner, so a press closes instead of starting a drag
    return button;
}

asxToolButton* addButton(QWidget& parent, const QString& caption, float left, float top, float width, float height)
{
    auto* button = new asxToolButton(&parent);
    button->setCaption(caption);
    button->Move(left, top, width, height);
    return button;
}

QLabel* addLabel(QWidget& parent, const QString& caption, float left, float top, float width, float height,
                 Qt::Alignment alignment)
{
    auto* label = new QLabel(&parent);
    setCaption(*label, caption);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    placeInTwips(label, left, top, width, height);
    return label;
}

QRadioButton* addOption(QWidget& parent, const QString& caption, float left, float top, float width, float height,
                        bool chosen)
{
    auto* option = new QRadioButton(&parent);
    setCaption(*option, caption);
    option->setChecked(chosen);
    placeInTwips(option, left, top, width, height);
    return option;
}

QCheckBox* addCheckBox(QWidget& parent, const QString& caption, float left, float top, float width, float height)
{
    auto* check = new QCheckBox(&parent);
    setCaption(*check, caption);
    placeInTwips(check, left, top, width, height);
    return check;
}

cpvSlider* addSlider(QWidget& parent, int minimum, int maximum, int start, float left, float top, float width, float height)
{
    auto* slider = new cpvSlider(&parent);
    slider->setMax(maximum);
    slider->setMin(minimum);
    slider->setValue(start);
    slider->Move(left, top, width, height);
    return slider;
}

PictureBox* addPictureBox(QWidget& parent, float left, float top, float width, float height)
{
    auto* box = new PictureBox(&parent);
    box->Move(left, top, width, height);
    return box;
}

} // namespace panelParts
