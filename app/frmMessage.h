#pragma once

#include "shell/LoadedWindow.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class asxToolButton;
class TitleStrip;
class DialogFrame;

// The low-resolution notice the splash shows on a small screen. Its texts come from the
// settings file.
class frmMessage : public QWidget, public LoadedWindow<frmMessage> {
    Q_OBJECT
public:
    frmMessage();

    void Form_Load();
    void chkDontShow_Click();
    void cmdYes_Click();

    TitleStrip* picTBar = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblError = nullptr;
    QLabel* picExit = nullptr;
    QCheckBox* chkDontShow = nullptr;
    asxToolButton* cmdYes = nullptr;
    QString txtDisplayMessage = QStringLiteral("1");
    DialogFrame* frame = nullptr;

    static inline qint16 mAnimFrame = 0;
};
