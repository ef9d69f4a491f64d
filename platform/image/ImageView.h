#pragma once

#include "platform/image/ViewGeometry.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QPointer>

class ImageDocument;
class QPainter;

// Shows an ImageDocument: by default the whole picture fitted into the view and centred.
// The fitted picture is made once per change of picture or view size and kept, so a
// repaint never rescales a large photo. Single pixels written with SetPixel show after
// the next Refresh or Repaint, as the program asks for one after a run of them: a paint
// in between (a panel moving over the view) must not rescale the photo for every pixel.
//
// Painting runs in this order: the back colour, the EraseBackground hook, the picture,
// the selection outline, the PaintOverlay hook. Mouse events report positions in twips
// of the view; the interactive selection tools are added by the program's canvas code,
// which raises SelectionDone through finishSelection().
class ImageView : public QFrame {
    Q_OBJECT
public:
    // Shows `document` (not owned), or a document of its own when none is given.
    explicit ImageView(QWidget* parent = nullptr, ImageDocument* document = nullptr);
    ~ImageView() override;

    ImageDocument& document() const { return *m_document; }

    // 0 actual size (scrolled by the offsets), 1 stretched, 5 fitted keeping proportions.
    int ViewMode() const { return m_viewMode; }
    void setViewMode(int mode);
    // 0 top left, 2 centred.
    int ViewAlignment() const { return m_viewAlignment; }
    void setViewAlignment(int alignment);
    // 0 no border, 1 a thin line round the view.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    int ViewOffsetX() const { return m_offsetX; }
    void setViewOffsetX(int pixels);
    int ViewOffsetY() const { return m_offsetY; }
    void setViewOffsetY(int pixels);

    // What a drag does (mouseMode::k..., below the class): nothing, rectangle, resize
    // handles, rotation handles, freehand outline. Stored for the canvas tools, which read it.
    int MouseMode() const { return m_mouseMode; }
    void setMouseMode(int mode) { m_mouseMode = mode; }
    // 0 the default arrow, 99 MouseIcon (hot spot in its centre).
    static constexpr int kDefaultPointer = 0;
    static constexpr int kCustomPointer = 99;
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    QPixmap MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap& icon);

    // The picture pixel under a view pixel (of the view's inside, left of any border).
    int ViewToImageX(int viewPixelX) const;
    int ViewToImageY(int viewPixelY) const;
    // Where the picture is drawn, in pixels of the view's inside.
    QRect pictureRect() const;

    // Repaint draws at once (raising the paint hooks); Refresh asks for a redraw soon.
    void Repaint();
    void Refresh();

    // Raises SelectionDone: for the canvas tools when a drag selection or transform ends.
    void finishSelection() { emit SelectionDone(); }

    // How often the fitted picture has been made, for tests and benchmarks.
    int fittedPictureBuilds() const { return m_fittedBuilds; }

signals:
    void Click();
    // Windows key codes (A = 65, Delete = 46, F1 = 112); shift 1 Shift, 2 Ctrl, 4 Alt.
    void KeyDown(int keyCode, int shift);
    // Button 1 left, 2 right, 4 middle (summed for a move); X and Y in twips of the view.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void EraseBackground(QPainter& painter);
    void PaintOverlay(QPainter& painter);
    void SelectionDone();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const QImage& fittedPicture(const QRect& target);
    void drawSelection(QPainter& painter, const QRect& target) const;
    void emitMouse(QMouseEvent* event, int button,
                   void (ImageView::*signal)(int, int, float, float));
    void applyCursor();

    QPointer<ImageDocument> m_document;
    int m_viewMode = viewGeometry::Fit;
    int m_viewAlignment = viewGeometry::Centre;
    int m_borderStyle = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_mouseMode = 0;
    int m_mousePointer = kDefaultPointer;
    QPixmap m_mouseIcon;
    bool m_pressedInside = false;

    // The picture as last fitted, and what it was made from.
    QImage m_fitted;
    quint64 m_fittedRevision = ~quint64(0);
    quint64 m_fittedReplacements = ~quint64(0);
    bool m_refreshAsked = false;
    const void* m_fittedDocument = nullptr;
    QSize m_fittedSize;
    bool m_fittedTransparent = false;
    int m_fittedTransparentColour = 0;
    int m_fittedBuilds = 0;
};

// The values MouseMode takes.
namespace mouseMode {
inline constexpr int kNone = 0;
inline constexpr int kRectangle = 1;
inline constexpr int kResizeHandles = 2;
inline constexpr int kRotationHandles = 4;
inline constexpr int kFreehand = 16;
} // namespace mouseMode
