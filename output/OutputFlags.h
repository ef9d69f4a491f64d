#pragma once

#include <QString>
#include <QtGlobal>

// What the devices' area keeps: the scan panel's choice, the print question's count-down
// and the folder of the e-mail copy. It changes only in output/; the main window reads it
// through outputFlags().
struct OutputFlags {
    bool gScanAutomatic = false;
    qint16 gPrintTimer = 0;
    QString gTempDir; // folder of the e-mail copy of the photo
};

const OutputFlags& outputFlags();
// For the output area's own code only.
OutputFlags& ownOutputFlags();
