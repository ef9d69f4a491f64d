#pragma once

#include "platform/image/document/ImageDocument.h"
#include "platform/image/geometry/ViewGeometry.h"
#include "platform/image/view/ImageView.h"

#include <QPointer>

// An image surface as the program uses one: a document, and for the one visible canvas
// (and the preview pictures) a view showing it. Hidden surfaces never make a view; the
// view settings below then do nothing and read as their defaults, so code can set them on
// every surface alike without asking first whether it has a view.
class ImageSurface : public ImageDocument {
    Q_OBJECT
public:
    explicit ImageSurface(QObject* parent = nullptr) : ImageDocument(parent) {}

    // Makes the view that shows this surface inside `parent` (which owns it). Once only.
    ImageView* createView(QWidget* parent);
    ImageView* view() const { return m_view.data(); }

    int ViewMode() const { return m_view ? m_view->ViewMode() : viewGeometry::Fit; }
    void setViewMode(int mode)
    {
        if (m_view)
            m_view->setViewMode(mode);
    }
    int ViewAlignment() const { return m_view ? m_view->ViewAlignment() : viewGeometry::Centre; }
    void setViewAlignment(int alignment)
    {
        if (m_view)
            m_view->setViewAlignment(alignment);
    }
    int BorderStyle() const { return m_view ? m_view->BorderStyle() : 0; }
    void setBorderStyle(int style)
    {
        if (m_view)
            m_view->setBorderStyle(style);
    }
    int ViewOffsetX() const { return m_view ? m_view->ViewOffsetX() : 0; }
    void setViewOffsetX(int pixels)
    {
        if (m_view)
            m_view->setViewOffsetX(pixels);
    }
    int ViewOffsetY() const { return m_view ? m_view->ViewOffsetY() : 0; }
    void setViewOffsetY(int pixels)
    {
        if (m_view)
            m_view->setViewOffsetY(pixels);
    }
    int MouseMode() const { return m_view ? m_view->MouseMode() : mouseMode::kNone; }
    void setMouseMode(int mode)
    {
        if (m_view)
            m_view->setMouseMode(mode);
    }
    int MousePointer() const { return m_view ? m_view->MousePointer() : ImageView::kDefaultPointer; }
    void setMousePointer(int pointer)
    {
        if (m_view)
            m_view->setMousePointer(pointer);
    }
    void setMouseIcon(const QPixmap& icon)
    {
        if (m_view)
            m_view->setMouseIcon(icon);
    }
    int ViewToImageX(int viewPixelX) const { return m_view ? m_view->ViewToImageX(viewPixelX) : viewPixelX; }
    int ViewToImageY(int viewPixelY) const { return m_view ? m_view->ViewToImageY(viewPixelY) : viewPixelY; }
    void Repaint()
    {
        if (m_view)
            m_view->Repaint();
    }
    void Refresh()
    {
        if (m_view)
            m_view->Refresh();
    }

private:
    QPointer<ImageView> m_view;
};
