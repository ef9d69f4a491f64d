/*
 * Owns the effect engine, the runner, the effect settings and the special-effects tool, and links
 * them to the photo and the adjust panel. Closing the adjust panel resets the tool state and parks
 * the panel for its next slide-in.
 */
#include "effects/Effects.h"

#include "canvas/PhotoDocument.h"
#include "effects/EffectFlags.h"
#include "effects/EffectRunner.h"
#include "effects/EffectSettings.h"
#include "effects/sfx/SpecialEffects.h"
#include "effects/panels/ColourManagerPanel.h"
#include "platform/units/Twips.h"
#include "platform/controls/asxToolButton.h"
#include "platform/effects/PixTwixEngine.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/GuardedHandler.h"
#include "shell/MainSettings.h"
#include "shell/ToolPanels.h"

#include <QTimer>

// Members are built in declaration order, and that order matters: the runner binds *m_engine, and
// the special-effects tool takes *m_runner, so each must exist before the next.
Effects::Effects(const EffectsParts& parts, toolEnding::Parts ending, PhotoDocument& photo, CanvasSelection& selection,
                 ToolPanels& panels, MainSettings& settings)
    : m_parts(parts), m_photo(photo), m_panels(panels), m_mainSettings(settings),
      m_engine(std::make_unique<PixTwixEngine>()),
      m_runner(std::make_unique<EffectRunner>(parts.runner, selection, *m_engine)),
      m_settings(std::make_unique<EffectSettings>(*parts.specialEffects.panelSFX, *parts.holders)),
      m_specialEffects(std::make_unique<SpecialEffects>(parts.specialEffects, ending,
                                                        SpecialEffects::Areas{photo, panels, settings, *m_runner}))
{
    // On every change of the photo, the previews are emptied and the 480-pixel working copy is
    // remade.
    QObject::connect(&photo, &PhotoDocument::PictureChanged, m_parts.window, [this] { CreateDummyPicture(); });
    connectGuardedUntrapped(m_parts.pnlColmgr->cmdExitColMgr, &asxToolButton::Click, m_parts.window,
                            [this] { cmdExitColMgr_Click(); });
}

Effects::~Effects() = default;

void Effects::CreateDummyPicture() { m_runner->CreateDummyPicture(); }

void Effects::cmdpnlSFXExit_Click() { m_specialEffects->cmdpnlSFXExit_Click(); }

void Effects::leaveSettingsPanel()
{
    EffectFlags& g = ownEffectFlags();
    // Only when an advanced effect opened the panel. The flag is cleared before closing, so a
    // second call does nothing.
    if (!g.gAdvancedSFXApplied)
        return;
    g.gAdvancedSFXApplied = false;
    cmdpnlSFXExit_Click();
}

void Effects::cmdExitColMgr_Click()
{
    toolModes::disarmSelection();
    toolModes::setFreeResize(false);
    m_photo.setRDMode(false);
    m_panels.HideFloatingToolbars();
    // Gives the command rights back, so effects may run on the photo again.
    commandRights::toolLetsGo(m_parts.runner.rights);
    m_mainSettings.chkLMButtons();
    // Parked below the window's inside, where its slide-in starts, and hidden.
    m_parts.tmrAniAdjust->stop(); // closed while still rising, it stays closed
    // The window height in pixels becomes twips for the panel's top, placing it just below the
    // visible area.
    m_parts.pnlColmgr->setTop(twips::fromPixelsY(m_parts.window->height()));
    m_parts.pnlColmgr->setVisible(false);
}
