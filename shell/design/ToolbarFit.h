#pragma once

class asxToolbar;

// The width in twips at which a bar shows all its buttons with its own margin after the
// last one, for bars whose design gives no width.
float widthToFit(const asxToolbar& bar);
