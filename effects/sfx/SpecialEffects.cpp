/*
 * Runs the twelve special effects from the floating toolbar FT4 and the settings panel. The
 * constructor builds the effect table, then the previews from the table's basic rows and the bar's
 * rows from its effect numbers, and connects four buttons. A bar key reaches choose(n), which
 * records n in gCurrentSFX and then either runs the basic row at once or starts the panel's
 * slide-in timer, depending on txtSFX. The panel's Apply later runs the advanced row of that
 * recorded effect, so a choice must come before Apply. Closing the panel runs independent clean-up
 * steps.
 */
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
#include "shell/CommandRights.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/ErrorTrap.h"
#include "shell/GuardedHandler.h"
#include "shell/MainSettings.h"
#include "shell/SettingsHolders.h"
#include "shell/ToolPanels.h"

#include <QTimer>

namespace {

// Effect number of Perspective, the only effect whose basic run checks gPerspectiveDone.
constexpr int kPerspective = 11;

// Odd toolbar positions only: effect 1 is button 1, effect 3 is button 5, effect 12 is button 23.
int buttonIndex(int effect) { return 2 * effect - 1; }

// Each preview pairs picSFX[n - 1] with button 2n - 1 and the basic operation, so effect 2 draws
// on picSFX[1] for button 3.
std::vector<PreviewMember> previewMembers(const SpecialEffectsParts& parts, const SpecialEffectTable& table)
{
    std::vector<PreviewMember> members;
    for (const SpecialEffect& effect : table)
        members.push_back({.surface = parts.picSFX[static_cast<std::size_t>(effect.number - 1)],
                           .buttonIndex = buttonIndex(effect.number),
                           .operation = effect.basic.operation});
    return members;
}

} // namespace

// m_table is declared before m_previews and m_bar, so it is filled before previewMembers and
// barRows read it. The texture lambda holds the runner's address and asks for picTexture on each
// call.
SpecialEffects::SpecialEffects(const SpecialEffectsParts& parts, toolEnding::Parts ending, const Areas& areas)
    : m_parts(parts), m_ending(ending), m_areas(areas),
      m_table(specialEffectTable({parts.panelSFX, &parts.holders->txtAngle, parts.cmdTool2, ending},
                                 [runner = &areas.runner]() -> const QImage& { return runner->picTexture(); })),
      m_previews(*parts.FT4, previewMembers(parts, m_table)),
      m_bar(areas.panels, areas.photo, FloatingBarButtons::Progress::Shown, barRows())
{
    // Nothing starts while other work is under way.
    m_connections = {
        connectGuardedUntrapped(m_parts.cmdTool10, &asxToolButton::Click, m_parts.window, [this] { cmdTool10_Click(); }),
        connectGuardedUntrapped(m_parts.FT4, &asxToolbar::ButtonClick, m_parts.window,
                                [this](int index, const QString& key) { FT4_ButtonClick(index, key); }),
        connectGuardedUntrapped(m_parts.panelSFX->cmdApplySFXNow, &asxToolButton::Click, m_parts.window,
                                [this] { cmdApplySFXNow_Click(); }),
        connectGuardedUntrapped(m_parts.panelSFX->cmdpnlSFXExit, &asxToolButton::Click, m_parts.window,
                                [this] { cmdpnlSFXExit_Click(); }),
    };
}

