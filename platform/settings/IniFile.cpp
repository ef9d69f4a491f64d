#include "platform/settings/IniFile.h"

#include "platform/settings/IniValueText.h"
#include "platform/settings/Windows1252.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/FileStamp.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace ini {
namespace {

// Larger files are not settings files; refusing them keeps a stray huge file from
// stalling every settings read.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray trimBlanks(const QByteArray& bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && isBlank(bytes[begin]))
        ++begin;
    while (end > begin && (isBlank(bytes[end - 1]) || bytes[end - 1] == '\r'))
        --end;
    return bytes.mid(begin, end - begin);
}

struct Line {
    qsizetype start = 0; // offset of the first byte of the line
    qsizetype end = 0;   // offset just past its text, before the line break
    qsizetype next = 0;  // offset of the next line
};

// A line ends at CR LF, at a lone LF or at a lone CR: files from old editors and pasted
// text use any of them, and Windows reads them all as line breaks.
std::vector<Line> splitLines(const QByteArray& data)
{
    std::vector<Line> lines;
    // An editor saving UTF-8 may begin the file with a byte order mark; it is no part of
    // the first line, and a write keeps it where it is.
    qsizetype pos = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype size = data.size();
    while (pos < size) {
        Line line;
        line.start = pos;
        qsizetype end = pos;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        line.end = end;
        if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')
            line.next = end + 2;
        else
            line.next = end < size ? end + 1 : size;
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

enum class LineKind { Other, Section, Entry };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;        // section name or key
    QByteArray rawValue; // entries only, blanks around it dropped
};

ParsedLine parseLine(const QByteArray& data, const Line& line)
{
    const QByteArray text = trimBlanks(data.mid(line.start, line.end - line.start));
    ParsedLine parsed;
    if (text.isEmpty() || text.startsWith(';'))
        return parsed;
    if (text.startsWith('[')) {
        // As Windows reads a header: the name ends at the first ']', anything after it is
        // ignored, and a header whose ']' is missing still names its section.
        const qsizetype close = text.indexOf(']', 1);
        const QByteArray name = close < 0 ? text.mid(1) : text.mid(1, close - 1);
        parsed.kind = LineKind::Section;
        parsed.name = windows1252::decode(trimBlanks(name));
        return parsed;
    }
    const qsizetype equals = text.indexOf('=');
    if (equals <= 0)
        return parsed;
    parsed.kind = LineKind::Entry;
    parsed.name = windows1252::decode(trimBlanks(text.left(equals)));
    parsed.rawValue = trimBlanks(text.mid(equals + 1));
    return parsed;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString unquote(const QByteArray& raw)
{
    QByteArray value = raw;
    if (value.size() >= 2) {
        const char first = value.front();
        if ((first == '"' || first == '\'') && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return iniValueText::decode(value);
}

std::optional<QByteArray> readWholeFile(const QString& filePath)
{
    const QFileInfo info(filePath);
    if (!info.exists() || !info.isFile() || info.size() > kMaxFileSize)
        return std::nullopt;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Names compare as Windows compares them, without regard to case: folded one character
// at a time, as QString::compare does with Qt::CaseInsensitive.
QString foldedName(const QString& name)
{
    // Names are nearly always plain ASCII, where folding is lowering; the timers read a
    // setting ten times a second.
    if (std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return name.toLower();
    QString folded;
    folded.reserve(name.size());
    for (char32_t c : name.toUcs4())
        folded += QStringView(QChar::fromUcs4(QChar::toCaseFolded(c)));
    return folded;
}

// What a read needs of one file: for the first section of each name, the first entry of
// each key with its value as written (blanks around it dropped).
struct Snapshot {
    QHash<QString, QHash<QString, QByteArray>> sections;
};

// How the file stood on disk when last read: a file written since (by this program, whose
// writes replace the file, or by an editor) is read again.
std::optional<FileStamp> stampOf(const QString& filePath)
{
    const std::optional<FileStamp> stamp = FileStamp::of(filePath);
    if (!stamp || !stamp->regularFile || stamp->size > kMaxFileSize)
        return std::nullopt;
    return stamp;
}

std::shared_ptr<const Snapshot> snapshotOf(const QByteArray& data);

// The language file is asked for every caption of every window: it is read once and the
// answers come from memory while the file stays as it was.
std::shared_ptr<const Snapshot> readSnapshot(const QString& filePath)
{
    struct Kept {
        FileStamp stamp;
        std::shared_ptr<const Snapshot> snapshot;
    };
    static QMutex mutex;
    static QHash<QString, Kept> kept;
    constexpr int kFilesKept = 8;

    const std::optional<FileStamp> stamp = stampOf(filePath);
    if (!stamp)
        return nullptr;
    {
        const QMutexLocker lock(&mutex);
        const auto it = kept.constFind(filePath);
        if (it != kept.constEnd() && it->stamp == *stamp)
            return it->snapshot;
    }
    const auto data = readWholeFile(filePath);
    if (!data)
        return nullptr;
    std::shared_ptr<const Snapshot> snapshot = snapshotOf(*data);
    // Only a file that did not change while it was read is kept, and only once its time
    // stamps have settled: a file written again within the file system's clock tick could
    // otherwise keep the same stamp with other contents.
    if (stamp->settled() && stampOf(filePath) == stamp) {
        const QMutexLocker lock(&mutex);
        if (kept.size() >= kFilesKept)
            kept.clear();
        kept.insert(filePath, Kept{*stamp, snapshot});
    }
    return snapshot;
}

// The files read with Freshness::Notified: what each held when last read, trusted until the
// file system reports a change to the file or to its folder (an editor or this program may
// replace the file by renaming another over it, which only the folder sees).
class WatchedFiles {
public:
    static WatchedFiles& instance()
    {
        static WatchedFiles watched;
        return watched;
    }

    // Nothing when the caller is not on the thread where the reports arrive.
    std::optional<std::shared_ptr<const Snapshot>> snapshot(const QString& filePath)
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return std::nullopt;
        {
            const QMutexLocker lock(&m_mutex);
            if (!m_watcher) {
                // A new application object: nothing heard before it counts.
                m_watcher = new QFileSystemWatcher(app);
                QObject::connect(m_watcher, &QFileSystemWatcher::fileChanged, m_watcher,
                                 [this](const QString& path) { changed(path); });
                QObject::connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_watcher,
                                 [this](const QString& folder) { folderChanged(folder); });
                m_files.clear();
            }
            const auto it = m_files.constFind(filePath);
            if (it != m_files.constEnd() && !it->stale)
                return it->snapshot;
            // Trusted from here on: a change from now on, even while the file is read below,
            // is reported and makes the next read look again.
            m_files[filePath] = Entry{};
        }
        watch(filePath);
        std::shared_ptr<const Snapshot> read = readSnapshot(filePath);
        const QMutexLocker lock(&m_mutex);
        const auto it = m_files.find(filePath);
        if (it != m_files.end() && !it->stale)
            it->snapshot = read;
        return read;
    }

    // The file changed: reported by the file system, or written by this program, whose
    // next read then looks at once, before the report arrives.
    void changed(const QString& filePath)
    {
        const QMutexLocker lock(&m_mutex);
        const auto it = m_files.find(filePath);
        if (it != m_files.end())
            it->stale = true;
    }

private:
    struct Entry {
        bool stale = false;
        std::shared_ptr<const Snapshot> snapshot; // null: no readable file
    };

    void folderChanged(const QString& folder)
    {
        const QMutexLocker lock(&m_mutex);
        for (auto it = m_files.begin(); it != m_files.end(); ++it)
            if (QFileInfo(it.key()).absolutePath() == folder)
                it->stale = true;
    }

    // The file's own watch follows one file: once it changed it may be another file under
    // the same name, which the next read watches afresh.
    void watch(const QString& filePath)
    {
        const QString folder = QFileInfo(filePath).absolutePath();
        if (m_watcher->files().contains(filePath))
            m_watcher->removePath(filePath);
        if (!m_watcher->directories().contains(folder) && QFileInfo(folder).isDir())
            m_watcher->addPath(folder);
        if (QFileInfo(filePath).isFile())
            m_watcher->addPath(filePath);
    }

    QMutex m_mutex;
    QPointer<QFileSystemWatcher> m_watcher; // lives on the application's thread, with it
    QHash<QString, Entry> m_files;
};

std::shared_ptr<const Snapshot> readSnapshot(const QString& filePath, Freshness freshness)
{
    if (freshness == Freshness::Notified)
        if (auto watched = WatchedFiles::instance().snapshot(filePath))
            return *watched;
    return readSnapshot(filePath);
}

struct Location {
    std::optional<std::size_t> sectionLine;       // index of the header line
    std::optional<std::size_t> lastLineOfSection; // last non-blank line within the section
    std::optional<std::size_t> entryLine;         // the key's line
};

Location locate(const QByteArray& data, const std::vector<Line>& lines, const QString& section, const QString& key)
{
    Location where;
    bool inWantedSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = parseLine(data, lines[i]);
        if (parsed.kind == LineKind::Section) {
            if (where.sectionLine && inWantedSection)
                inWantedSection = false; // a second section of the same name is not read
            if (!where.sectionLine && sameName(parsed.name, section)) {
                where.sectionLine = i;
                where.lastLineOfSection = i;
                inWantedSection = true;
            }
            continue;
        }
        if (!inWantedSection)
            continue;
        if (!trimBlanks(data.mid(lines[i].start, lines[i].end - lines[i].start)).isEmpty())
            where.lastLineOfSection = i;
        if (parsed.kind == LineKind::Entry && sameName(parsed.name, key)) {
            where.entryLine = i;
            return where;
        }
    }
    return where;
}

std::shared_ptr<const Snapshot> snapshotOf(const QByteArray& data)
{
    auto snapshot = std::make_shared<Snapshot>();
    QHash<QString, QByteArray>* section = nullptr; // the section being read, if it is the first of its name
    for (const Line& line : splitLines(data)) {
        ParsedLine parsed = parseLine(data, line);
        if (parsed.kind == LineKind::Section) {
            const QString name = foldedName(parsed.name);
            section = snapshot->sections.contains(name) ? nullptr : &snapshot->sections[name];
        } else if (parsed.kind == LineKind::Entry && section) {
            const QString key = foldedName(parsed.name);
            if (!section->contains(key))
                section->insert(key, parsed.rawValue);
        }
    }
    return snapshot;
}

// New lines use the break the file already uses, so a hand-edited file stays one style.
QByteArray lineBreakOf(const QByteArray& data)
{
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] == '\n')
            return "\n";
        if (data[i] == '\r')
            return (i + 1 < data.size() && data[i + 1] == '\n') ? "\r\n" : "\r";
    }
    return "\r\n"; // new files use the Windows line break so other INI tools read them
}

