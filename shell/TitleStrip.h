#pragma once

#include "platform/controls/Control.h"

#include <QList>
#include <QPixmap>
#include <QRegion>

#include <utility>

// `picTBar`: the title strip along the top of the program's small windows, 525 twips
// high, showing the title image repeated along its width with stars and sparkles over it.
// It keeps itself as wide as its window. The window's title label and, in some windows, a
// close button lie on it; the stars keep clear of them, so no caption is ever drawn over.
class TitleStrip : public Control {
    Q_OBJECT
public:
    static constexpr float kHeightTwips = 525;

    explicit TitleStrip(QWidget* window);

    // Spans the window: top 0, as wide as the window, kHeightTwips high.
    void fitToWindow();

    // Where the stars and sparkles are drawn, in pixels of the strip.
    QList<QRectF> sparkleAreas() const;
    // What they keep clear of: the text of the labels on the strip and its other controls.
    QRegion occupiedArea() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Each sparkle shown: its area and its row in the pattern.
    QList<std::pair<QRectF, int>> placedSparkles() const;

    QPixmap m_tile;
    int m_tileHeight = -1;
};
