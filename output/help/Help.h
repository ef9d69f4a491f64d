#pragma once

class QWidget;

// The main window's help and ideas: the help key and F1, and the ideas key.
class Help {
public:
    // Its windows show over `window`.
    explicit Help(QWidget& window) : w(window) {}

    // F1 and the Help button: the help window over the main window.
    void LoadHelp();
    // The Ideas button: the ideas window over the main window.
    void ShowIdeas();

private:
    QWidget& w;
};
