#pragma once

#include "platform/image/geometry/ViewGeometry.h"
#include "platform/image/view/MouseModes.h"
#include "platform/image/view/RecentlyFitted.h"
#include "platform/image/view/SurfaceDrag.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRegion>

class ImageDocument;
class QPainter;

// Shows an ImageDocument: by default the whole picture fitted into the view and centred.
// The fitted picture is made once per change of picture or view size and kept, so a
// repaint never rescales a large photo; the last few are kept, so undo and redo show the
// picture they bring back without scaling it again. Single pixels written with SetPixel show after
// the next Refresh or Repaint, as the program asks for one after a run of them: a paint
// in between (a panel moving over the view) must not rescale the photo for every pixel.
//
// Painting runs in this order: the back colour, the EraseBackground hook, the picture,
// the selection outline and handles, the PaintOverlay hook. Mouse events report
// positions in twips of the view.
//
// Left-button drags follow MouseMode (SurfaceDrag holds their arithmetic): 0 with an
// outline shape, or 1, draws a box; 2 drags the handles round the selection; 4 turns the
// picture by the corner handles, previewed on the fitted copy and done once on the whole
// picture at the release; 16 draws a freehand outline, closed and made into a mask at the
// release, and shown while the mode stays 16. A release raises MouseUp first, then SelectionDone when the drag left
// something behind. While dragging, only the parts of the view the outline leaves or
// reaches are repainted, and the photo is never scaled again.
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

    // What a drag does: 0 the outline of SelectionShape, 1 rectangle, 2 resize handles,
    // 4 rotation handles, 16 freehand outline (mouseMode::k...). Setting it ends a drag under
    // way; setting 2 makes the selection the whole picture.
    int MouseMode() const { return m_mouseMode; }
    void setMouseMode(int mode);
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

    // A quick reduced picture of a photo of `photoSize` still being read, shown where and
    // as large as the photo will show, while the document has no picture. The document's
    // first picture takes its place.
    void showStandIn(const QImage& preview, QSize photoSize);
    void dropStandIn();
    bool hasStandIn() const { return !m_standIn.isNull(); }

    // Repaint draws at once (raising the paint hooks); Refresh asks for a redraw soon.
    void Repaint();
    void Refresh();

    // The drag under way, if any.
    const SurfaceDrag& drag() const { return m_drag; }
    // What has been asked to repaint since the last paint, for tests and benchmarks.
    QRegion pendingRepaint() const { return m_pendingRepaint; }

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
    selectionGeometry::ViewMapping mapping() const;
    // The selection as one box, whichever way it was given.
    QRect selectionBox() const;
    // What the outline, handles and lasso cover in the view now.
    QRegion outlineRegion() const;
    void repaintPart(const QRegion& region);
    void documentChanged();
    void selectionChanged();
    void drawSelection(QPainter& painter, const QRect& target) const;
    void drawHandles(QPainter& painter) const;
    void drawLassoUnderWay(QPainter& painter, const QRect& dirty) const;
    void drawTurnPreview(QPainter& painter, const QRect& target);
    void drawStandIn(QPainter& painter);
    void followDrag(QPoint viewPixel);
    void finishDrag(QPoint viewPixel, bool& done);
    void showHandleCursor(QPoint viewPixel);
    QPoint viewPixel(QMouseEvent* event) const;
    void emitMouse(QMouseEvent* event, int button, void (ImageView::*signal)(int, int, float, float));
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
    SurfaceDrag m_drag;
    QRegion m_outlineShown; // what the outline covered when last asked to repaint
    QRegion m_pendingRepaint;
    bool m_handleCursor = false;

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
    RecentlyFitted m_recentlyFitted;
    QImage m_standIn;
    QImage m_standInFitted;
    QSize m_standInPhotoSize;
};