// Windows cuts the trailing spaces of a default (only spaces, not tabs).
QString withoutTrailingSpaces(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// A line break inside a value would end the line early and turn the rest into keys of
// their own, so it becomes a blank. A value with blanks at either end, or one that a pair
// of quotes encloses, is put in double quotes, which the read takes off again: written
// bare, it would read back without them.
QByteArray valueAsWritten(const QString& text)
{
    QString flat = text;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QByteArray bytes = iniValueText::encode(flat);
    const bool blankAtAnEnd = !bytes.isEmpty() && (isBlank(bytes.front()) || isBlank(bytes.back()));
    const bool enclosed
        = bytes.size() >= 2 && (bytes.front() == '"' || bytes.front() == '\'') && bytes.back() == bytes.front();
    if (blankAtAnEnd || enclosed)
        bytes = '"' + bytes + '"';
    return bytes;
}

} // namespace

QString readValue(const QString& filePath, const QString& section, const QString& key, const QString& defaultValue,
                  Freshness freshness)
{
    QString result = withoutTrailingSpaces(defaultValue);
    const QString cleanSection = section.trimmed();
    const QString cleanKey = key.trimmed();
    if (!cleanSection.isEmpty() && !cleanKey.isEmpty()) {
        if (const auto snapshot = readSnapshot(filePath, freshness)) {
            const auto section = snapshot->sections.constFind(foldedName(cleanSection));
            if (section != snapshot->sections.constEnd()) {
                const auto entry = section->constFind(foldedName(cleanKey));
                if (entry != section->constEnd())
                    result = unquote(*entry);
            }
        }
    }
    return result.left(kMaxValueLength);
}

