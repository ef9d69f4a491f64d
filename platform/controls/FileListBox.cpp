#include "platform/controls/FileListBox.h"

#include "platform/AppError.h"
#include "platform/system/RegularFile.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStringListModel>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// A burst of changes (a copy of many files) is read once, when it has settled.
constexpr int kRefreshDelayMs = 150;

// One pattern of the list, matched without regard to letter case. The usual "*.ext" is a
// plain comparison of the name's end; anything else goes through a wildcard expression.
class NamePattern {
public:
    explicit NamePattern(const QString& pattern)
    {
        static const QRegularExpression plainEnding(QStringLiteral("^\\*(\\.[^*?\\[\\]]+)$"));
        const QRegularExpressionMatch match = plainEnding.match(pattern);
        if (match.hasMatch())
            m_ending = match.captured(1);
        else
            m_wildcard = QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                            QRegularExpression::CaseInsensitiveOption);
    }
    bool matches(const QString& name) const
    {
        if (!m_ending.isEmpty())
            return name.endsWith(m_ending, Qt::CaseInsensitive);
        return m_wildcard.match(name).hasMatch();
    }

private:
    QString m_ending;
    QRegularExpression m_wildcard;
};

std::vector<NamePattern> patternsOf(const QString& pattern)
{
    std::vector<NamePattern> patterns;
    for (const QString& part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            patterns.emplace_back(trimmed);
    }
    return patterns;
}

QStringList filesIn(const QString& folder, const std::vector<NamePattern>& patterns)
{
    QStringList names;
    if (folder.isEmpty() || patterns.empty())
        return names;
    // Without QDir::Hidden hidden files stay out, as the list always did.
    QDirIterator entries(folder, QDir::Files);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        for (const NamePattern& pattern : patterns) {
            // Only the names that match are looked at on disk: a device or FIFO behind
            // a photo's name (a link to /dev/zero) is no photo.
            if (pattern.matches(name)) {
                if (regularFile::is(entries.filePath()))
                    names << name;
                break;
            }
        }
    }
    // Case-blind order, each name folded once, so thousands of files sort in a moment.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        keys.emplace_back(names.at(i).toCaseFolded(), i);
    std::sort(keys.begin(), keys.end(), [&names](const auto& a, const auto& b) {
        if (const int byFolded = a.first.compare(b.first); byFolded != 0)
            return byFolded < 0;
        return names.at(a.second) < names.at(b.second);
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto& key : keys)
        sorted << names.at(key.second);
    return sorted;
}

} // namespace

FileListBox::FileListBox(QWidget* parent) : QListView(parent)
{
    m_model = new QStringListModel(this);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true); // no per-row size query: long lists stay quick
    setTextElideMode(Qt::ElideMiddle);

    m_watcher = new QFileSystemWatcher(this);
    m_refreshSoon = new QTimer(this);
    m_refreshSoon->setSingleShot(true);
    m_refreshSoon->setInterval(kRefreshDelayMs);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_refreshSoon, qOverload<>(&QTimer::start));
    connect(m_refreshSoon, &QTimer::timeout, this, &FileListBox::Refresh);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && !m_relisting)
            emit Click();
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit Click();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit DblClick();
    });
}

void FileListBox::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    relist();
}

void FileListBox::setPath(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw AppError(ErrorNumber::PathNotFound, QStringLiteral("Path not found: %1").arg(folder));
    m_path = folder;
    watch(folder);
    relist();
}

int FileListBox::ListIndex() const
{
    const QModelIndex current = selectionModel()->currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void FileListBox::setListIndex(int index)
{
    if (index < 0 || index >= m_names.size()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentIndex(m_model->index(index));
}

QString FileListBox::FileName() const
{
    const int index = ListIndex();
    return index >= 0 ? m_names.value(index) : QString();
}

void FileListBox::Refresh()
{
    m_refreshSoon->stop();
    // A folder that was removed and made again is watched anew.
    watch(m_path);
    relist();
}

void FileListBox::relist()
{
    const QString chosen = FileName();
    QStringList names = filesIn(m_path, patternsOf(m_pattern));
    if (names == m_names)
        return;
    m_names = std::move(names);
    // Putting the new names in place is not a choice of the user's: no Click.
    m_relisting = true;
    m_model->setStringList(m_names);
    const int again = chosen.isEmpty() ? -1 : int(m_names.indexOf(chosen));
    if (again >= 0)
        setCurrentIndex(m_model->index(again));
    m_relisting = false;
}

void FileListBox::watch(const QString& folder)
{
    const QStringList watched = m_watcher->directories();
    if (watched.size() == 1 && watched.constFirst() == folder)
        return;
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        m_watcher->addPath(folder);
}
