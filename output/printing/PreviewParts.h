#pragma once

#include <QFrame>
#include <QWidget>

// A sheet of paper in the advanced print dialog's previews: white, outlined, clickable.
class PreviewPage : public QFrame {
    Q_OBJECT
public:
    explicit PreviewPage(QWidget* parent);

signals:
    // A left press and release over the page.
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

// The outline ringing the chosen preview. It lets clicks through to what lies under it.
class RingShape : public QWidget {
    Q_OBJECT
public:
    explicit RingShape(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A line across (or down) a half-page preview, marking the fold.
QFrame* makeFoldLine(QWidget* page, Qt::Orientation orientation);
