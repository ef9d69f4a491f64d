#pragma once

// The question on leaving the main window: "Save Changes?" (frmSave) when the photo has
// unsaved changes, else "Exit ?" (frmExit); modal, with no owner. Returns once it is
// answered. By then the answer may have closed the main window (the window itself going
// at the next turn of the event loop) and brought the launcher back, or asked the program
// to end; or the photo is still open.

class PhotoFiles;

void showExitQuestion(PhotoFiles& files);
