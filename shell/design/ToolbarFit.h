#pragma once

class asxToolbar;

// The width in twips at which a bar shows all its buttons with its own margin after the
// last one, for bars whose design gives no width.
float widthToFit(const asxToolbar& bar);

// `twips`, or more where that width would cut a button: then the bar ends after that
// button, with its own margin, so that its last button always shows whole.
float widthShowingWholeButtons(const asxToolbar& bar, float twips);
