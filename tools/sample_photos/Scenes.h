/*
 * Lists the fifteen sample pictures as a table of folder, file name and painting function,
 * together with the one fixed size every picture is painted at. The sample-photo writer walks
 * kScenes in order. Each entry's draw function paints into a white kWidth x kHeight image. The
 * folder and file name, with ".jpg" added, say where the JPEG goes under "My Photos".
 */
#pragma once

#include <QPainter>
#include <QRectF>

// One sample photo: the folder it belongs in (under "My Photos"), its file name, and the
// code that paints it on a picture of kWidth x kHeight.
struct Scene {
    // A subfolder name under "My Photos", created by the writer when it is missing.
    const char* folder;
    // Base name only; the writer adds ".jpg".
    const char* file;
    // Called with QRectF(0, 0, kWidth, kHeight) on a painter over a white fill, with antialiasing
    // and smooth pixmap transform already on; it may run on any worker thread alongside other
    // scenes' functions.
    void (*draw)(QPainter& p, const QRectF& area);
};

// A 4:3 shape; the contact sheet's 400 x 300 thumbnails keep that ratio.
inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 768;

namespace scenes {
void cat(QPainter&, const QRectF&);
void fishbowl(QPainter&, const QRectF&);
void giraffe(QPainter&, const QRectF&);
void fairyForest(QPainter&, const QRectF&);
void underwater(QPainter&, const QRectF&);
void starryNight(QPainter&, const QRectF&);
void mountains(QPainter&, const QRectF&);
void volcano(QPainter&, const QRectF&);
void island(QPainter&, const QRectF&);
void train(QPainter&, const QRectF&);
void tractor(QPainter&, const QRectF&);
void rocket(QPainter&, const QRectF&);
void castle(QPainter&, const QRectF&);
void lighthouse(QPainter&, const QRectF&);
void windmill(QPainter&, const QRectF&);
} // namespace scenes

// Order here sets the render order and each picture's place on the contact sheet, three per row;
// each folder and file pair must be unique, or a later entry's JPEG replaces an earlier one.
inline constexpr Scene kScenes[] = {
    {"animals", "cat", scenes::cat},
    {"animals", "goldfish", scenes::fishbowl},
    {"animals", "giraffe", scenes::giraffe},
    {"backgrounds for stories", "fairy-tale forest", scenes::fairyForest},
    {"backgrounds for stories", "under the sea", scenes::underwater},
    {"backgrounds for stories", "starry night", scenes::starryNight},
    {"geographical features", "mountains", scenes::mountains},
    {"geographical features", "volcano", scenes::volcano},
    {"geographical features", "island", scenes::island},
    {"machines", "steam train", scenes::train},
    {"machines", "tractor", scenes::tractor},
    {"machines", "rocket", scenes::rocket},
    {"old buildings", "castle", scenes::castle},
    {"old buildings", "lighthouse", scenes::lighthouse},
    {"old buildings", "windmill", scenes::windmill},
};
