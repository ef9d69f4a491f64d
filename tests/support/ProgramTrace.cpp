/*
 * Builds a private installation folder for the program, and reads strace's output file while it
 * grows, turning each whole line into a recorded call with its time. readNew appends the bytes
 * written since the last read, hands every complete line to take and keeps an unfinished tail for
 * later. take sorts lines into connects to X sockets, writes to those sockets (decoded into
 * request kinds once the connection's set-up has gone out) and all other matched calls as
 * file-system calls. between, quietFor and tracedPid each call readNew first, so they see the file
 * as far as strace has written it.
 */
#include "support/ProgramTrace.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

// Fails, with a reason, when the folder cannot be made, the program cannot be copied or not every
// settings byte is written; each other build entry is linked.
bool makeInstallation(const QString& folder, const QString& buildFolder, const QByteArray& settings, QString* whyNot)
{
    const QDir install(folder);
    const QDir build(buildFolder);
    if (!QDir().mkpath(folder)) {
        *whyNot = QStringLiteral("cannot make ") + folder;
        return false;
    }
    // A copy, not a link: the program takes the folder of its own file, links resolved.
    if (!QFile::copy(build.filePath(QStringLiteral("lumeno")), install.filePath(QStringLiteral("lumeno")))) {
        *whyNot = QStringLiteral("cannot copy the program from ") + buildFolder;
        return false;
    }
    const QStringList entries = build.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        // Lumeno.ini is skipped so the file written below is a new file holding `settings`, not a
        // link through which the build folder's own settings would be overwritten.
        if (entry == QLatin1String("lumeno") || entry == QLatin1String("Lumeno.ini"))
            continue;
        QFile::link(build.filePath(entry), install.filePath(entry));
    }
    QFile file(install.filePath(QStringLiteral("Lumeno.ini")));
    if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size()) {
        *whyNot = QStringLiteral("cannot write the settings file");
        return false;
    }
    return true;
}

// Which calls the trace keeps: every call that names a file, and what identifies and
// feeds a connection to the X server.
QStringList ProgramTrace::straceArguments(const QString& file)
{
    // With -s 4096 a longer buffer is cut at 4096 bytes, so requests that start past the cut are
    // not counted.
    return {QStringLiteral("-f"),            // every thread
            QStringLiteral("--seccomp-bpf"), // only the traced calls stop the process
            QStringLiteral("-ttt"),          // seconds since the epoch
            QStringLiteral("-yy"),           // sockets by their inode
            QStringLiteral("-x"),            // bytes outside ASCII as \xHH
            QStringLiteral("-s"),
            QStringLiteral("4096"),
            QStringLiteral("-e"),
            QStringLiteral("trace=%file,connect,write,writev,sendmsg,sendto"),
            QStringLiteral("-o"),
            file};
}

namespace {

// The bytes of a string as strace -x writes it.
QByteArray unescape(QByteArrayView text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A lone backslash at the very end is kept as it is.
        if (c != '\\' || i + 1 >= text.size()) {
            bytes += c;
            continue;
        }
        const char next = text[++i];
        switch (next) {
        case 'n':
            bytes += '\n';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 'v':
            bytes += '\v';
            break;
        case 'f':
            bytes += '\f';
            break;
        case 'x':
            // Both hex digits must follow, as in \x1b giving one byte; otherwise the escape adds
            // nothing.
            if (i + 2 < text.size()) {
                bytes += char(QByteArray(text.data() + i + 1, 2).toInt(nullptr, 16));
                i += 2;
            }
            break;
        default:
            bytes += next;
            break; // \\ and \"
        }
    }
    return bytes;
}

// The X requests in bytes written to the server, by kind: the major opcode, and for an
// extension's request (major 128 and up) its minor opcode too. The few an idle window
// should never send go by name.
QString requestKind(quint32 major, quint32 minor, quint32 length)
{
    if (major == 23)
        return QStringLiteral("GetSelectionOwner");
    if (major == 72)
        return QStringLiteral("PutImage");
    // An extension's major opcode is assigned by the server at run time, so any extension request
    // with minor 3 and 40 bytes is named so.
    if (major >= 128 && minor == 3 && length == 40) // MIT-SHM's PutImage has this shape
        return QStringLiteral("ShmPutImage");
    return major >= 128 ? QStringLiteral("%1.%2").arg(major).arg(minor) : QString::number(major);
}

QStringList requestKinds(const QByteArray& bytes)
{
    QStringList kinds;
    qsizetype at = 0;
    // Each request starts with major opcode, minor opcode and a 16-bit length in 4-byte units,
    // read least significant byte first: a length field of 2 means 8 bytes.
    while (at + 4 <= bytes.size()) {
        const auto byte = [&bytes](qsizetype i) { return quint32(quint8(bytes[i])); };
        quint32 length = (byte(at + 2) | byte(at + 3) << 8) * 4;
        // A length of 0 marks a big request, whose 32-bit length follows in bytes 4 to 7.
        if (length == 0 && at + 8 <= bytes.size()) // a big request
            length = (byte(at + 4) | byte(at + 5) << 8 | byte(at + 6) << 16 | byte(at + 7) << 24) * 4;
        // Stops here rather than looping forever on a zero length or a header cut short.
        if (length == 0)
            break;
        kinds << requestKind(byte(at), byte(at + 1), length);
        at += length;
    }
    return kinds;
}

} // namespace

ProgramTrace::ProgramTrace(const QString& file) : m_file(file) {}

