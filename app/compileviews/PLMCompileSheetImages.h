#pragma once

#include "app/PlumenerExport.h"

#include <QImage>
#include <QString>

// The compile window's own drawn images, by name: "SectionLayoutEdit" (the pencil of a section layout box,
// 16 by 16 points) and "CoverImage" (the picture of the cover placeholder, square). A null image for any
// other name. Images are drawn at the device pixel ratio asked for and cached.
class PLM_EXPORT PLMCompileSheetImages {
public:
    static QImage imageNamed(const QString& name, double devicePixelRatio = 1);
};
