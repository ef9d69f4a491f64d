#pragma once

#include "platform/settings/IniFile.h"

#include <QString>

#include <limits>

// Every section and key of the settings file Lumeno.ini, and each reader's own default
// (readers of one key do not always agree, and each keeps its own).
struct SettingKey {
    const char* section;
    const char* key;
};

namespace Setting {
inline constexpr SettingKey DisplayMessage{"Display Message", "Value"};
inline constexpr SettingKey WelcomeShow{"Welcome", "Show"};
inline constexpr SettingKey TipsCrop{"Tips", "Crop"};
inline constexpr SettingKey SfxAdvanced{"SFX", "Advanced"};
inline constexpr SettingKey ResizeAdvanced{"Resize", "Advanced"};
inline constexpr SettingKey SlideshowDelay{"Slideshow", "Delay"};
inline constexpr SettingKey ScanAutoscan{"Scan", "Autoscan"};
inline constexpr SettingKey ScannerDevice{"Scanner", "Device"};
inline constexpr SettingKey GridValue{"Grid", "Value"};
inline constexpr SettingKey EmailValue{"E-mail", "Value"};
inline constexpr SettingKey SenderAddress{"Sender", "Address"};
inline constexpr SettingKey RecipientAddress{"Recipient", "Address"};
inline constexpr SettingKey PopartLevel{"Popart", "Level"};
inline constexpr SettingKey DialogsStyle{"Dialogs", "Style"};
inline constexpr SettingKey PrinterDevice{"Printer", "Device"};
inline constexpr SettingKey PrinterTimed{"Printer", "Timed"};
inline constexpr SettingKey PrinterTimer{"Printer", "Timer"};
inline constexpr SettingKey PrintButtonValue{"Print Button", "Value"};
inline constexpr SettingKey ScannerButtonValue{"Scanner Button", "Value"};
inline constexpr SettingKey MyDocsValue{"MyDocs", "Value"};
inline constexpr SettingKey WorkingDirectoryPath{"Working Directory", "Path"};
// Texts of the low-resolution notice and the e-mail dialog live in the settings file.
inline constexpr SettingKey ScreenMessageTitle{"ScreenMessageTitle", "Caption"};
inline constexpr SettingKey ScreenMessage{"ScreenMessage", "Caption"};
inline constexpr SettingKey ScreenMessageButton{"ScreenMessageButton", "Caption"};
inline constexpr SettingKey DlgEmailTitle{"DlgEmailTitle", "caption"};
inline constexpr SettingKey DlgEmailYourEmail{"DlgEmailYourEmail", "Caption"};
inline constexpr SettingKey DlgEmailSendto{"DlgEmailSendto", "Caption"};
inline constexpr SettingKey DlgEmailMessage{"DlgEmailMessage", "Caption"};
} // namespace Setting

// Any harmless example address; the user sets their own in the options dialog.
inline constexpr const char* kPlaceholderSenderAddress = "your.name@example.com";

namespace SettingDefault {

// The splash window.
namespace Splash {
inline constexpr const char* DisplayMessage = "1";
}

// The main window: SetMeUp, LoadSettingsFromINIFile and chkLMButtons.
namespace MainWindow {
inline constexpr const char* WelcomeShow = "1";
inline constexpr const char* SfxAdvanced = "0";
inline constexpr const char* ResizeAdvanced = "0";
inline constexpr const char* SlideshowDelay = "2"; // seconds
inline constexpr const char* ScanAutoscan = "0";
inline constexpr const char* ScannerDevice = "-1";
inline constexpr const char* DialogsStyle = "0";
inline constexpr const char* PopartLevel = "0";
inline constexpr const char* GridValue = "1";
inline constexpr const char* EmailValue = "0";
inline constexpr const char* PrinterTimed = "0";
inline constexpr const char* PrinterTimer = "1";
inline constexpr const char* PrinterDevice = "";
inline constexpr const char* SenderAddress = kPlaceholderSenderAddress;
inline constexpr const char* TipsCrop = "0";
inline constexpr const char* ScannerButtonValue = "0";
} // namespace MainWindow

// The options dialog. It shows what the program does without a setting, so that OK with
// nothing changed writes what the program was already doing: its defaults are the main
// window's, and two of its own. [Working Directory] Path: the user's documents folder, as
// the file dialogs take it.
namespace Options {
using namespace MainWindow;
inline constexpr const char* PrintButtonValue = "0";
inline constexpr const char* MyDocsValue = "1";
} // namespace Options

// The two save-changes windows.
namespace SaveChanges {
inline constexpr const char* DialogsStyle = "1";
}

// The print windows.
namespace PrintWindows {
inline constexpr const char* PrinterDevice = "";
inline constexpr const char* PrinterTimed = "0";
inline constexpr const char* PrinterTimer = "1";
} // namespace PrintWindows

// The file dialogs (own and system): [MyDocs] Value; [Working Directory] Path defaults to
// the user's documents folder.
namespace FileDialogs {
inline constexpr const char* MyDocsValue = "1";
}

// The e-mail dialog.
namespace Email {
inline constexpr const char* SenderAddress = kPlaceholderSenderAddress;
inline constexpr const char* RecipientAddress = "";
inline constexpr const char* Title = "E-mail Photo";
inline constexpr const char* YourEmail = "Your Address:";
inline constexpr const char* Sendto = "Send to:";
inline constexpr const char* Message = "Your Message:";
} // namespace Email

} // namespace SettingDefault

// The settings file of the installation folder, read afresh on every call; the timers,
// which read many times a second, read it as notified (ini::Freshness::Notified).
QString readSetting(SettingKey setting, const QString& defaultValue, ini::Freshness freshness = ini::Freshness::Checked);
bool writeSetting(SettingKey setting, const QString& value);

// A setting that holds a whole number: the number the file holds, rounded half to even,
// or the reader's default (one of SettingDefault's) when the key is missing or its value
// is no number from `lowest` to `highest`. A value edited by hand that cannot be read thus
// counts as its default, and says nothing; every other setting is still read as the file
// holds it.
int readWholeNumberSetting(SettingKey setting, const char* defaultValue, int lowest = std::numeric_limits<int>::min(),
                           int highest = std::numeric_limits<int>::max());
