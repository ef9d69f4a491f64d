#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The installed printers, as the print system reports them. Asking CUPS can take long
// (a slow or unreachable print server), and the main window asks every 100 ms, so callers
// get a cached snapshot and a refresh runs in the background now and then.
struct PrinterSnapshot {
    QStringList names;      // in the print system's order
    QString defaultPrinter; // empty when there is none
};

class PrinterList : public QObject {
    Q_OBJECT
public:
    static PrinterList& instance();

    // The cached list; loads it synchronously the first time only.
    PrinterSnapshot snapshot();

    // Starts a background refresh when the cache is older than the refresh interval and no
    // refresh is running. Never blocks.
    void refreshInBackground();

    // The printer printing goes to: the system's default until the print dialog chooses
    // another, which then stays chosen for the rest of the run. Empty means the default.
    QString currentPrinter() const { return m_currentPrinter; }
    void setCurrentPrinter(const QString& name) { m_currentPrinter = name; }

    // Tests supply the printers instead of CUPS; nullptr restores CUPS.
    using Provider = std::function<PrinterSnapshot()>;
    static void setProviderForTests(Provider provider);

private:
    PrinterList() = default;
    static PrinterSnapshot query();

    std::optional<PrinterSnapshot> m_cache;
    qint64 m_loadedAtMs = 0;
    bool m_refreshing = false;
    QString m_currentPrinter;
};
