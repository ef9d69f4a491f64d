#pragma once

#include "platform/threads/WorkOffUiThread.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The installed printers, as the print system reports them.
struct PrinterSnapshot {
    QStringList names; // in the print system's order
    // The system's default printer; the first one listed when the system names none, so
    // that installed printers always give a printer to print on. Empty without printers.
    QString defaultPrinter;
    bool answered = true; // false: the print system did not answer in time
};

// Asking CUPS can take long or never end (a slow or stopped print server), and the main
// window asks every 100 ms, so the list is read on a thread of its own, within the print
// system's time limit, and callers get the last list read. Nothing here waits on the
// print system on the caller's thread. The list is read again at most every few seconds,
// and only while someone uses the program: an idle window asks the print system nothing.
class PrinterList : public QObject {
    Q_OBJECT
public:
    static PrinterList& instance();

    // The list, waiting for the first reading when there is none yet (the window's events
    // keep running meanwhile). Throws AppError 484 when the print system did not answer.
    PrinterSnapshot snapshot();

    // The list as last read, without waiting: nothing until the first reading has arrived.
    // Starts a reading when the list is older than the refresh interval and input has
    // reached the program since the last reading began.
    std::optional<PrinterSnapshot> latest();

    // While held, latest() starts no reading (a snapshot() still reads): the start holds the
    // first reading until its photo shows, for opening libcups and its libraries beside the
    // photo's first read held that picture up. Released, the next call reads.
    void holdReadings(bool held) { m_held = held; }

    // The printer printing goes to: the system's default until the print dialog chooses
    // another, which then stays chosen for the rest of the run. Empty means the default.
    QString currentPrinter() const { return m_currentPrinter; }
    void setCurrentPrinter(const QString& name) { m_currentPrinter = name; }

    // The installed printers, read from the print system on the calling thread; gives up
    // once `giveUp` says so (the snapshot then has `answered` false).
    static PrinterSnapshot readFromPrintSystem(const std::function<bool()>& giveUp);

    // Tests supply the printers instead of CUPS; nullptr restores CUPS and forgets the list.
    using Provider = std::function<PrinterSnapshot()>;
    static void setProviderForTests(Provider provider);

private:
    PrinterList() = default;
    ~PrinterList() override;
    void startReading();
    void adoptFinishedReading();

    std::optional<PrinterSnapshot> m_cache;
    qint64 m_loadedAtMs = 0;
    QString m_currentPrinter;
    bool m_held = false;
    BackgroundTask<PrinterSnapshot> m_reading; // the reading under way, or one not adopted yet
};