namespace {

// A name that reads back as written: on one line (a lone CR ends a line as LF does) and
// in the file's code page, where any other character would be stored as '?'.
bool readableName(const QString& name)
{
    if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
        return false;
    return windows1252::decode(windows1252::encode(name)) == name;
}

} // namespace

bool keepsAsWritten(const QString& value)
{
    return value.size() <= kMaxValueLength && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'));
}

bool writeValue(const QString& filePath, const QString& section, const QString& key, const QString& value)
{
    const QString cleanSection = section.trimmed();
    const QString cleanKey = key.trimmed();
    if (cleanSection.isEmpty() || cleanKey.isEmpty() || cleanSection.contains(QLatin1Char(']'))
        || cleanKey.contains(QLatin1Char('=')) || cleanKey.startsWith(QLatin1Char('['))
        || cleanKey.startsWith(QLatin1Char(';')) || !readableName(cleanSection) || !readableName(cleanKey))
        return false;

    const QFileInfo info(filePath);
    QByteArray data;
    if (info.exists()) {
        const auto existing = readWholeFile(filePath);
        if (!existing)
            return false; // a folder, an unreadable or oversized file: leave it alone
        data = *existing;
    }

    const QByteArray eol = lineBreakOf(data);
    const QByteArray encodedValue = valueAsWritten(value);
    const std::vector<Line> lines = splitLines(data);
    const Location where = locate(data, lines, cleanSection, cleanKey);

    if (where.entryLine) {
        // Keep the key as it is spelled in the file; replace what follows the '='.
        const Line& line = lines[*where.entryLine];
        const qsizetype equals = data.indexOf('=', line.start);
        data.replace(equals + 1, line.end - equals - 1, encodedValue);
    } else if (where.sectionLine) {
        const Line& last = lines[*where.lastLineOfSection];
        QByteArray entry = windows1252::encode(cleanKey) + '=' + encodedValue + eol;
        if (last.next == last.end) // the section's last line has no line break yet
            entry.prepend(eol);
        data.insert(last.next, entry);
    } else {
        if (!data.isEmpty() && !data.endsWith('\n'))
            data.append(eol);
        data.append('[' + windows1252::encode(cleanSection) + ']' + eol);
        data.append(windows1252::encode(cleanKey) + '=' + encodedValue + eol);
    }
    const bool written = writeFileAtomically(filePath, data);
    WatchedFiles::instance().changed(filePath);
    return written;
}

} // namespace ini
