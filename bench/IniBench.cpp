#include "platform/settings/IniFile.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

// The main window reads settings from a 100 ms timer, so a read must stay cheap even in a
// settings file grown with many sections.
static void BM_IniReadFromLargeFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lumeno.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < 300; ++i)
        file.write(QStringLiteral("[Section%1]\r\nCaption=Text number %1\r\n").arg(i).toLatin1());
    file.write("[Scanner Button]\r\nValue=0\r\n");
    file.close();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ini::readValue(path, QStringLiteral("Scanner Button"), QStringLiteral("Value"), QStringLiteral("0")));
}
BENCHMARK(BM_IniReadFromLargeFile);
