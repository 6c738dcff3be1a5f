#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"

#include <QIcon>
#include <QString>
#include <utility>

// The images of the editors' split buttons: "split" + a letter part ("None" for closing the split, "H" for
// one editor above the other, "V" for side by side) + "-P" (on) or "-N" (off). A button that is on shows
// the "-P" image with the "-N" one as its alternate (shown while pressed), a button that is off the reverse.
namespace PLMSplitButtonImages {

// The letter part: with Option held the orientation opposite to the remembered one (what an Option-click
// opens), else "None" while split and the remembered orientation while not.
PLM_EXPORT QString letterPart(bool split, bool horizontal, bool optionHeld);
// The image and alternate image names of a button in that state.
PLM_EXPORT std::pair<QString, QString> imageNames(const QString& letterPart, bool on);
// The image of one of the six names (drawn, 16 x 16 points); null for other names.
PLM_EXPORT platform::Image imageNamed(const QString& name);
// A button's icon of the two names: the image, and the alternate while the button is held down.
PLM_EXPORT QIcon icon(const QString& imageName, const QString& alternateImageName);

} // namespace PLMSplitButtonImages
