#pragma once

class asxToolbar;

// The main toolbar `Toolbar1` as designed: 0, 0, 13785 x 855 twips and 24 places. Places
// 1 to 12 are empty buttons and separators lying under the large Open, Save, Print and
// Scan buttons, two buttons and a separator under each; then the keyed commands with
// their pictures and hints. At load the e-mail separator and button (14, 15) are hidden
// and Copy and Paste (17, 18) disabled.
void designMainToolbar(asxToolbar& Toolbar1);

// The first place of the keyed commands: the places before it lie under the large buttons.
inline constexpr int kFirstCommandPlace = 13;
