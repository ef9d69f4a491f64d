/*
 * Keeps one PhotoFlags for the whole process, created on first use. The canvas writes it through
 * ownPhotoFlags, others read it through photoFlags, and they change it only through photoChanges.
 */
#include "canvas/PhotoFlags.h"

#include <QImage>

void PhotoFlags::markPhotoUnchanged(const QImage& photo)
{
    gPhotoModified = false;
    gUnchangedPictureKey = photo.cacheKey();
}

void PhotoFlags::markSteppedPhoto(const QImage& photo)
{
    // A null photo counts as changed whatever key is stored.
    gPhotoModified = photo.isNull() || photo.cacheKey() != gUnchangedPictureKey;
}

PhotoFlags& ownPhotoFlags()
{
    static PhotoFlags flags;
    return flags;
}

const PhotoFlags& photoFlags() { return ownPhotoFlags(); }

void photoChanges::markEdited() { ownPhotoFlags().gPhotoModified = true; }

void photoChanges::forgetPhoto() { ownPhotoFlags().gPhotoLoaded = false; }

void photoChanges::resetForNewWindow() { ownPhotoFlags().gPhotoModified = false; }
