#pragma once

#include <QString>

struct MainForm;

// Printing from the main window: the printer list.
class Printing {
public:
    explicit Printing(MainForm& form) : w(form) {}

    // Fills the printer list and selects the chosen printer ([Printer] Device, else the
    // current printer). Runs every 100 ms from the toolbar timer, so it works from the
    // cached printer list and rebuilds the list only when something changed. No printer
    // at all disables the list and the print button; another failure is reported once.
    void GetPrinters();

    // The print button and Ctrl+P: the print confirmation, in either mode. Not built yet:
    // it does nothing.
    void cmdPrint_Click();

private:
    MainForm& w;
    QString m_filledFrom;     // what the list was last built from
    QString m_lastErrorShown; // a failure is reported once, not on every tick
};
