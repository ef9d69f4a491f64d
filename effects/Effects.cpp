#include "effects/Effects.h"

#include "app/mainwindow/MainWindow.h"
#include "platform/image/ImageSurface.h"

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
