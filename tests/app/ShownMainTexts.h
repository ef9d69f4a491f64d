#pragma once

#include <QList>
#include <QString>

class MainWindow;

// What the main window shows of each text its language pass sets, in the order of that
// pass (105 entries: the status bar first): labels, option buttons and check boxes as
// shown, button and toolbar captions with their access-key markers resolved, hints and
// banners as written. The colour-focus banner appears at both of its places.
struct ShownText {
    QString control;
    QString text;
};
QList<ShownText> shownMainTexts(const MainWindow& w);
