#pragma once

#include <QObject>

class CanvasTools;
struct MainForm;

// The options dialog of the main window: Ctrl+Shift+O from the window's keys or from the
// canvas; after its OK the window reads the settings again.
class Options : public QObject {
    Q_OBJECT
public:
    Options(MainForm& form, CanvasTools& tools);
    ~Options() override;

    // Ctrl+Shift+O in the main window: the arrow tool's reset, then the dialog (with the
    // advanced items out of reach in simple mode).
    void show();

    // The simple-mode opening.
    void SimpleOption();

    // The canvas's own key-down: Ctrl+Shift+O opens the full dialog, whatever the mode.
    void picCanvas_KeyDown(int KeyCode, int Shift);

private:
    MainForm& w;
    CanvasTools& m_tools;
};
