#include "platform/controls/FileListBox.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

// The own open dialog lists a whole folder when it opens and again when the folder
// changes; a folder of many thousands of photos must still open at once.
static void BM_FileListBoxListsLargeFolder(benchmark::State& state)
{
    QTemporaryDir dir;
    const int files = int(state.range(0));
    for (int i = 0; i < files; ++i) {
        QFile file(
            dir.filePath(QStringLiteral("Photo %1.%2").arg(i).arg(i % 3 ? QStringLiteral("JPG") : QStringLiteral("txt"))));
        file.open(QIODevice::WriteOnly);
    }
    FileListBox list;
    list.setPattern(QStringLiteral("*.jpg;*.bmp;*.gif;*.png;*.tif"));
    for (auto _ : state) {
        list.setPath(dir.path());
        list.Refresh();
        benchmark::DoNotOptimize(list.ListCount());
    }
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_FileListBoxListsLargeFolder)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
