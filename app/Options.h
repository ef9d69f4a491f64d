#pragma once

#include <QObject>

class CanvasTools;
class ImageSurface;
class QTimer;
class QWidget;

// What the options dialog works with in the main window.
struct OptionsParts {
    QWidget* window = nullptr;         // the dialog shows over it
    ImageSurface* picCanvas = nullptr; // its key-down opens the dialog
    QTimer* tmrSettings = nullptr;     // reads the settings again after OK
};

// The options dialog of the main window: Ctrl+Shift+O from the window's keys or from the
// canvas; after its OK the window reads the settings again.
class Options : public QObject {
    Q_OBJECT
public:
    Options(const OptionsParts& parts, CanvasTools& tools);
    ~Options() override;

    // Ctrl+Shift+O in the main window: the arrow tool's reset, then the dialog (with the
    // advanced items out of reach in simple mode).
    void show();

    // The simple-mode opening.
    void SimpleOption();

    // The canvas's own key-down: Ctrl+Shift+O opens the full dialog, whatever the mode.
    void picCanvas_KeyDown(int KeyCode, int Shift);

private:
    OptionsParts m_parts;
    CanvasTools& m_tools;
};
