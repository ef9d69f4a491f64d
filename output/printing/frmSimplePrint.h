#pragma once

#include "output/printing/PrintProgress.h"

#include <QWidget>

#include <functional>

class DialogFrame;
class ImageSurface;
class PreviewPage;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class RingShape;
class TitleStrip;
class asxToolButton;

// What the advanced print dialog is given by the main window.
struct AdvancedPrintInputs {
    QWidget* owner = nullptr;
    PrintProgressView progress;
    std::function<void()> advancedPrinting; // the main window's print road through the system dialog
};

// The advanced print dialog: a printer, a number of copies (1 to 99) and one of four
// layouts, each shown as a little page with the photo on it: the lower half of a portrait
// page, the right half of a landscape page, a whole portrait or a whole landscape page.
// Yes prints the photo into the chosen layout on the chosen printer, which then stays the
// current printer; "Advanced..." closes and prints through the system print dialog.
// A fresh window per showing, destroyed once closed. Escape does not close it.
class frmSimplePrint : public QWidget {
    Q_OBJECT
public:
    // Loads a fresh window (its load runs). The caller gives picCanvas the photo, runs
    // UpdatePreviews and shows it modally.
    static frmSimplePrint* load(const AdvancedPrintInputs& inputs);

    void Form_Load();
    void LoadLanguage();
    void LoadPrinters();
    void UpdatePreviews();
    void fitPhoto(double& X, double& Y, double& W, double& H) const;

    void picPrint1_Click();
    void ImageX1_Click();
    void picPrint2_Click();
    void ImageX2_Click();
    void ImageX3_Click();
    void ImageX4_Click();
    void cmdYes_Click();
    void cmdNo_Click();
    void cmdAdvancePrinting_Click();
    void txtNumbers_GotFocus();
    // Discards (sets to 0) a key that is neither a digit nor Backspace.
    void txtNumbers_KeyPress(int& KeyAscii);

    // The layout chosen (1 to 4) by the option buttons.
    int chosenLayout() const;

    TitleStrip* picTBar = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblPrint = nullptr;
    QLabel* lblPrinter = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* lblNumberofcopies = nullptr;
    QLineEdit* txtNumbers = nullptr;
    PreviewPage* picPrint1 = nullptr;
    PreviewPage* picPrint2 = nullptr;
    QFrame* Line4 = nullptr;
    QFrame* Line5 = nullptr;
    ImageSurface* ImageX1 = nullptr;
    ImageSurface* ImageX2 = nullptr;
    ImageSurface* ImageX3 = nullptr;
    ImageSurface* ImageX4 = nullptr;
    RingShape* shpRing = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    ImageSurface* picCanvas = nullptr; // the photo to print, never shown
    asxToolButton* cmdYes = nullptr;
    asxToolButton* cmdNo = nullptr;
    asxToolButton* cmdAdvancePrinting = nullptr;
    DialogFrame* frame = nullptr;

    static constexpr int kMostCopiesDigits = 2;
    static inline qint16 mAnimFrame = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmSimplePrint(const AdvancedPrintInputs& inputs);
    void buildPreviews();
    void chooseLayout(int layout);
    void unload();

    AdvancedPrintInputs m_inputs;
};
