#pragma once

class MainWindow;

// The main window's texts from the language file.
class MainTexts {
public:
    explicit MainTexts(MainWindow& window) : w(window) {}

    void LoadLanguage();

private:
    MainWindow& w;
};
