/*
 * Starts the program. It fits the allocator, checks for a display before any Qt application
 * exists, builds the application and installs the reports. It then hands the joined command line
 * to basMain and runs the event loop.
 */
#include "app/basMain.h"
#include "app/DisplayCheck.h"
#include "app/LayoutReport.h"
#include "app/LumenoApplication.h"
#include "app/PhotoPaintReport.h"
#include "app/StartReport.h"
#include "app/StartupRoad.h"
#include "platform/system/UsableMemory.h"
#include "platform/image/files/PhotoLoader.h"
#include "platform/system/StartTrace.h"
#include "shell/ProgramLifetime.h"

#include <cstdio>

int main(int argc, char** argv)
{
    startTrace::mark("main");
    usableMemory::fitAllocatorToLimit();
    if (const QString message = missingDisplayMessage(); !message.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        // No application object exists yet, so the reason goes to standard error and the exit code
        // is 1.
        return 1;
    }
    LumenoApplication app(argc, argv);
    startTrace::mark("application made");
    programLifetime::watch();
    photoPaintReport::installWhenAsked();
    startReport::installWhenAsked();
    layoutReport::installWhenAsked();

    QStringList arguments = QCoreApplication::arguments();
    // Drops the program's own name, so only the user's arguments are joined.
    arguments.removeFirst();
    // The photo on the command line is read from this moment on, while the window is built.
    if (const StartupRoad road = decideStartupRoad(joinCommandLine(arguments));
        road.kind == StartupRoad::Kind::AdvancedWithPhoto)
        PhotoLoader::startEarly(road.photoPath);
    startTrace::mark("early read started");
    // Main decides the road a second time from the same joined line, so its choice agrees with the
    // early-read decision above.
    if (!basMain::Main(joinCommandLine(arguments)))
        return 1; // the photo asked for is not there
    startTrace::mark("window shown");
    return QApplication::exec();
}
