/*
 * Records operations unscaled and with raster ops, measures text on a 1 x 1 image at the units'
 * DPI, and later replays the operations onto an image surface.
 */
#include "platform/picturesurface.h"

#include "platform/imagesurface.h"

PictureSurface::PictureSurface(double unitsPerInch)
    : KeepsOps(1.0, true), metrics_(imageAtDpi(1, 1, unitsPerInch))
{
}

void PictureSurface::paintOn(ImageSurface& target) const
{
    target.replayAll(ops_);
}
