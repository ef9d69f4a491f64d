#pragma once

#include "platform/IniFile.h"

#include <QString>

#include <functional>

class ImageSurface;
class MainSettings;
class PhotoFiles;
class ProgressPanel;
class QComboBox;
class QWidget;
class ToolPanels;
class asxToolButton;
struct PrintProgressView;
struct SettingsHolders;

// What printing works with in the main window.
struct PrintingParts {
    QWidget* window = nullptr; // the dialogs and messages show over it
    asxToolButton* cmdPrint = nullptr;
    QComboBox* cboPrinter = nullptr;      // the printers, filled from the toolbar timer
    ImageSurface* picCanvas = nullptr;    // the photo printed
    ProgressPanel* pnlProgress = nullptr; // a large photo's print shows its progress
    SettingsHolders* holders = nullptr;   // the printer and the dialog style chosen
    // Whether the print command may act now (shell/CommandRights.h); asked by the button.
    std::function<bool()> mayPrintNow;
};

// Printing from the main window: the printer list, the print button and Ctrl+P, and the
// road through the system print dialog.
class Printing {
public:
    // Connects the print button.
    Printing(PrintingParts parts, ToolPanels& toolPanels, MainSettings& settings, PhotoFiles& files);

    // Fills the printer list and selects the chosen printer ([Printer] Device, else the
    // current printer). Runs every 100 ms from the toolbar timer, so it works from the
    // cached printer list and rebuilds the list only when something changed. No printer
    // at all disables the list and the print button; another failure is reported once.
    // False when no printer can be listed. The timer reads [Printer] Device as notified.
    bool GetPrinters(ini::Freshness freshness = ini::Freshness::Checked);

    // Ctrl+P, and the print button in simple mode: "Print ?" in the dialog style chosen
    // in the options. Without a photo nothing happens.
    void PrintPhotos();
    // The print button: simple mode asks "Print ?", advanced mode opens the advanced print
    // dialog on the photo. A failure shows "Error" and the window goes on.
    void cmdPrint_Click();
    // Prints the photo through the system print dialog, on the printer of the options
    // when it is installed. Cancelling the dialog is no error; a failure shows "Error".
    void AdvancedPrinting();

    // The main window's progress panel, as a print drives it.
    PrintProgressView progressView() const;

private:
    PrintingParts m_parts;
    ToolPanels& m_toolPanels;
    MainSettings& m_settings;
    PhotoFiles& m_files;
    QString m_filledFrom;     // what the list was last built from
    QString m_lastErrorShown; // a failure is reported once, not on every tick
};
