#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The open and save dialog control the program drives through properties, as one object
// kept for the whole life of its window: what an operation does not set keeps the value
// of the previous use (a save leaves FilterIndex 3 and Flags 2 for the next open, an open
// leaves the chosen path in FileName). The dialogs themselves are the system's, through
// FileDialogs, so tests answer them.
//
//   dialog.CancelError = true;
//   dialog.Filter = "JPEG Files (*.jpg)|*.jpg|All Files (*.*)|*.*";
//   dialog.ShowSave();          // throws AppError 32755 when cancelled
//   save(dialog.FileName);
class CommonDialog {
public:
    // Flags: the save dialog asks before it replaces an existing file.
    static constexpr int cdlOFNOverwritePrompt = 2;

    explicit CommonDialog(QWidget* owner = nullptr) : m_owner(owner) {}

    // Cancel throws AppError 32755 when set; otherwise it returns and nothing changes.
    bool CancelError = false;
    QString DialogTitle;
    // "Description|patterns|Description|patterns...", patterns separated by ";".
    QString Filter;
    // 1-based position in Filter; after a dialog was accepted, the one in use then.
    int FilterIndex = 1;
    int Flags = 0;
    QString InitDir;
    // Shown in the name box when the dialog opens; the chosen path after it.
    QString FileName;

    void ShowOpen();
    void ShowSave();

    // One entry of Filter as the dialogs take it.
    struct FilterEntry {
        QString description;   // as written, shown to the user
        QStringList patterns;  // "*.jpg", "*.*"
        QString qtNameFilter;  // the patterns made blind to letter case
        QString defaultSuffix; // "jpg" for "*.jpg"; "" for "*.*" and several patterns
    };
    // The entries of a filter text; a description without patterns is dropped, as the
    // system dialog did.
    static QList<FilterEntry> parseFilter(const QString& filter);
    // "*.jpg" -> "*.[jJ][pP][gG]": Windows matched file names without regard to case.
    static QString caseBlindPattern(const QString& pattern);

private:
    void show(bool save);

    QWidget* m_owner = nullptr;
};
