#pragma once

#include "app/PlumenerExport.h"

#include <QList>

namespace platform {
class MenuItem;
class Responder;
} // namespace platform

// The "Header Level" item that the format editor's rich samples add to their contextual menus: in the
// outputs whose HTML takes a heading level per paragraph style (HTML, ePub 2, the older Kindle and LRF books,
// web archives) a paragraph can be marked as body text or as a heading of level 1 to 6.
namespace plmheaderlevelmenuitems {

PLM_EXPORT bool fileTypeTakesHeaderLevels(quint64 fileType);
// The item with its submenu, sending "changeHTMLHeaderLevel" (tag = level) to the target; the caller owns it.
PLM_EXPORT platform::MenuItem* headerLevelMenuItem(platform::Responder* target);
// The item when the output type takes header levels, else nothing.
PLM_EXPORT QList<platform::MenuItem*> itemsForFileType(quint64 fileType, platform::Responder* target);

} // namespace plmheaderlevelmenuitems
