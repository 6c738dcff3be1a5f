#pragma once

#include "app/PlumenerExport.h"

#include <QImage>
#include <QString>
#include <QStringList>

// The pictures of the template chooser, drawn by the program: the template icons (by their stored names),
// the three Getting Started entries ("TemplateTutorial", "TemplateUserManual", "TemplateVideos") and the
// project document ("PlumenerDocument.icns"). Each is a page whose layout shows the kind of writing; the
// "WithIcon" names add an emblem in a badge, the "Alternative" names vary the colour.
namespace PLMTemplateIcons {

// Every name a picture is drawn for.
PLM_EXPORT const QStringList& drawnImageNames();
// A 128 x 128 picture for the name (drawn once and kept); a name not drawn here gives the generic text icon.
PLM_EXPORT QImage imageNamed(const QString& name);

} // namespace PLMTemplateIcons
