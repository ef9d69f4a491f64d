#include "canvas/files/frmSimpleOpen.h"
#include "platform/controls/FileListBox.h"
#include "platform/InstallFolder.h"
#include "platform/image/files/ImageFiles.h"
#include "support/LumenoTest.h"

#include <QDir>

namespace {

using SamplePhotosTest = LumenoTest;

// The build paints the sample photos into its own installation folder; every sample
// button finds at least three big, readable pictures there.
TEST_F(SamplePhotosTest, EverySampleFolderHoldsThreeBigPictures)
{
    installFolder::overrideForTests(QStringLiteral(LUMENO_BUILD_DIR));
    for (int button = 1; button <= frmSimpleOpen::kSampleFolderCount; ++button) {
        const QString folder = frmSimpleOpen::sampleFolder(button);
        FileListBox list;
        list.setPattern(QString::fromLatin1(frmSimpleOpen::kPattern));
        ASSERT_NO_THROW(list.setPath(folder)) << folder.toStdString();
        EXPECT_GE(list.ListCount(), 3) << folder.toStdString();
        for (int i = 0; i < list.ListCount(); ++i) {
            const QImage picture = imageFiles::read(folder + QLatin1Char('/') + list.List(i));
            EXPECT_GE(picture.width(), 1024) << list.List(i).toStdString();
            EXPECT_GE(picture.height(), 768) << list.List(i).toStdString();
        }
    }
}

} // namespace
