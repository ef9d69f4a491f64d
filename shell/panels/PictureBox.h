#pragma once

#include "platform/controls/Control.h"

#include <QImage>

#include <optional>

// A plain box that holds other controls or shows a picture, placed in twips like every
// control of the main window: the settings pages of the sliding panels, colour swatches,
// the palette and the hint boxes. Its face is its BackColor; a picture is drawn at its
// top-left corner at its own size, or stretched over the whole box.
class PictureBox : public Control {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QImage Picture() const { return m_picture; }
    void setPicture(const QImage& picture);

    // False (the default): the picture at its own size; True: stretched to fill the box.
    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch);
    // The pixel of the picture shown at a point of the box (pixels of the box); nothing
    // where no picture shows.
    std::optional<QPoint> picturePixelAt(float x, float y) const;

    // 0 no border, 1 a single line.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);

    // 1 (the design's value) draws the border sunken, 0 flat.
    int Appearance() const { return m_appearance; }
    void setAppearance(int appearance);

signals:
    // A left press and release over the box.
    void Click();
    // Button and shift state as small numbers (mouseArguments); X, Y in pixels of the box.
    void MouseDown(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
    int m_borderStyle = 1;
    int m_appearance = 1;
    bool m_leftPressedInside = false;
};
