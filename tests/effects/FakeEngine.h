/*
 * Test engine for the effect tests. A test sets answer, paint, reports and duringOperation before
 * a run, then reads calls and Picture afterwards. Every effect override goes through one private
 * routine. It logs the call, emits each report, runs the re-entry hook, and then throws, refuses,
 * or paints the active region or the whole picture.
 */
#pragma once

#include "platform/AppError.h"
#include "platform/effects/EffectEngine.h"

#include <QStringList>

#include <functional>

// An effect engine that records what it is asked, answers as the test says, and paints its
// whole picture (or the rectangle region) one colour on success, so results are easy to see.
class FakeEngine : public EffectEngine {
public:
    // Done paints and returns true; Refused returns false without painting; Throws raises an
    // out-of-memory AppError.
    enum class Answer { Done, Refused, Throws };
    Answer answer = Answer::Done;
    QRgb paint = qRgb(255, 0, 0);
    // Reports sent during an operation, in order.
    QList<int> reports;
    // Run in the middle of an operation (for re-entry tests).
    std::function<void()> duringOperation;
    // One entry per engine call, in call order. Operations are logged as "<name>
    // regionOnly=<0|1>", so tests can compare or filter the list.
    QStringList calls;

    QImage Picture() const override { return m_picture; }
    void setPicture(const QImage& picture) override
    {
        calls << QStringLiteral("setPicture");
        // Keeps a deep copy, so painting never touches the caller's image.
        m_picture = picture.copy();
    }
    void setOverlayPicture(const QImage&) override { calls << QStringLiteral("setOverlayPicture"); }
    void ResetRegion() override
    {
        calls << QStringLiteral("ResetRegion");
        m_region = QRect();
    }
    void SetRectRegion(int l, int t, int r, int b) override
    {
        calls << QStringLiteral("SetRectRegion(%1,%2,%3,%4)").arg(l).arg(t).arg(r).arg(b);
        // Right and bottom come in exclusive. (10,20,210,120) is stored as a 200x100 rectangle
        // ending at 209,119.
        m_region = QRect(QPoint(l, t), QPoint(r - 1, b - 1));
    }
    void SetEllipseRegion(int x1, int y1, int x2, int y2) override
    {
        calls << QStringLiteral("SetEllipseRegion(%1,%2,%3,%4)").arg(x1).arg(y1).arg(x2).arg(y2);
        // Only the ellipse's bounding box is stored, so a region run paints the whole box.
        m_region = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    }

    bool Invert(bool, bool, bool, bool regionOnly) override { return operation("Invert", regionOnly); }
    bool Solarize(int, int, int, bool, bool r) override { return operation("Solarize", r); }
    bool Colorize(int, int, int, bool r) override { return operation("Colorize", r); }
    bool Sepia(bool r) override { return operation("Sepia", r); }
    bool BlackWhite(int, bool r) override { return operation("BlackWhite", r); }
    bool Greyscale(int, bool r) override { return operation("Greyscale", r); }
    bool Brightness(int amount, bool r) override { return operation(QStringLiteral("Brightness %1").arg(amount), r); }
    bool Contrast(int, bool r) override { return operation("Contrast", r); }
    bool Saturation(int, bool r) override { return operation("Saturation", r); }
    bool HighPass(int, bool r) override { return operation("HighPass", r); }
    bool Sharpen(bool r) override { return operation("Sharpen", r); }
    bool ColorEmboss(int, bool r) override { return operation("ColorEmboss", r); }
    bool Convolve3x3(float, float, float, float, float, float, float, float, float, float, int, bool r) override
    {
        return operation("Convolve3x3", r);
    }
    bool Blur(int, bool r) override { return operation("Blur", r); }
    bool OilPaint(int, bool r) override { return operation("OilPaint", r); }
    bool Mosaic(int, int, bool r) override { return operation("Mosaic", r); }
    bool Texture(int, int, bool r) override { return operation("Texture", r); }
    // These operations have no region argument, so they always paint the whole picture.
    bool Tile(int, int) override { return operation("Tile", false); }
    bool Perspective(int, int, int, int) override { return operation("Perspective", false); }
    bool Reflect(int) override { return operation("Reflect", false); }
    bool Rotate90() override { return operation("Rotate90", false); }
    bool Rotate180() override { return operation("Rotate180", false); }
    bool Rotate270() override { return operation("Rotate270", false); }
    bool ApplyFrame(bool) override { return operation("ApplyFrame", false); }

private:
    // Logs, reports, runs the hook, and only then answers, so a test sees the hook's effects
    // before any result.
    bool operation(const QString& name, bool regionOnly)
    {
        calls << QStringLiteral("%1 regionOnly=%2").arg(name).arg(regionOnly);
        for (int percent : reports) {
            emit Progress(percent);
            // The hook runs on each report equal to the first one; with reports {0,100} that is
            // once, right after 0.
            if (percent == reports.first() && duringOperation)
                duringOperation();
        }
        // With no reports, the hook still runs once before the answer.
        if (reports.isEmpty() && duringOperation)
            duringOperation();
        // Throws before painting, so the engine's picture is left as it was given.
        if (answer == Answer::Throws)
            throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("The engine ran out of memory."));
        if (answer == Answer::Refused)
            return false;
        // After ResetRegion the region is an invalid QRect, so even a region-only run paints the
        // whole picture.
        const QRect area = regionOnly && m_region.isValid() ? m_region : m_picture.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                reinterpret_cast<QRgb*>(m_picture.scanLine(y))[x] = paint;
        return true;
    }

    QImage m_picture;
    QRect m_region;
};
