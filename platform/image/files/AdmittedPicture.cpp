/*
 * Returns a smoothly scaled-down copy when the picture exceeds the bound, and the picture
 * unchanged otherwise, including for an invalid or empty bound.
 */
#include "platform/image/files/AdmittedPicture.h"

AdmittedPicture AdmittedPicture::fittedInto(QSize bound) const
{
    if (!bound.isValid() || bound.isEmpty() || m_picture.isNull())
        return *this;
    if (m_picture.width() <= bound.width() && m_picture.height() <= bound.height())
        return *this;
    return AdmittedPicture(m_picture.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
