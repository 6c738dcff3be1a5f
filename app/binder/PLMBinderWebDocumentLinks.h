#pragma once

#include "app/PlumenerExport.h"

#include <QString>

class PLMBinderTree;
namespace platform {
class MutableAttributedString;
}

// User default: links to saved web pages stay item links.
inline const QString PLMDoNotConvertWebDocLinksToHyperlinks = QStringLiteral("PLMDoNotConvertWebDocLinksToHyperlinks");

// Item links in a text that leaves the project (a compile, a copy to another program) and point at saved web
// pages: the page's own address is what a reader outside can follow.
namespace PLMBinderWebDocumentLinks {

// Item links to saved web pages link to the address the page came from instead (unless the user keeps them);
// links to items that no longer exist go.
PLM_EXPORT void replaceWebDocumentPlumenerLinksWithHyperlinksUsingBinderController(
    platform::MutableAttributedString& text, PLMBinderTree& binderController);

} // namespace PLMBinderWebDocumentLinks
