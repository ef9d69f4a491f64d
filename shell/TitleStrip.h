#pragma once

#include "platform/controls/Control.h"

#include <QPixmap>

// `picTBar`: the title strip along the top of the program's small windows, 525 twips
// high, showing the title image repeated along its width. It keeps itself as wide as its
// window. The window's title label and, in some windows, a close button lie on it.
class TitleStrip : public Control {
    Q_OBJECT
public:
    static constexpr float kHeightTwips = 525;

    explicit TitleStrip(QWidget* window);

    // Spans the window: top 0, as wide as the window, kHeightTwips high.
    void fitToWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_tile;
    int m_tileHeight = -1;
};
