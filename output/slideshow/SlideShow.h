#pragma once

#include "platform/image/files/PhotoLoader.h"

#include <QPointer>
#include <QString>

class QListWidget;
class QTimer;
class QWidget;
class frmSlideShow;

// What the slide show works with in the main window: its owner, the hidden list of photo
// names, the show's timer and two value holders.
struct SlideShowParts {
    QWidget* owner = nullptr;           // the main window
    QListWidget* listBoxName = nullptr; // the photo names; selected: the photo on screen
    QTimer* tmrSlideShow = nullptr;     // 500 ms and stopped at design time
    QString* txtSSPath = nullptr;       // the folder of the show; "" when none runs
    const QString* txtSSSFX = nullptr;  // the delay setting in whole seconds
};

// The slide show of the main window: a folder picked, its photos listed, and shown one
// after another full screen, each at a tick of the show's timer, until Escape, a click
// or the window's closing ends it. A photo still being read when its tick comes shows the
// moment it is ready: the window's thread never waits for it, so Escape is heard at once.
class SlideShow {
public:
    // The main window's parts, or parts standing alone (tests, benchmarks). The timer's
    // ticks advance the show.
    explicit SlideShow(const SlideShowParts& parts);
    ~SlideShow();

    // The main toolbar's slide-show key, after it has closed an open tool panel: asks for
    // the folder and shows its photos; nothing when the picker is cancelled.
    void StartSlideShow();

    // The folder picker; OK stores the folder and starts the timer.
    void SetupSlideShow();
    // Asks for the folder and returns it ("" when none was chosen).
    QString BrowseForFolder();
    // Fills `list` with the photos of the folder the user picks.
    void listFiles(QListWidget& list);

    void tmrSlideShow_Timer();
    // A tick came before its photo was read: the show goes on as the photo arrives.
    bool waitingForPhoto() const { return m_rowAwaited >= 0; }

    // Ends the show as Escape does: window gone, folder cleared, timer stopped.
    void EndSlideShow();

    frmSlideShow* window() const;
    QTimer* timer() const { return m_parts.tmrSlideShow; }
    // Reads the next photo ahead, at the size it will be shown at, so that it is ready when
    // its turn comes; it holds at most that photo besides the one on screen.
    PhotoLoader& nextPhoto() { return m_nextPhoto; }

private:
    QString photoPath(int row) const;
    void prefetchAfter(int row);
    void fitDecodesToScreen();
    // The photo of `row`, read: it goes on the screen, and the next one is read ahead; a
    // file that is no photo passes the turn on to the next row.
    void showRead(int row);
    // Shows the photo of `row` now when it has been read, else as soon as it is.
    void showWhenRead(int row);

    SlideShowParts m_parts;
    QPointer<frmSlideShow> m_window;
    QSize m_bound; // device pixels of the screen the photos are fitted into
    PhotoLoader m_nextPhoto;
    int m_rowAwaited = -1; // the row whose photo shows as soon as it is read; -1 none
    int m_triesLeft = 0;   // files this turn may still try before the screen stays as it is
};
