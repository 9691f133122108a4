#pragma once

#include "pictureview.h"

#include <QImage>

// A paint box's picture as a QImage over the same pixels, valid as long as the view is.
inline QImage pictureImage(const PictureView &picture)
{
    return QImage(reinterpret_cast<const uchar *>(picture.bits), picture.width, picture.height,
                  qsizetype(picture.stride) * 4, QImage::Format_ARGB32_Premultiplied);
}
