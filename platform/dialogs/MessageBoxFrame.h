#pragma once

class QMessageBox;

// A message box dressed as the program's own small windows are: no frame of the window
// manager's, so nothing to minimise or maximise (a box minimised took the window it
// belongs to down with it and left the screen empty), but a title strip of its own along
// the top that shows the box's title and moves the box when dragged, and an outline.
void frameMessageBox(QMessageBox& box);
