#pragma once

#include <QListView>
#include <QStringList>

class QFileSystemWatcher;
class QStringListModel;
class QTimer;

// A list of the files in one folder whose names match a pattern ("*.jpg;*.png"), sorted
// by name. Names match without regard to letter case and are shown as plain text;
// hidden files and folders are not listed. The list follows the folder while it is shown:
// files that come or go appear or vanish, and a folder that disappears leaves an empty
// list. Built for folders of many thousands of files.
class FileListBox : public QListView {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    // Patterns separated by ";". Setting it lists the folder again.
    QString Pattern() const { return m_pattern; }
    void setPattern(const QString& pattern);

    // The folder listed. A folder that does not exist throws AppError 76 "Path not found"
    // and the list keeps the folder it had.
    QString Path() const { return m_path; }
    void setPath(const QString& folder);

    int ListCount() const { return int(m_names.size()); }
    QString List(int index) const { return m_names.value(index); }
    // -1 when no file is selected.
    int ListIndex() const;
    void setListIndex(int index);
    // The selected file's name without its folder; "" when none is selected.
    QString FileName() const;

    // Reads the folder again now (the list also does so by itself shortly after the
    // folder changes).
    void Refresh();

signals:
    // A file was chosen, by the mouse or the keys.
    void Click();
    void DblClick();

private:
    void relist();
    void watch(const QString& folder);

    QString m_pattern = QStringLiteral("*.*");
    QString m_path;
    QStringList m_names;
    QStringListModel* m_model = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_refreshSoon = nullptr;
    bool m_relisting = false;
};
