#include "shell/AppState.h"

namespace {
AppState& instance()
{
    static AppState state;
    return state;
}
} // namespace

void AppState::markPhotoUnchanged(const QImage& photo)
{
    gPhotoModified = false;
    gUnchangedPictureKey = photo.cacheKey();
}

void AppState::markSteppedPhoto(const QImage& photo)
{
    gPhotoModified = photo.isNull() || photo.cacheKey() != gUnchangedPictureKey;
}

AppState& appState() { return instance(); }

void resetAppStateForTests() { instance() = AppState{}; }
