#include "effects/sfx/SpecialEffects.h"

#include "canvas/PhotoDocument.h"
#include "effects/EffectRunner.h"
#include "effects/EffectToolButton.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "platform/units/Twips.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/ErrorTrap.h"
#include "shell/GuardedHandler.h"
#include "shell/MainForm.h"
#include "shell/MainSettings.h"
#include "shell/ToolPanels.h"

#include <QTimer>

namespace {

constexpr int kPerspective = 11;

int buttonIndex(int effect) { return 2 * effect - 1; }

std::vector<PreviewMember> previewMembers(MainForm& w, const SpecialEffectTable& table)
{
    std::vector<PreviewMember> members;
    for (const SpecialEffect& effect : table)
        members.push_back({.surface = w.picSFX[static_cast<std::size_t>(effect.number - 1)],
                           .buttonIndex = buttonIndex(effect.number),
                           .operation = effect.basic.operation});
    return members;
}

} // namespace

SpecialEffects::SpecialEffects(MainForm& form, toolEnding::Parts ending, const Areas& areas)
    : w(form), m_ending(ending), m_areas(areas),
      m_table(specialEffectTable({form.panelSFX, &form.holders.txtAngle, form.cmdTool2, ending},
                                 [runner = &areas.runner]() -> const QImage& { return runner->picTexture(); })),
      m_previews(*form.FT4, previewMembers(form, m_table)),
      m_bar(areas.panels, areas.photo, FloatingBarButtons::Progress::Shown, barRows())
{
    // Nothing starts while other work is under way.
    m_connections = {
        connectGuardedUntrapped(w.cmdTool10, &asxToolButton::Click, &w, [this] { cmdTool10_Click(); }),
        connectGuardedUntrapped(w.FT4, &asxToolbar::ButtonClick, &w,
                                [this](int index, const QString& key) { FT4_ButtonClick(index, key); }),
        connectGuardedUntrapped(w.panelSFX->cmdApplySFXNow, &asxToolButton::Click, &w, [this] { cmdApplySFXNow_Click(); }),
        connectGuardedUntrapped(w.panelSFX->cmdpnlSFXExit, &asxToolButton::Click, &w, [this] { cmdpnlSFXExit_Click(); }),
    };
}

SpecialEffects::~SpecialEffects()
{
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

void SpecialEffects::ApplyBasicSFX(int n)
{
    if (!isEffect(n))
        return;
    if (n == kPerspective && effectFlags().gPerspectiveDone)
        return;
    m_areas.runner.run(effect(n).basic);
}

void SpecialEffects::ApplyAdvancedSFX(int n)
{
    if (isEffect(n))
        m_areas.runner.run(effect(n).advanced);
}

void SpecialEffects::CreateThumbnailSFX()
{
    m_previews.build(*w.picCanvas, m_areas.runner.engine(), m_areas.runner.picTexture());
}

void SpecialEffects::cmdTool10_Click()
{
    if (!photoFlags().gPhotoLoaded)
        return;
    effectToolButton::leaveOtherTools(m_ending, m_areas.photo, m_areas.panels, *w.cmdTool10, *w.hPager2);
    // A preview that cannot be made is reported; the toolbar still opens and works.
    trapErrors(&w, [this] { CreateThumbnailSFX(); });
    // The bar lies in its pager, and the pager is what shows and hides it.
    w.FT4->setVisible(true);
    w.hPager2->ResetScroll();
    w.hPager2->setLeft(w.FT1->Left());
    w.hPager2->setVisible(w.hPager2->isHidden());
    w.hPager2->raise();
}

std::vector<FloatingBarButtons::Row> SpecialEffects::barRows()
{
    std::vector<FloatingBarButtons::Row> rows;
    for (const SpecialEffect& effect : m_table)
        rows.push_back({QStringLiteral("keySFX%1").arg(effect.number), [this, n = effect.number] { choose(n); }});
    return rows;
}

void SpecialEffects::FT4_ButtonClick(int /*index*/, const QString& key) { m_bar.click(key); }

void SpecialEffects::choose(int n)
{
    if (effect(n).choosingEnablesSelectionTool)
        w.cmdTool2->setEnabled(true);
    ownEffectFlags().gCurrentSFX = static_cast<qint16>(n);
    if (w.holders.txtSFX == QLatin1String("0")) {
        ApplyBasicSFX(n);
    } else if (w.holders.txtSFX == QLatin1String("1")) {
        ownEffectFlags().gAdvancedSFXApplied = true;
        w.tmrAnimateSFX->start();
    }
}

void SpecialEffects::cmdApplySFXNow_Click() { ApplyAdvancedSFX(effectFlags().gCurrentSFX); }

void SpecialEffects::cmdpnlSFXExit_Click()
{
    SfxSettingsPanel& panel = *w.panelSFX;
    runEachStep({
        [] { toolModes::disarmSelection(); },
        [this] { m_areas.panels.HideFloatingToolbars(); },
        // Below the window's inside: still shown there, and where the next slide-in starts.
        [this, &panel] {
            w.tmrAnimateSFX->stop(); // closed while still rising, it stays closed
            panel.setTop(twips::fromPixelsY(w.height()));
        },
        [this] {
            if (effectFlags().gCurrentSFX == 6 || effectFlags().gCurrentSFX == 8)
                w.cmdTool2->setEnabled(true);
        },
        // The sliders' start values; the perspective style, the swatch and the reflection
        // direction stay as chosen.
        [&panel] { panel.resetSliders(); },
        [this] { m_areas.settings.chkLMButtons(); },
        [this] { w.picCanvas->setMousePointer(ImageView::kDefaultPointer); },
    });
}
