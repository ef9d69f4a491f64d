#pragma once

#include <QString>
#include <Qt>

class asxPanel;
class asxPowerBanner;
class asxToolButton;
class cpvSlider;
class PictureBox;
class QCheckBox;
class QLabel;
class QRadioButton;
class QWidget;

// The pieces every sliding panel is built from, with the measures they share (twips).
namespace panelParts {

// The banner across a panel's top.
inline constexpr float kBannerInset = 30;
inline constexpr float kBannerHeight = 375;
// The close button sits on the banner's right end, square, centred in its height.
inline constexpr float kCloseButtonSide = 345;
inline constexpr float kCloseButtonGap = 15;

// The settings page (a picture box) below the banner and the column of buttons beside it,
// as laid out in the effect-settings and adjust panels.
inline constexpr float kPageLeft = 60;
inline constexpr float kPageTop = 465;
inline constexpr float kPageWidth = 5370;
inline constexpr float kPageHeight = 1860;
inline constexpr float kButtonColumnLeft = 5520;
inline constexpr float kButtonColumnWidth = 1395;
inline constexpr float kButtonHeight = 600;

// A row of a page: a label on the left, its slider to the right.
inline constexpr float kRowHeight = 450;
inline constexpr float kRowLabelLeft = 120;
inline constexpr float kRowLabelWidth = 1440;
inline constexpr float kRowSliderLeft = 1620;
inline constexpr float kRowSliderWidth = 3630;
// Top of row `row` (from 0) of `rows` rows centred in a page.
float rowTop(int row, int rows);

// Sizes the panel and puts its banner across the top: 30 in from the left and top edges,
// 375 high, as wide as the panel less 60.
asxPowerBanner* addBanner(asxPanel& panel, float width, float height, const QString& caption);
// A picture-only close button at the banner's right end.
asxToolButton* addCloseButton(asxPanel& panel, const asxPowerBanner& banner);

asxToolButton* addButton(QWidget& parent, const QString& caption, float left, float top, float width, float height);
// Plain text, access-key markers resolved; long texts wrap.
QLabel* addLabel(QWidget& parent, const QString& caption, float left, float top, float width, float height,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
QRadioButton* addOption(QWidget& parent, const QString& caption, float left, float top, float width, float height,
                        bool chosen = false);
QCheckBox* addCheckBox(QWidget& parent, const QString& caption, float left, float top, float width, float height);
cpvSlider* addSlider(QWidget& parent, int minimum, int maximum, int start, float left, float top, float width,
                     float height = kRowHeight);
PictureBox* addPictureBox(QWidget& parent, float left, float top, float width, float height);

} // namespace panelParts
