#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class asxToolButton;
class DialogFrame;
class TitleStrip;

// The section and English default of each of a question window's four texts in the
// language file (key "Caption").
struct QuestionTexts {
    const char* titleSection;
    const char* titleDefault;
    const char* promptSection;
    const char* promptDefault;
    const char* yesSection;
    const char* yesDefault;
    const char* noSection;
    const char* noDefault;
};

// What the program's yes/no questions share: the title strip with its title (and, in the
// save-changes questions, a close button on it), one line of prompt, and Yes and No with
// the animated faces. Each question is a fresh window per showing, destroyed once closed;
// its class keeps the animation counter, so a question asked again goes on with the faces
// where they stopped.
class QuestionWindow : public QWidget {
    Q_OBJECT
public:
    TitleStrip* picTBar = nullptr;
    QLabel* lblTitle = nullptr;
    asxToolButton* cmdYes = nullptr;
    asxToolButton* cmdNo = nullptr;
    asxToolButton* cmdExit = nullptr; // only where the question has a close button
    DialogFrame* frame = nullptr;

    // Closes the window; it is destroyed at the next turn of the event loop.
    void unload();

protected:
    enum class CloseButton { None, OnTitleStrip };

    QuestionWindow(QWidget* owner, const QString& windowName, qint16* animFrame, const QuestionTexts& texts,
                   CloseButton closeButton);

    QLabel* prompt() const { return m_prompt; }
    // Reads the four texts from the language file. A failure shows "Error"; the texts not
    // read by then keep their built-in values.
    void loadTexts();

private:
    QLabel* m_prompt = nullptr;
    QuestionTexts m_texts;
};
