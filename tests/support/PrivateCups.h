#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/types.h>

// A CUPS scheduler of the test process's own, listening on a socket in a private folder
// and started the first time a test asks (CUPS_SERVER then points the program at it).
// Each queue writes every job to a file of its own, through a filter that passes the PDF
// unchanged and logs the job's name and copies. Stopped when the test process ends.
class PrivateCups {
public:
    // The page sizes queues can have: A4 with 18 pt margins, or a small photo page of
    // 72 x 96 pt without margins (600 x 800 device pixels at 600 dpi).
    enum class Paper { A4, Photo600x800 };

    struct Job {
        QString queue;
        QString title;
        int copies = 0;
        QString options;
    };

    // The scheduler, started when needed; nullptr (with the reason) when it cannot start.
    static PrivateCups* instance(QString* whyNot = nullptr);

    // Adds an enabled queue, by default also the default printer, and returns its name
    // (unique in the process). Its driver prints at `dpi` only.
    QString addQueue(Paper paper = Paper::A4, bool makeDefault = true, int dpi = 600);
    QString outputOf(const QString& queue) const;
    // Deletes a queue: a printer the program may still list but that is gone.
    void removeQueue(const QString& queue);

    // Waits until the scheduler has no job left; false on the deadline.
    bool waitUntilIdle(int timeoutMs = 10000) const;
    // The jobs the queues' filters have run, oldest first.
    QList<Job> jobs() const;

    // Stops and continues the scheduler (SIGSTOP / SIGCONT): a print system that does not
    // answer.
    void pause();
    void resume();

    // What pdfinfo reports of a file ("Pages", "Page size", "Title", ...).
    static QString pdfInfo(const QString& pdf, const QString& field);
    // The first page drawn at `dpi` (pdftoppm).
    static QImage renderPage(const QString& pdf, int dpi);
    // The pixels per inch of the first picture on the page of a PDF (pdfimages -list); 0
    // when there is none.
    static int imagePpi(const QString& pdf);
    // The smallest rectangle holding every pixel of the page that is not white.
    static QRect inkBounds(const QImage& page);

    ~PrivateCups();

    // The scheduler stopped for a scope, woken when the scope ends or after `wakeAfterMs`
    // at the latest: a call that waits on it on the test's own thread then comes back late
    // instead of hanging the test.
    class Stopped {
    public:
        Stopped(PrivateCups& cups, int wakeAfterMs);
        ~Stopped();
        // True once the watchdog has woken the scheduler.
        bool woken() const { return m_woken; }
        Stopped(const Stopped&) = delete;
        Stopped& operator=(const Stopped&) = delete;

    private:
        PrivateCups& m_cups;
        std::mutex m_lock;
        std::condition_variable m_ended;
        bool m_scopeEnded = false;
        std::atomic<bool> m_woken{false};
        std::thread m_watchdog;
    };

private:
    PrivateCups() = default;
    bool start(QString* whyNot);
    QString writePpd(Paper paper, int dpi) const;
    QString m_dir;
    pid_t m_pid = 0;
    int m_queues = 0;
};
