#pragma once

#include "shell/LoadedWindow.h"

#include <QWidget>

class QLabel;
class QTimer;

// The splash window shown at a start without arguments: product name and version, the
// registry record of where the program lives, the low-resolution notice on a small
// screen, then the launcher.
class frmSplash : public QWidget, public LoadedWindow<frmSplash> {
    Q_OBJECT
public:
    frmSplash();

    void Form_Load();
    void tmrThrobber_Timer();
    void tmrLoader_Timer();
    void tmr2ndUnloader_Timer();

    QLabel* picSplash = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCaption = nullptr;
    QString txtDisplayMessage = QStringLiteral("1");
    QTimer* tmrThrobber = nullptr;
    QTimer* tmrLoader = nullptr;
    QTimer* tmr2ndUnloader = nullptr;
    qint16 mAnimFrame = 0;

    // Screen size in pixels of the screen the splash is on (tests pin it).
    static void overrideScreenSizeForTests(QSize size);

private:
    QSize screenSizeInPixels() const;
};
