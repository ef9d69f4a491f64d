/*
 * Connects the special-effects settings panel's controls to small handlers. Each handler writes
 * one thing: a shared effect flag, the perspective angle in the settings holders, the swatch
 * colour, or the reflection toolbox's pressed look. The constructor makes every connection once,
 * and the sliders get none.
 */
#include "effects/EffectSettings.h"

#include "effects/EffectFlags.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "platform/units/Colour.h"
#include "platform/controls/asxToolbar.h"
#include "shell/panels/PictureBox.h"
#include "shell/SettingsHolders.h"

#include <QRadioButton>

namespace {
// Indices in optHighPass of the two perspective styles; optHighPass_Click sets txtAngle to 30 for
// the first and -30 for the second.
constexpr int kPerspectiveStyle1 = 3;
constexpr int kPerspectiveStyle2 = 4;
// ReflectToolbox1 button indices; ReflectToolbox1_ButtonClick maps down to gReflectDir 1 and up to
// 0.
constexpr int kReflectButtonDown = 1;
constexpr int kReflectButtonUp = 2;
} // namespace

EffectSettings::EffectSettings(SfxSettingsPanel& panelSFX, SettingsHolders& holders) : m_panel(panelSFX), m_holders(holders)
{
    SfxSettingsPanel& panel = m_panel;
    // Option buttons run their click logic also when code chooses them.
    for (int index = 0; index < static_cast<int>(panel.optHighPass.size()); ++index) {
        QObject::connect(panel.optHighPass[static_cast<std::size_t>(index)], &QRadioButton::toggled, &m_panel,
                         [this, index](bool on) {
                             // toggled also fires for the button being switched off. Only the one
                             // turning on runs the handler, so moving from option 1 to option 3
                             // calls optHighPass_Click(3) once.
                             if (on)
                                 optHighPass_Click(index);
                         });
    }
    QObject::connect(panel.optStretched, &QRadioButton::toggled, &m_panel, [this](bool on) {
        if (on)
            optStretched_Click();
    });
    QObject::connect(panel.optTiled, &QRadioButton::toggled, &m_panel, [this](bool on) {
        if (on)
            optTiled_Click();
    });
    QObject::connect(panel.picPallette, &PictureBox::MouseUp, &m_panel,
                     [this](int button, int shift, float x, float y) { picPallette_MouseUp(button, shift, x, y); });
    QObject::connect(panel.ReflectToolbox1, &asxToolbar::ButtonClick, &m_panel,
                     [this](int index, const QString&) { ReflectToolbox1_ButtonClick(index); });
}

void EffectSettings::optHighPass_Click(int index)
{
    // Indices 0 to 2 fall through both tests and leave txtAngle as it was.
    if (index == kPerspectiveStyle1)
        m_holders.txtAngle = QStringLiteral("30");
    else if (index == kPerspectiveStyle2)
        m_holders.txtAngle = QStringLiteral("-30");
}

void EffectSettings::optStretched_Click() { ownEffectFlags().gTextureTiled = 0; }

void EffectSettings::optTiled_Click() { ownEffectFlags().gTextureTiled = 1; }

void EffectSettings::picPallette_MouseUp(int, int, float x, float y)
{
    const PictureBox& palette = *m_panel.picPallette;
    // Turns the mouse position into a pixel of the palette's picture; no value means the point
    // lies outside that picture.
    const std::optional<QPoint> pixel = palette.picturePixelAt(x, y);
    if (!pixel)
        return;
    // The palette picture's RGB pixel is converted to the swatch's colour type before it is set.
    m_panel.CP1->setBackColor(qRgbToColour(palette.Picture().pixel(*pixel)));
}

void EffectSettings::ReflectToolbox1_ButtonClick(int index)
{
    // Any other index returns before the pressed look is touched, so the toolbox keeps its current
    // state.
    if (index == kReflectButtonDown)
        ownEffectFlags().gReflectDir = 1;
    else if (index == kReflectButtonUp)
        ownEffectFlags().gReflectDir = 0;
    else
        return;
    // The pressed look shows the direction the next reflection takes.
    asxToolbar& toolbox = *m_panel.ReflectToolbox1;
    // Both buttons are set on every valid click, so exactly one of the pair looks pressed
    // afterwards.
    toolbox.setButtonPressed(kReflectButtonDown, index == kReflectButtonDown);
    toolbox.setButtonPressed(kReflectButtonUp, index == kReflectButtonUp);
}