SpecialEffects::~SpecialEffects()
{
    // Each connection's lambda captures this, so all are cut here before the object goes.
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

// Numbers outside 1 to 12 are ignored; Perspective is skipped while gPerspectiveDone is set.
void SpecialEffects::ApplyBasicSFX(int n)
{
    if (!isEffect(n))
        return;
    if (n == kPerspective && effectFlags().gPerspectiveDone)
        return;
    m_areas.runner.run(effect(n).basic);
}

// No Perspective check here: the advanced row runs each time Apply asks.
void SpecialEffects::ApplyAdvancedSFX(int n)
{
    if (isEffect(n))
        m_areas.runner.run(effect(n).advanced);
}

void SpecialEffects::CreateThumbnailSFX()
{
    // Built from the canvas as it is now, so the previews follow earlier edits.
    m_previews.build(*m_parts.picCanvas, m_areas.runner.engine(), m_areas.runner.picTexture());
}

void SpecialEffects::cmdTool10_Click()
{
    // Without the right to act now, no other tool is left and the bar stays as it was.
    if (!commandRights::mayActNow(m_ending.rights, commandRights::Command::EffectsTool))
        return;
    effectToolButton::leaveOtherTools(m_ending, m_areas.photo, m_areas.panels, *m_parts.cmdTool10, *m_parts.hPager2);
    // A preview that cannot be made is reported; the toolbar still opens and works.
    trapErrors(m_parts.window, [this] { CreateThumbnailSFX(); });
    // The bar lies in its pager, and the pager is what shows and hides it.
    m_parts.FT4->setVisible(true);
    m_parts.hPager2->ResetScroll();
    // The pager's left edge is put level with FT1's.
    m_parts.hPager2->setLeft(m_parts.FT1->Left());
    // This toggles visibility: a second click on the button hides the bar again.
    m_parts.hPager2->setVisible(m_parts.hPager2->isHidden());
    m_parts.hPager2->raise();
}

std::vector<FloatingBarButtons::Row> SpecialEffects::barRows()
{
    std::vector<FloatingBarButtons::Row> rows;
    for (const SpecialEffect& effect : m_table)
        rows.push_back({QStringLiteral("keySFX%1").arg(effect.number), [this, n = effect.number] { choose(n); }});
    return rows;
}

// The index is not used; m_bar finds the row by its key.
void SpecialEffects::FT4_ButtonClick(int /*index*/, const QString& key) { m_bar.click(key); }

void SpecialEffects::choose(int n)
{
    if (effect(n).choosingEnablesSelectionTool)
        m_parts.cmdTool2->setEnabled(true);
    // Recorded before either branch, since Apply reads this later to pick the advanced row.
    ownEffectFlags().gCurrentSFX = static_cast<qint16>(n);
    // With txtSFX neither "0" nor "1", only the selection button and the recorded choice change.
    if (m_parts.holders->txtSFX == QLatin1String("0")) {
        ApplyBasicSFX(n);
    } else if (m_parts.holders->txtSFX == QLatin1String("1")) {
        ownEffectFlags().gAdvancedSFXApplied = true;
        m_parts.tmrAnimateSFX->start();
    }
}

// A recorded value outside 1 to 12 makes this do nothing.
void SpecialEffects::cmdApplySFXNow_Click() { ApplyAdvancedSFX(effectFlags().gCurrentSFX); }

void SpecialEffects::cmdpnlSFXExit_Click()
{
    SfxSettingsPanel& panel = *m_parts.panelSFX;
    runEachStep({
        [] { toolModes::disarmSelection(); },
        [this] { m_areas.panels.HideFloatingToolbars(); },
        // Below the window's inside: still shown there, and where the next slide-in starts.
        [this, &panel] {
            m_parts.tmrAnimateSFX->stop(); // closed while still rising, it stays closed
            panel.setTop(twips::fromPixelsY(m_parts.window->height()));
        },
        [this] {
            // The selection button is enabled again when the last chosen effect is 6 or 8.
            if (effectFlags().gCurrentSFX == 6 || effectFlags().gCurrentSFX == 8)
                m_parts.cmdTool2->setEnabled(true);
        },
        // The sliders' start values; the perspective style, the swatch and the reflection
        // direction stay as chosen.
        [&panel] { panel.resetSliders(); },
        [this] { m_areas.settings.chkLMButtons(); },
        [this] { m_parts.picCanvas->setMousePointer(ImageView::kDefaultPointer); },
    });
}
