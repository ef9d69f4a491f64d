#include "effects/EffectSettings.h"

#include "effects/panels/SfxSettingsPanel.h"
#include "platform/Colour.h"
#include "platform/controls/asxToolbar.h"
#include "effects/EffectFlags.h"
#include "shell/MainForm.h"
#include "shell/panels/PictureBox.h"

#include <QRadioButton>

namespace {
constexpr int kPerspectiveStyle1 = 3;
constexpr int kPerspectiveStyle2 = 4;
constexpr int kReflectButtonDown = 1;
constexpr int kReflectButtonUp = 2;
} // namespace

EffectSettings::EffectSettings(MainForm& form) : w(form)
{
    SfxSettingsPanel& panel = *w.panelSFX;
    // Option buttons run their click logic also when code chooses them.
    for (int index = 0; index < static_cast<int>(panel.optHighPass.size()); ++index) {
        QObject::connect(panel.optHighPass[static_cast<std::size_t>(index)], &QRadioButton::toggled, &w,
                         [this, index](bool on) {
                             if (on)
                                 optHighPass_Click(index);
                         });
    }
    QObject::connect(panel.optStretched, &QRadioButton::toggled, &w, [this](bool on) {
        if (on)
            optStretched_Click();
    });
    QObject::connect(panel.optTiled, &QRadioButton::toggled, &w, [this](bool on) {
        if (on)
            optTiled_Click();
    });
    QObject::connect(panel.picPallette, &PictureBox::MouseUp, &w,
                     [this](int button, int shift, float x, float y) { picPallette_MouseUp(button, shift, x, y); });
    QObject::connect(panel.ReflectToolbox1, &asxToolbar::ButtonClick, &w,
                     [this](int index, const QString&) { ReflectToolbox1_ButtonClick(index); });
}

void EffectSettings::optHighPass_Click(int index)
{
    if (index == kPerspectiveStyle1)
        w.holders.txtAngle = QStringLiteral("30");
    else if (index == kPerspectiveStyle2)
        w.holders.txtAngle = QStringLiteral("-30");
}

void EffectSettings::optStretched_Click() { ownEffectFlags().gTextureTiled = 0; }

void EffectSettings::optTiled_Click() { ownEffectFlags().gTextureTiled = 1; }

void EffectSettings::picPallette_MouseUp(int, int, float x, float y)
{
    const PictureBox& palette = *w.panelSFX->picPallette;
    const std::optional<QPoint> pixel = palette.picturePixelAt(x, y);
    if (!pixel)
        return;
    w.panelSFX->CP1->setBackColor(qRgbToColour(palette.Picture().pixel(*pixel)));
}

void EffectSettings::ReflectToolbox1_ButtonClick(int index)
{
    if (index == kReflectButtonDown)
        ownEffectFlags().gReflectDir = 1;
    else if (index == kReflectButtonUp)
        ownEffectFlags().gReflectDir = 0;
    else
        return;
    // The pressed look shows the direction the next reflection takes.
    asxToolbar& toolbox = *w.panelSFX->ReflectToolbox1;
    toolbox.setButtonPressed(kReflectButtonDown, index == kReflectButtonDown);
    toolbox.setButtonPressed(kReflectButtonUp, index == kReflectButtonUp);
}
