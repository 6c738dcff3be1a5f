// The project's part in every text view's contextual menu under the document's own names (the menus' items are
// PLMProjectTextMenus'): updating link texts, and the selection the append commands take.
#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMCompositionTextActions.h"
#include "app/document/PLMDocumentLinkTarget.h"
#include "app/document/PLMProjectTextMenus.h"
#include "app/ports/PLMDocumentWindowMenusPort.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include "app/document/PLMDocumentContextualMenuItems.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectPort.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/WindowController.h"
#include <QApplication>
#include <QPointer>

using platform::Menu;
using platform::MenuItem;
using platform::Range;

// The contextual menus' items are the text menus' (PLMProjectTextMenus).

std::unique_ptr<MenuItem> PLMMainDocument::customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
    platform::TextView& textView, const QVariant& link, platform::Responder* controller, int menuType)
{
    // The item is returned as a unique_ptr, so the caller owns it and decides which menu it goes
    // into.
    return m_textMenus->customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        textView, link, controller, menuType);
}

std::vector<std::unique_ptr<MenuItem>>
PLMMainDocument::customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
    platform::TextView& textView, platform::Responder* controller, int menuType, bool isTextTable)
{
    // The vector owns its items. The caller has to move them into a menu, or they are destroyed
    // with the vector.
    return m_textMenus->customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        textView, controller, menuType, isTextTable);
}

std::vector<std::unique_ptr<MenuItem>>
PLMMainDocument::customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
    platform::TextView& textView, const QString& lookUp, platform::Responder* controller, int menuType)
{
    return m_textMenus->customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        textView, lookUp, controller, menuType);
}

bool PLMMainDocument::textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const
{
    return m_textMenus->textViewContainsPlumenerLinksInSelectedRanges(textView);
}

// --- The selected text --------------------------------------------------------------------------------------

std::optional<platform::AttributedString> PLMMainDocument::currentAttributedStringSelection() const
{
    // The application's own responder chain is asked first, and Qt's focus widget stands in when
    // the chain names no widget.
    QWidget* responder = platform::ResponderChain::firstResponderWidget();
    if (!responder)
        responder = QApplication::focusWidget();
    if (!responder)
        return std::nullopt;
    // The focused widget can be of any kind, so the cast decides between the text path below and
    // the media viewer path.
    auto* textView = dynamic_cast<platform::TextView*>(responder);
    if (!textView) {
        // A PDF or web page shown in a viewer (the window's): the nearest such view around the focus gives its
        // selection.
        const std::optional<QString> selected = m_documentWindowMenus
            ? m_documentWindowMenus->selectedStringOfMediaViewerAround(responder)
            : std::nullopt;
        // No viewer port, no viewer around the focus and an empty selection all end the same way:
        // there is nothing to append.
        if (!selected || selected->isEmpty())
            return std::nullopt;
        // A viewer gives plain characters without formatting, so they take the project's default
        // main text attributes.
        return platform::AttributedString(
            *selected, PLMProjectPreferencesController::defaultTextAttributesForMainDocument(this));
    }
    // A text view may have no storage, and the loop below reads lengths and attributes from it.
    if (!textView->textStorage())
        return std::nullopt;
    platform::MutableAttributedString joined;
    bool any = false;
    // A text view can have several selected ranges. They are joined in the order the view lists
    // them, one per line: "ab" and "cd" become "ab", a newline, then "cd".
    for (const Range& range : textView->selectedRanges()) {
        // An empty range is a mere caret. A range reaching past the end is dropped whole, not
        // clipped: with 10 characters of text, location 8 and length 5 end at 13 and are skipped.
        // What passes has a valid first index for the attribute lookup below.
        if (range.length == 0 || range.max() > textView->textStorage()->length())
            continue;
        // The newline goes in only after a piece has been taken, so skipped ranges leave no blank
        // lines and the result never starts with a separator. It takes the attributes of the first
        // character of the range that follows.
        if (any)
            joined.append(platform::AttributedString(
                QStringLiteral("\n"), textView->textStorage()->attributesAtIndex(range.location)));
        joined.append(textView->textStorage()->attributedSubstring(range));
        any = true;
    }
    // With nothing but carets the answer is nullopt, not an empty string, so callers have one case
    // to test for "no selection".
    if (!any)
        return std::nullopt;
    return platform::AttributedString(joined);
}