// Wall-clock seconds with millisecond resolution, the clock strace -ttt prints, so times taken
// here can be compared with recorded calls.
double ProgramTrace::now() { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; }

void ProgramTrace::readNew()
{
    // Opened on first use, so the trace file may appear after construction; a failed open returns
    // quietly and the next call tries again.
    if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly))
        return;
    m_partial += m_file.readAll();
    qsizetype start = 0;
    for (qsizetype end = m_partial.indexOf('\n'); end >= 0; end = m_partial.indexOf('\n', start)) {
        take(m_partial.mid(start, end - start));
        start = end + 1;
    }
    // Drops the lines handed on and keeps the unended rest, to be completed by the next read.
    m_partial.remove(0, start);
}

qint64 ProgramTrace::tracedPid()
{
    readNew();
    // 0 until strace has written its first line.
    return m_firstPid;
}

void ProgramTrace::take(const QByteArray& line)
{
    // Taken from the first line whatever its shape, since every line starts with its pid under -f.
    if (m_firstPid == 0)
        m_firstPid = line.left(line.indexOf(' ')).toLongLong();
    // "<pid> <seconds> <call>(<arguments>) = <result>"; resumed halves, signals and exits
    // carry nothing new.
    static const QRegularExpression shape(QStringLiteral(R"(^\d+\s+(\d+\.\d+)\s+([a-z0-9_]+)\((.*)$)"));
    const QRegularExpressionMatch parts = shape.match(QString::fromLatin1(line));
    if (!parts.hasMatch())
        return;
    const double time = parts.captured(1).toDouble();
    const QString call = parts.captured(2);
    const QString arguments = parts.captured(3);
    // With -yy a socket reads like 5<UNIX-STREAM:[4711->4712]>, and this captures 4711, the inode
    // that links its connect to its writes.
    static const QRegularExpression socket(QStringLiteral(R"(^\d+<(?:UNIX|TCP)[^:]*:\[(\d+))"));
    const QByteArray inode = socket.match(arguments).captured(1).toLatin1();

    if (call == QLatin1String("connect")) {
        if (!inode.isEmpty() && arguments.contains(QLatin1String("X11-unix/X")))
            m_xSockets.insert(inode);
        return;
    }
    if (call == QLatin1String("write") || call == QLatin1String("writev") || call == QLatin1String("sendmsg")
        || call == QLatin1String("sendto")) {
        if (inode.isEmpty() || !m_xSockets.contains(inode))
            return;
        // Kept with no requests unless the bytes are decoded below.
        Call sent{time, true, 0, {}, line};
        if (m_setUpSockets.contains(inode)) {
            // The bytes shown, past the socket's own description.
            static const QRegularExpression quoted(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
            QByteArray bytes;
            // Every quoted string after the first '>' is joined, so the several buffers of a
            // writev or sendmsg are parsed as one byte stream.
            const QString data = arguments.mid(arguments.indexOf(QLatin1Char('>')) + 1);
            for (const QRegularExpressionMatch& string : quoted.globalMatch(data))
                bytes += unescape(string.captured(1).toLatin1());
            sent.kinds = requestKinds(bytes);
            sent.requests = int(sent.kinds.size());
        } else {
            // The first write on a socket holds the connection set-up (byte order, protocol
            // version, authorization), not requests.
            m_setUpSockets.insert(inode); // the connection's set-up, no request
        }
        m_calls.push_back(sent);
        return;
    }
    m_calls.push_back(Call{time, false, 0, {}, line});
}

// Both bounds are inclusive; each call counts once, however many requests it carried.
ProgramTrace::Counts ProgramTrace::between(double from, double to)
{
    readNew();
    Counts counts;
    for (const Call& call : m_calls) {
        if (call.time < from || call.time > to)
            continue;
        if (call.toXServer) {
            ++counts.xWrites;
            counts.xRequests += call.requests;
            for (const QString& kind : call.kinds)
                ++counts.requestKinds[kind];
        } else {
            ++counts.fileCalls;
        }
        // At most eight examples, each cut to 300 bytes, in the order strace wrote them.
        if (counts.examples.size() < 8)
            counts.examples << QString::fromLatin1(call.line.left(300));
    }
    return counts;
}

QString ProgramTrace::Counts::describe() const
{
    QStringList kinds;
    // QMap orders kinds by text, so "128.3 x1" comes before "23 x2".
    for (auto it = requestKinds.cbegin(); it != requestKinds.cend(); ++it)
        kinds << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    return QStringLiteral("%1 writes to the X server (%2 requests: %3), %4 file-system calls; first calls:\n  %5")
        .arg(xWrites)
        .arg(xRequests)
        .arg(kinds.join(QStringLiteral(", ")))
        .arg(fileCalls)
        .arg(examples.join(QStringLiteral("\n  ")));
}

// Polls every 100 ms: with seconds 2 and timeoutMs 5000, the first check can succeed about 2 s in,
// and it returns nothing once a poll comes after 5 s.
std::optional<double> ProgramTrace::quietFor(double seconds, int timeoutMs)
{
    const double watchedFrom = now();
    const double giveUpAt = watchedFrom + timeoutMs / 1000.0;
    for (;;) {
        const double at = now();
        // Only spans wholly after the call began count, so quiet from before the wait does not end
        // it at once.
        if (at - watchedFrom >= seconds && between(at - seconds, at).nothing())
            return at;
        if (at > giveUpAt)
            return std::nullopt;
        QThread::msleep(100);
    }
}
