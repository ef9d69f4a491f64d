#pragma once

struct MainForm;

// The help pages and the ideas window.
class Help {
public:
    explicit Help(MainForm& form) : w(form) {}

    // F1 and the Help button. Not built yet: it does nothing.
    void LoadHelp();
    // The Ideas button. Not built yet: it does nothing.
    void ShowIdeas();

private:
    [[maybe_unused]] MainForm& w;
};
