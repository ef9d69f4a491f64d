// Lowers a canvas tool's flag from the effects' code, which only the canvas tools may do.
void dropTheSelection() { ownToolFlags().gSelectActive = false; }
