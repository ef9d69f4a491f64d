#include "effects/Effects.h"

#include "canvas/PhotoDocument.h"
#include "effects/EffectRunner.h"
#include "effects/EffectSettings.h"
#include "effects/sfx/SpecialEffects.h"
#include "platform/effects/PixTwixEngine.h"
#include "shell/MainForm.h"
#include "shell/NotBuiltYet.h"

Effects::Effects(MainForm& form, PhotoDocument& photo, CanvasSelection& selection, ToolPanels& panels,
                 MainSettings& settings)
    : w(form), m_engine(std::make_unique<PixTwixEngine>()),
      m_runner(std::make_unique<EffectRunner>(form, selection, *m_engine)),
      m_settings(std::make_unique<EffectSettings>(form)),
      m_specialEffects(std::make_unique<SpecialEffects>(form, SpecialEffects::Areas{photo, panels, settings, *m_runner}))
{
    QObject::connect(&photo, &PhotoDocument::PictureChanged, &w, [this] { CreateDummyPicture(); });
}

Effects::~Effects() = default;

void Effects::CreateDummyPicture() { m_runner->CreateDummyPicture(); }

void Effects::cmdpnlSFXExit_Click() { m_specialEffects->cmdpnlSFXExit_Click(); }

void Effects::cmdExitColMgr_Click() { notBuiltYet::reached("Effects::cmdExitColMgr_Click"); }
