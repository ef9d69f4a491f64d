#include "app/mainwindow/MainWindow.h"
