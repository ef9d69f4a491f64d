#include "effects/Effects.h"

#include "canvas/PhotoDocument.h"
#include "platform/image/ImageSurface.h"
#include "shell/MainForm.h"
#include "shell/NotBuiltYet.h"

Effects::Effects(MainForm& form, PhotoDocument& photo) : w(form)
{
    QObject::connect(&photo, &PhotoDocument::PictureChanged, &w, [this] { CreateDummyPicture(); });
}

void Effects::CreateDummyPicture()
{
    for (ImageSurface* preview : {w.picCM1, w.picCM2, w.picCM3, w.picCM4})
        preview->ClearImage();
    w.pic2nd->setPicture(w.picCanvas->Picture());
    if (w.pic2nd->ImageHeight() <= w.pic2nd->ImageWidth())
        w.pic2nd->ResizeImage(480, 0);
    else
        w.pic2nd->ResizeImage(0, 480);
}

void Effects::cmdpnlSFXExit_Click() { notBuiltYet::reached("Effects::cmdpnlSFXExit_Click"); }

void Effects::cmdExitColMgr_Click() { notBuiltYet::reached("Effects::cmdExitColMgr_Click"); }
