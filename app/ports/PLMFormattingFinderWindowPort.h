#pragma once

// What Find by Formatting (PLMFormattingFinderPanelController, app/search) asks of the frontmost project and
// its window: the text view and items searched, the revision colours and showing a match; with the panel's
// shower. The window's adapter in app/window/PLMFormattingFinderWindowAdapter.cpp implements it.

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/Range.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
class JXAggregateTextStorage;
class JXBaseTextView;
class JXStylesManager;
namespace platform {
class TextStorage;
} // namespace platform

// What Find by Formatting asks of the frontmost project and its window.
class PLM_EXPORT PLMFormattingFinderWindowPort {
public:
    virtual ~PLMFormattingFinderWindowPort();

    virtual JXStylesManager* stylesManager() const = 0;
    // The colour and the swatch of a revision level (1-5; none for 0).
    virtual QColor revisionColorForLevel(int level) const = 0;
    virtual platform::Image revisionIconForLevel(int level) const = 0;

    // The view searched and selected in: the composition window's while it is the main window, else the
    // docked copyholder's while it has the focus, else the focused editor's first text view; null unless it
    // shows a text item.
    virtual JXBaseTextView* currentTextView() const = 0;
    // The items searched: with editorItemsOnly the copyholder's item (when it has the focus), the items
    // available for joined editing (the editor shows joined texts: *joined is set) or the editor's items;
    // otherwise every item of the project in binder order.
    virtual PLMBinderDocumentList itemsToSearch(bool editorItemsOnly, bool* joined) const = 0;
    // The item shown in the copyholder (when it has the focus) or the editor's current item.
    virtual PLMBinderDocumentPointer currentItem() const = 0;
    // The joined text the editor shows, or null.
    virtual JXAggregateTextStorage* joinedText() const = 0;
    // Whether the current text view shows this text item (its own text or a component of the joined one).
    virtual bool textViewShowsItem(const PLMBinderDocument& item) const = 0;
    virtual std::shared_ptr<platform::TextStorage> mainTextStorage(const PLMBinderDocumentPointer& item) const = 0;
    // Selects the range of the item's own text where it is shown, opening the item in the editor (or the
    // copyholder) first when it is not, and brings the view's window to the front with the view focused.
    virtual void showMatch(const PLMBinderDocumentPointer& item, platform::Range range) = 0;
    // The display title of the item a document link names; empty when there is no such item.
    virtual QString titleOfLinkedItem(const QString& uniqueID) const = 0;
};

// The services of the frontmost project window; null when there is none (or no maker is installed).
PLM_EXPORT std::unique_ptr<PLMFormattingFinderWindowPort> makeFormattingFinderServicesForFrontmostProject();
// Makes them; installed by the project window's side when the program's library loads.
using PLMFormattingFinderServicesMaker = std::function<std::unique_ptr<PLMFormattingFinderWindowPort>()>;
PLM_EXPORT void setFormattingFinderServicesMaker(PLMFormattingFinderServicesMaker maker);

// The Find by Formatting panel, shown by the project's "orderFrontFindByFormattingPanel"; installed by the
// program at start (none: the command is off).
using PLMFormattingFinderPanelShower = std::function<void()>;
PLM_EXPORT void setFormattingFinderPanelShower(PLMFormattingFinderPanelShower shower);
PLM_EXPORT const PLMFormattingFinderPanelShower& formattingFinderPanelShower();
