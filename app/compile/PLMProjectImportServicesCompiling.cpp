// What imports ask of the compile engine's text work: an imported text's links turned into links to the
// project's items, and the revision colours an FDX import reads.

#include "app/document/PLMProjectImportServices.h"

#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileRevisionColors.h"
#include "app/ports/PLMProjectPathPort.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include <QColor>

// Rich text goes through link conversion only when it carries a link attribute; plain text has no
// such check and is converted each time. The tag step stands outside the branch, so both families
// get it even when no link was found.
void PLMProjectImportServices::convertLinksInImportedText(platform::MutableAttributedString& text, bool plainTextFamily)
{
    PLMBinderTree& binder = binderTree();
    const QString projectPath = PLMProjectPathPort::of(m_project).projectPath();
    if (plainTextFamily) {
        PLMCompilationTextMethods::convertExternalPlainTextLinksToDocumentLinksWithBinderController(
            text, binder, projectPath);
    } else {
        bool hasLink = false;
        // One link is enough to decide, so the search stops at the first valid value and has no
        // need of runs merged to their full length. An invalid value marks a run without a link.
        text.enumerateAttribute(platform::LinkAttributeName, {0, text.length()},
            platform::EnumerationOption::LongestEffectiveRangeNotRequired,
            [&](const QVariant& value, platform::Range, bool& stop) {
                if (value.isValid()) {
                    hasLink = true;
                    stop = true;
                }
            });
        if (hasLink)
            PLMCompilationTextMethods::convertExternalLinksToDocumentLinksWithBinderController(
                text, binder, projectPath);
    }
    PLMCompilationTextMethods::convertDocumentUUIDTagsToDocumentLinksWithBinderController(text, binder);
}

std::optional<QList<QColor>> PLMProjectImportServices::FDXRevisionColors() const
{
    QList<QColor> colours;
    // A key with no valid colour is skipped, so places in the list can shift: if only the second
    // key has a colour, it comes first. With none set the result is an empty list, not nullopt.
    for (const QString& key : PLMCompileRevisionColorKeys) {
        if (const QColor colour = platform::UserDefaults::standard().colorForKey(key); colour.isValid())
            colours.append(colour);
    }
    return colours;
}
