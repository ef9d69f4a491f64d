#pragma once

class SfxSettingsPanel;
struct SettingsHolders;

// The small handlers of the effect settings: the perspective style, the texture style, the
// background-colour palette and the reflection toolbox. The sliders need none: an effect
// reads them when it runs.
class EffectSettings {
public:
    // The handlers of `panelSFX`; the perspective's angle goes to txtAngle of `holders`.
    EffectSettings(SfxSettingsPanel& panelSFX, SettingsHolders& holders);

    // Options 3 and 4 choose the perspective's angle; the sharpen strengths (0 to 2)
    // change nothing.
    void optHighPass_Click(int index);
    void optStretched_Click();
    void optTiled_Click();
    // The palette's colour under the pointer becomes the swatch's, whatever the button;
    // outside the palette's picture the swatch keeps its colour.
    void picPallette_MouseUp(int button, int shift, float x, float y);
    void ReflectToolbox1_ButtonClick(int index);

private:
    SfxSettingsPanel& m_panel;
    SettingsHolders& m_holders;
};
