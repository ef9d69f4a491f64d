#pragma once

#include <QString>

// The main window's hidden value holders, with their design-time texts. Readers compare
// them with "0" and "1" and do nothing on any other text.
struct SettingsHolders {
    QString txtSFX = QStringLiteral("0");
    QString txtResizeMode = QStringLiteral("0");
    QString txtSSSFX = QStringLiteral("0");
    QString txtAutoScan = QStringLiteral("0");
    QString txtScannerButton = QStringLiteral("0");
    QString txtDlgs = QStringLiteral("0");
    QString txtBrioStyle = QStringLiteral("0");
    QString txtGrid = QStringLiteral("1");
    QString txtEmail = QStringLiteral("0");
    QString txtPrintTimer = QStringLiteral("0");
    QString txtCountDown = QStringLiteral("2");
    QString txtPrinter;
    QString txtYourEmail;
    QString txtCropTip = QStringLiteral("0");
    QString txtWelcome = QStringLiteral("0");
    QString txtMyDox = QStringLiteral("1");

    // Hand-over values between windows.
    QString txtSimplePath;
    QString txtSimpleSavePath;
    QString txtEmailAddress;
    QString txtMessage;
    QString txtSSPath;
    QString txtComma = QStringLiteral("\"");
    QString txtAngle = QStringLiteral("-30");
    QString txtBrowserPath;
    QString txtPrinterButton = QStringLiteral("0");
};
