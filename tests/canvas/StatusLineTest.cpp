/*
 * Checks the status line built from a program name, a photo's pixel size and two scale numbers:
 * twenty blanks, the name, a version, then pixels and millimetres.
 */
#include "canvas/StatusLine.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusLine, PixelsAndMillimetresAtTheScreenScale)
{
    const QString blanks(20, QLatin1Char(' '));
    EXPECT_EQ(photoSizeStatusLine(QStringLiteral("Lumeno"), 640, 480, 15, 15),
              blanks + QStringLiteral("Lumeno - Version 1.1.0 - (640 x 480 pixels - 169 x 127 millimetres)"));
    // The millimetres follow the last two arguments: the same 100 pixels give 26 at 15 and 21 at
    // 12.
    EXPECT_TRUE(
        photoSizeStatusLine(QStringLiteral("Lumeno"), 100, 100, 15, 15).endsWith(QStringLiteral("26 x 26 millimetres)")));
    EXPECT_TRUE(
        photoSizeStatusLine(QStringLiteral("Lumeno"), 100, 100, 12, 12).endsWith(QStringLiteral("21 x 21 millimetres)")));
}

} // namespace
