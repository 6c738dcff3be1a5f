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

namespace plmcontextualmenus {

const QStringList& placeholdersKeptByLinks()
{
    static const QStringList placeholders {QStringLiteral("<$p>"), QStringLiteral("<$hn>"), QStringLiteral("<$title>"),
        QStringLiteral("<$title_no_spaces>"), QStringLiteral("<$parenttitle>"),
        QStringLiteral("<$parenttitle_no_spaces>"), QStringLiteral("<$label>"), QStringLiteral("<$status>"),
        QStringLiteral("<$keywords>"), QStringLiteral("<$synopsis>"), QStringLiteral("<$linecount>")};
    return placeholders;
}

bool isKeptPlaceholder(const QString& linkText)
{
    const QString text = linkText.trimmed().toLower();
    if (placeholdersKeptByLinks().contains(text))
        return true;
    return (text.startsWith(QLatin1String("<$custom:")) || text.startsWith(QLatin1String("<$img:")))
        && text.endsWith(u'>');
}

// A document link's target UUID, or empty.
QString linkedUUID(const QVariant& value)
{
    return JXURLAdditions::isPlumenerLink(value) ? JXURLAdditions::plumenerLinkUniqueID(value) : QString();
}

} // namespace plmcontextualmenus

// The contextual menus' items are the text menus' (PLMProjectTextMenus).

std::unique_ptr<MenuItem> PLMMainDocument::customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
    platform::TextView& textView, const QVariant& link, platform::Responder* controller, int menuType)
{
    return m_textMenus->customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        textView, link, controller, menuType);
}

std::vector<std::unique_ptr<MenuItem>>
PLMMainDocument::customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
    platform::TextView& textView, platform::Responder* controller, int menuType, bool isTextTable)
{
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

// --- Link texts (PLMItemEdits) ------------------------------------------------------------------------------

void PLMItemEdits::updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView)
{
    using namespace plmcontextualmenus;
    platform::TextStorage* storage = textView.textStorage();
    if (!storage) {
        platform::beep();
        return;
    }
    struct Planned {
        Range range;
        std::optional<QString> title; // none: the link goes, the text stays
    };
    QList<Planned> plan;
    bool anyLink = false;
    for (const Range& selected : textView.selectedRanges()) {
        if (selected.length == 0 || selected.max() > storage->length())
            continue;
        storage->enumerateAttribute(
            platform::LinkAttributeName, selected, {}, [&](const QVariant& value, Range run, bool&) {
                if (!value.isValid())
                    return;
                anyLink = true;
                const QString uuid = linkedUUID(value);
                if (uuid.isEmpty())
                    return;
                // The whole link, also where the selection covers part of it.
                Range whole = run;
                storage->attribute(platform::LinkAttributeName, run.location, &whole, Range(0, storage->length()));
                if (std::any_of(plan.cbegin(), plan.cend(), [&whole](const Planned& p) { return p.range == whole; }))
                    return;
                const Pointer target = m_document.binderDocumentForUniqueID(uuid);
                if (!target) {
                    plan.append({whole, std::nullopt});
                    return;
                }
                const QString text = storage->substring(platform::clampRange(whole, storage->length()));
                if (target->title().isEmpty() || isKeptPlaceholder(text))
                    return;
                const QString title = target->displayTitleForMainDocument(&m_document);
                if (title != text)
                    plan.append({whole, title});
            });
    }
    if (!anyLink) {
        platform::beep();
        return;
    }
    if (plan.isEmpty())
        return;
    std::sort(plan.begin(), plan.end(),
        [](const Planned& a, const Planned& b) { return a.range.location < b.range.location; });
    QList<Range> ranges;
    QStringList strings;
    for (const Planned& planned : plan) {
        ranges.append(planned.range);
        strings.append(
            planned.title.value_or(storage->substring(platform::clampRange(planned.range, storage->length()))));
    }
    if (!textView.shouldChangeTextInRanges(ranges, strings))
        return;
    storage->beginEditing();
    for (qsizetype i = plan.size() - 1; i >= 0; --i) {
        const Planned& planned = plan.at(i);
        if (planned.title) {
            storage->replaceCharacters(planned.range,
                platform::AttributedString(*planned.title, storage->attributesAtIndex(planned.range.location)));
        } else {
            storage->removeAttribute(platform::LinkAttributeName, planned.range);
            storage->removeAttribute(platform::ToolTipAttributeName, planned.range);
        }
    }
    storage->endEditing();
    textView.didChangeText();
    if (platform::UndoManager* undo = textView.undoManager(); undo && !undo->isUndoing())
        undo->setActionName(platform::localized("Update Links to Use Target Titles"));
}

void PLMItemEdits::showQuickReferencePanelForBinderDocument(const Pointer& item)
{
    if (const std::shared_ptr<PLMDocumentLinkTarget> target = m_document.m_textMenus->documentLinkTarget();
        target && item)
        target->showQuickReferencePanelForBinderDocument(item);
    else
        platform::beep();
}

// --- The selected text --------------------------------------------------------------------------------------

std::optional<platform::AttributedString> PLMMainDocument::currentAttributedStringSelection() const
{
    QWidget* responder = platform::ResponderChain::firstResponderWidget();
    if (!responder)
        responder = QApplication::focusWidget();
    if (!responder)
        return std::nullopt;
    auto* textView = dynamic_cast<platform::TextView*>(responder);
    if (!textView) {
        // A PDF or web page shown in a viewer (the window's): the nearest such view around the focus gives its
        // selection.
        const std::optional<QString> selected = m_documentWindowMenus
            ? m_documentWindowMenus->selectedStringOfMediaViewerAround(responder)
            : std::nullopt;
        if (!selected || selected->isEmpty())
            return std::nullopt;
        return platform::AttributedString(
            *selected, PLMProjectPreferencesController::defaultTextAttributesForMainDocument(this));
    }
    if (!textView->textStorage())
        return std::nullopt;
    platform::MutableAttributedString joined;
    bool any = false;
    for (const Range& range : textView->selectedRanges()) {
        if (range.length == 0 || range.max() > textView->textStorage()->length())
            continue;
        if (any)
            joined.append(platform::AttributedString(
                QStringLiteral("\n"), textView->textStorage()->attributesAtIndex(range.location)));
        joined.append(textView->textStorage()->attributedSubstring(range));
        any = true;
    }
    if (!any)
        return std::nullopt;
    return platform::AttributedString(joined);
}
