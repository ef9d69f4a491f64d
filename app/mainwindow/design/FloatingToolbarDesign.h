#pragma once

class asxToolbar;

// The floating toolbars as designed: 2295 twips high, hidden, their choices on the odd
// places with spacers (style 2, no key) on the even ones, each choice captioned with its
// English text (the language file replaces it later). Bars lying on the window start at
// Left 870 and their design Top; FT4 and FT5 lie in pagers at 0, 0.
//
// The preview bars (FT2 to FT6) give every choice the same width, a 120-pixel preview
// and its margins, so a bar keeps its layout when the previews arrive.

// FT1, selection shapes: "keySqr", "keyCircle", "keyLasso" at 1, 3, 5; 11445 wide.
void designSelectionToolbar(asxToolbar& FT1);
// FT2, rotation: "keyRotate1" to "keyRotate4" at 1, 3, 5, 7; 15000 wide. The three
// fixed turns get previews of the photo; free rotation has its own picture.
void designRotationToolbar(asxToolbar& FT2);
// FT3, colour modes: "keyBW", "keyGS", "keySepia", "keyInvert"; 12645 wide.
void designColourModeToolbar(asxToolbar& FT3);
// FT4, special effects: "keySFX1" to "keySFX12" at 1, 3, ..., 23; as wide as its buttons.
void designSpecialEffectsToolbar(asxToolbar& FT4);
// FT5, frames: "keyFrame1" to "keyFrame8" at 1, 3, ..., 15, pictures only; as wide as its
// buttons.
void designFramesToolbar(asxToolbar& FT5);
// FT6, adjustments: "keyBrightness", "keyContrast", "keySaturation"; 9645 wide.
void designAdjustmentToolbar(asxToolbar& FT6);
