#include "app/LumenoApplication.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/image/memory/ImageLimits.h"
#include "shell/ClickThroughGuard.h"
#include "shell/StoppableRead.h"
#include "shell/ErrorTrap.h"
#include "shell/EventDelivery.h"

namespace {
// A failure inside the error box itself (or a handler that fails on every repaint) must
// not open box after box.
bool g_showingError = false;

void reportEscapedError(const QString& description)
{
    if (g_showingError)
        return;
    g_showingError = true;
    try {
        MessageBox::showError(nullptr, description);
    } catch (...) {
    }
    g_showingError = false;
}
} // namespace

LumenoApplication::LumenoApplication(int& argc, char** argv) : QApplication(argc, argv) { configureApplication(); }

bool LumenoApplication::notify(QObject* receiver, QEvent* event)
{
    const eventDelivery::Scope delivery;
    try {
        // Every window of the program: a click or key given as a window appears is not
        // taken for one meant for it.
        if (ClickThroughGuard::instance().refuses(receiver, event))
            return true;
        // A read under way hears Escape before any window does.
        if (StoppableRead::takes(event))
            return true;
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportEscapedError(describeError(error));
    } catch (...) {
        reportEscapedError(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

void configureApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Vantor Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumeno"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMENO_VERSION));
    imageLimits::configure();
}
