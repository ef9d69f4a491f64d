/*
 * Creates the surface's single view; a second call throws rather than replacing it.
 */
#include "platform/image/view/ImageSurface.h"

#include "platform/AppError.h"

ImageView* ImageSurface::createView(QWidget* parent)
{
    if (m_view)
        throw AppError(ErrorNumber::UnexpectedFailure, QStringLiteral("the surface already has a view"));
    m_view = new ImageView(parent, this);
    return m_view;
}
