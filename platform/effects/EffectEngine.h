#pragma once

#include <QImage>
#include <QObject>

// The effect engine the program drives (its instance is PixTwix1): it works on a picture of
// its own, optionally limited to a region, and reports progress while it works.
//
// Order of one use: setPicture; then, as needed and in either order, ResetRegion with a
// region call and setOverlayPicture; one operation; Picture() read back only after True.
// Every operation returns True when done. A False result is no error: the engine's picture
// is then left as it was. Progress reports arrive on the calling thread during the operation,
// rise, and end with exactly one report of 100 however the operation ends. The operation may
// let the calling thread's events (not user input) run meanwhile.
//
// The effect procedures depend on this interface only, so they can be tested with a fake.
class EffectEngine : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~EffectEngine() override = default;

    // The working picture. Setting it takes an independent copy (held as Format_RGB32);
    // reading it gives an independent copy.
    virtual QImage Picture() const = 0;
    virtual void setPicture(const QImage& picture) = 0;
    // The second picture that Texture and ApplyFrame lay over the working picture.
    virtual void setOverlayPicture(const QImage& picture) = 0;

    // Regions: corners in any order; right and bottom are exclusive; clipped to the picture.
    virtual void ResetRegion() = 0;
    virtual void SetRectRegion(int Left, int Top, int Right, int Bottom) = 0;
    // The ellipse inscribed in the box with the corners (X1, Y1) and (X2, Y2).
    virtual void SetEllipseRegion(int X1, int Y1, int X2, int Y2) = 0;

    // Colour operations. RegionOnly True limits the change to the region last set.
    virtual bool Solarize(int R, int G, int B, bool InvertAbove, bool RegionOnly) = 0;
    virtual bool Colorize(int R, int G, int B, bool RegionOnly) = 0;
    virtual bool Sepia(bool RegionOnly) = 0;
    virtual bool BlackWhite(int Threshold, bool RegionOnly) = 0;
    virtual bool Greyscale(int Method, bool RegionOnly) = 0;
    virtual bool Invert(bool Red, bool Green, bool Blue, bool RegionOnly) = 0;
    virtual bool Brightness(int Amount, bool RegionOnly) = 0;
    virtual bool Contrast(int Amount, bool RegionOnly) = 0;
    virtual bool Saturation(int Amount, bool RegionOnly) = 0;

    // Neighbourhood filters.
    virtual bool HighPass(int Level, bool RegionOnly) = 0;
    virtual bool Sharpen(bool RegionOnly) = 0;
    virtual bool ColorEmboss(int Depth, bool RegionOnly) = 0;
    virtual bool Convolve3x3(float K1, float K2, float K3, float K4, float K5, float K6, float K7, float K8, float K9,
                             float Divisor, int Bias, bool RegionOnly)
        = 0;
    virtual bool Blur(int Amount, bool RegionOnly) = 0;
    virtual bool OilPaint(int Amount, bool RegionOnly) = 0;
    // Cells CellWidth wide and CellHeight high; note the order: height first.
    virtual bool Mosaic(int CellHeight, int CellWidth, bool RegionOnly) = 0;
    virtual bool Texture(int Amount, int Style, bool RegionOnly) = 0;

    // True when the last operation returned False because memory could not be had: the
    // same operation may succeed once memory has been freed.
    virtual bool lackedMemory() const { return false; }

    // Whole-picture operations.
    virtual bool Tile(int TileWidth, int TileHeight) = 0;
    virtual bool Perspective(int Angle, int R, int G, int B) = 0;
    virtual bool Reflect(int Direction) = 0;
    virtual bool Rotate90() = 0;
    virtual bool Rotate180() = 0;
    virtual bool Rotate270() = 0;
    virtual bool ApplyFrame(bool Outside) = 0;

signals:
    void Progress(int Percent);
};
