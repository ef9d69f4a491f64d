#pragma once

#include "canvas/QuestionWindow.h"
#include "output/printing/PrintProgress.h"
#include "platform/devices/PrintingImageBox.h"

#include <QImage>
#include <QString>

#include <functional>

// What the simple-mode print questions are given by the main window.
struct PrintQuestionInputs {
    QWidget* owner = nullptr;
    QImage photo;          // the canvas picture
    QString printerDevice; // [Printer] Device as the main window holds it (txtPrinter)
    PrintProgressView progress;
};

// What "Print ?" and its Windows-style twin share: the title is the name of the printer
// that prints (the configured one when installed, else the default printer), the texts, the two print-lock settings read on load, the image box that prints,
// and No (or Escape) closing without printing.
class PrintQuestion : public QuestionWindow {
    Q_OBJECT
public:
    QLabel* lblPrint = nullptr;
    PrintingImageBox PhotoPrinter;
    QString txtPrintTimer; // [Printer] Timed
    QString txtCountDown;  // [Printer] Timer

    // Reads the print-lock settings, then the texts.
    void Form_Load();
    virtual void LoadLanguage();
    virtual void cmdYes_Click() = 0;
    void cmdNo_Click();

    // [Printer] Timer as a whole number; anything that is not one counts as "1".
    static qint16 printTimerValue(const QString& text);

protected:
    PrintQuestion(const QString& windowName, qint16* animFrame, const PrintQuestionInputs& inputs);

    // Loads a fresh window of the class and shows it modally; a failing load destroys it
    // and passes the error on.
    template <class Window> static void loadAndShow(const PrintQuestionInputs& inputs)
    {
        requirePrinter();
        auto* window = new Window(inputs);
        window->loadOrDiscard();
        showModal(window);
    }

    // Gives PhotoPrinter the photo, the configured printer when it is installed, the
    // orientation (landscape when the photo is at least as wide as high) and the job's
    // name, then `more` settings, then prints and closes. A failure shows "Error" and
    // leaves the window open with the user's choices.
    void printAndClose(const std::function<void()>& more);

    const PrintQuestionInputs& inputs() const { return m_inputs; }

private:
    // Without any printer the image box cannot start: AppError 0x8000FFFF.
    static void requirePrinter();
    QString printerUsed() const;
    void loadOrDiscard();
    static void showModal(QWidget* window);

    PrintQuestionInputs m_inputs;
};
