#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The real program as a person starts it, watched from outside: its own installation
// folder, and strace writing down, as it goes, what the process asks of the X server and
// of the file system.

// An installation folder of its own for the real program: a copy of the program file (the
// program's installation folder is the one that holds its file), the given settings file,
// and the build folder's language file, pictures and sample photos linked in.
bool makeInstallation(const QString& folder, const QString& buildFolder, const QByteArray& settings, QString* whyNot);

// What a traced process did, read from strace's output file while it grows. Each call is
// kept with its time (seconds since the epoch, strace's clock), so a span of time the
// caller measured can be counted afterwards.
class ProgramTrace {
public:
    explicit ProgramTrace(const QString& file);

    // strace's options for such a trace of a program started under it (the program and its
    // own arguments follow). strace must see the program connect to the X server.
    static QStringList straceArguments(const QString& file);

    struct Counts {
        int xWrites = 0;   // writes to an X server: each sends one or more requests
        int xRequests = 0; // the requests in them ("major" or "major.minor" for an extension)
        QMap<QString, int> requestKinds;
        int fileCalls = 0;    // calls that name a file: open, stat, access, readlink, ...
        QStringList examples; // the first few calls counted, as strace wrote them

        bool nothing() const { return xWrites == 0 && fileCalls == 0; }
        QString describe() const;
    };

    // Everything the process did from `from` to `to` (seconds since the epoch).
    Counts between(double from, double to);

    // Waits, up to `timeoutMs`, for `seconds` in a row in which the process neither wrote to
    // the X server nor named a file; the time that quiet span ended, or nothing.
    std::optional<double> quietFor(double seconds, int timeoutMs);

    static double now();

    // The traced process: the first one the trace names (strace leaves a program it started
    // running when strace itself is killed).
    qint64 tracedPid();

private:
    struct Call {
        double time = 0;
        bool toXServer = false; // else a file-system call
        int requests = 0;
        QStringList kinds;
        QByteArray line;
    };

    void readNew();
    void take(const QByteArray& line);

    QFile m_file;
    QByteArray m_partial; // a line not yet ended
    qint64 m_firstPid = 0;
    QSet<QByteArray> m_xSockets;     // socket inodes connected to an X server
    QSet<QByteArray> m_setUpSockets; // those whose connection set-up has gone out
    std::vector<Call> m_calls;
};
