#pragma once

class QWidget;

// Tells the user that a choice could not be kept in the settings file Lumeno.ini (a
// read-only file, a full disk): the options and the welcome window say it alike.
void tellSettingsNotSaved(QWidget* parent);
