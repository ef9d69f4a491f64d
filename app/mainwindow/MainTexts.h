#pragma once

#include <QList>
#include <QString>

class MainWindow;

// The main window's texts from the language file, read each time the window loads.
class MainTexts {
public:
    explicit MainTexts(MainWindow& window) : w(window) {}

    // The status-bar line, then every other text of the window, one lookup and one property
    // each. The first text a control refuses ends the pass with an "Error" box; the texts
    // after it keep what they showed.
    void LoadLanguage();

    struct Text {
        QString section;
        QString englishDefault;
    };
    // The sections LoadLanguage reads, in its order, each with the English default it
    // passes (a section read twice is listed twice). The status bar comes first.
    static QList<Text> sections();

private:
    MainWindow& w;
};
