#include "app/mainwindow/MainTexts.h"

#include "app/basMisc.h"
#include "app/mainwindow/MainWindow.h"
#include "platform/controls/asxPanel.h"

void MainTexts::LoadLanguage()
{
    w.SBar->setCaption(QString(20, QLatin1Char(' '))
                       + ReadLanguageText(QStringLiteral("Statusbar"), QStringLiteral("Lumeno"))
                       + QStringLiteral(" - Version ") + QStringLiteral(LUMENO_VERSION));
}
