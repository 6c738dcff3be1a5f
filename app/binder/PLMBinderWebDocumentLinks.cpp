// Item links to saved web pages, looked up through the binder that holds the items.

#include "app/binder/PLMBinderTree.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderWebDocumentLinks.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QUrl>
#include <utility>

// Works in two passes: the first gathers the runs whose link is an item link with a non-empty
// identifier, the second looks up each item in the binder tree and edits its run. A run whose item
// is not found loses its link, one whose item has an OriginalURL in its media settings links
// there, and one without keeps its item link.
void PLMBinderWebDocumentLinks::replaceWebDocumentPlumenerLinksWithHyperlinksUsingBinderController(
    platform::MutableAttributedString& text, PLMBinderTree& binderController)
{
    if (platform::UserDefaults::standard().boolForKey(PLMDoNotConvertWebDocLinksToHyperlinks))
        return;
    // The edits wait until the enumeration is over, so the attribute does not change under the
    // walk that reads it. They leave the text's length alone, so the gathered ranges stay right.
    QList<std::pair<platform::Range, QVariant>> runs;
    text.enumerateAttribute(platform::LinkAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range run, bool&) {
            if (JXURLAdditions::isPlumenerLink(value) && !JXURLAdditions::plumenerLinkUniqueID(value).isEmpty())
                runs.append({run, value});
        });
    if (runs.isEmpty())
        return;
    text.beginEditing();
    for (const auto& [run, link] : runs) {
        const PLMBinderDocumentPointer item
            = binderController.binderDocumentForUniqueID(JXURLAdditions::plumenerLinkUniqueID(link));
        if (!item) {
            text.removeAttribute(platform::LinkAttributeName, run);
            continue;
        }
        const QString original = item->mediaSettings().value(QStringLiteral("OriginalURL")).toString();
        if (!original.isEmpty())
            text.addAttribute(platform::LinkAttributeName, QUrl(original), run);
    }
    text.endEditing();
}
