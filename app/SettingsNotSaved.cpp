/*
 * Shows an exclamation-icon box with a one-space title. Its text is what ReadLanguageText returns
 * for the key DlgOptionsNotSaved, given the English sentence.
 */
#include "app/SettingsNotSaved.h"

#include "platform/dialogs/MessageBox.h"
#include "shell/basMisc.h"

void tellSettingsNotSaved(QWidget* parent)
{
    MessageBox::show(parent,
                     ReadLanguageText(QStringLiteral("DlgOptionsNotSaved"),
                                      QStringLiteral("The settings could not be saved. The settings file Lumeno.ini "
                                                     "may be read-only, or the disk may be full.")),
                     QStringLiteral(" "), MessageBox::Icon::Exclamation);
}
