// The window's side of its toolbar (PLMWindowToolbar): what the toolbar asks of the window, the quick search's
// view of the project and the opening of a chosen row, and what the format bar (PLMWindowFormatBar) asks of it.
#include "PLMMainWindowController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/ports/PLMChooserWindowPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMSplitButtonImages.h"
#include "app/window/PLMWindowFormatBar.h"
#include "app/window/PLMWindowToolbar.h"
#include "platform/appkit/MenuItem.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMBinderOutlineDocumentPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectSearch.h"
#include "app/ports/PLMQuickSearchWindowPort.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/textview/ZRTTextView.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "framework/tables/JXNavigationToolbarView.h"
#include "platform/appkit/Beep.h"

namespace {

class PLMQuickSearchWindowAdapter : public PLMQuickSearchWindowPort {
public:
    explicit PLMQuickSearchWindowAdapter(PLMMainWindowController& window)
        : m_window(window)
    {
    }

    PLMBinderDocumentList allBinderDocuments() const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document ? PLMProjectItemsPort::of(document)->allBinderDocuments() : PLMBinderDocumentList();
    }
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override
    {
        PLMBinderController* binder = m_window.binderController();
        return binder ? binder->binderDocumentForUniqueID(uuid) : nullptr;
    }
    QString displayTitle(const PLMBinderDocumentPointer& item) const override
    {
        return item ? item->displayTitleForMainDocument(m_window.mainDocument()) : QString();
    }
    QString synopsisString(const PLMBinderDocumentPointer& item) const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document ? PLMItemTextQueriesPort::of(document)->synopsisStringForBinderDocument(item) : QString();
    }
    QString textString(const PLMBinderDocumentPointer& item) const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document ? PLMItemTextQueriesPort::of(document)->textStringForBinderDocument(item) : QString();
    }
    bool isInTrash(const PLMBinderDocumentPointer& item) const override
    {
        PLMBinderController* binder = m_window.binderController();
        return binder && item && binder->documentsContainTrashItems({item});
    }
    bool isRootFolder(const PLMBinderDocumentPointer& item) const override
    {
        return item && item->isSpecialRootFolderType();
    }
    bool isTextItem(const PLMBinderDocumentPointer& item) const override
    {
        return item && item->type() == PLMBinderDocument::TextType;
    }
    platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        PLMBinderController* binder = m_window.binderController();
        PLMBinderOutlineDocumentPort* outline = binder ? binder->outlineDocument() : nullptr;
        return outline && item ? outline->iconForBinderDocument(item) : platform::Image();
    }
    QString binderPath(const PLMBinderDocumentPointer& item) const override
    {
        PLMBinderController* binder = m_window.binderController();
        return binder && item ? binder->pathOfBinderDocument(item) : QString();
    }
    QString emptyTitlePlaceholder(const PLMBinderDocumentPointer& item) const override
    {
        PLMBinderController* binder = m_window.binderController();
        PLMBinderOutlineDocumentPort* outline = binder ? binder->outlineDocument() : nullptr;
        if (!outline || !item)
            return {};
        const std::optional<platform::AttributedString> placeholder
            = outline->emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
                *item, std::nullopt, QColor(), true);
        return placeholder ? placeholder->string() : QString();
    }

    void loadInCurrentEditor(const PLMBinderDocumentPointer& item, platform::Range range) override
    {
        if (PLMDocumentViewController* editor = m_window.currentEditor())
            editor->loadBinderDocumentFromQuickSearch_textSelectedRange_allowLoadInDockedQuickReference(
                item, range, true);
    }
    void loadInOtherEditor(const PLMBinderDocumentPointer& item, platform::Range range) override
    {
        PLMDocumentViewController* current = m_window.currentEditor();
        if (!m_window.openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({item}, current, true))
            return;
        PLMDocumentViewController* other = m_window.splitDocumentViewControllerFor(current);
        if (other && other != current)
            other->loadBinderDocumentFromQuickSearch_textSelectedRange_allowLoadInDockedQuickReference(
                item, range, false);
    }
    void showQuickReferencePanel(const PLMBinderDocumentPointer& item, platform::Range range) override
    {
        PLMProjectPort* document = m_window.mainDocument();
        if (!document) {
            platform::beep();
            return;
        }
        PLMQuickReferencePanelController* panel
            = PLMProjectObjectsPort::of(document)
                  ->quickReferencePanelList()
                  .showQuickReferencePanelForBinderDocument_allowRootDocs(item, false);
        ZRTTextView* textView = panel ? panel->firstTextView() : nullptr;
        if (!textView || !isTextItem(item) || range.isNotFound() || range.isEmpty()
            || range.max() > textView->string().size())
            return;
        textView->setSelectedRange(range);
        textView->scrollRangeToVisible(range);
        textView->showFindIndicatorForRange(range);
    }
    void runFullProjectSearch(const QString& searchString) override
    {
        // Titles, texts and synopses.
        constexpr qint64 TitleTextAndSynopsis = 11;
        if (auto* search = dynamic_cast<PLMProjectSearch*>(m_window.searchResultsController()))
            search->runSearchWithString_searchType_showSearchField(searchString, TitleTextAndSynopsis, true);
    }

    bool writeBinderItemDrag(QMimeData& data, const PLMBinderDocumentPointer& item, QObject* source) override
    {
        PLMBinderController* binder = m_window.binderController();
        if (!binder || !item)
            return false;
        const std::unique_ptr<PLMBinderPasteboardItem> pasteboardItem(
            binder->pasteboardItemForDraggedBinderItems_source_freeformInfo({item}, source));
        if (!pasteboardItem)
            return false;
        // The outline data is only promised to receivers that ask; the drag carries the rest.
        for (const QString& type : pasteboardItem->formats()) {
            if (type != PLMPasteboardTypeOutlineData)
                data.setData(type, pasteboardItem->data(type));
        }
        return true;
    }
    void closeSearchMenu() override
    {
        if (JXNavigationToolbarView* view = m_window.windowToolbar().toolbarNavigationView())
            view->closeSearchMenu();
    }
    void binderItemDragEnded(quint64 operation, QObject* source) override
    {
        if (PLMBinderController* binder = m_window.binderController())
            binder->draggingSession_endedWithOperation_source(operation, source);
    }

private:
    PLMMainWindowController& m_window;
};

} // namespace

// --- The toolbar ------------------------------------------------------------------------------------------------

PLMWindowToolbar& PLMMainWindowController::windowToolbar() const
{
    if (!m_windowToolbar) {
        auto* self = const_cast<PLMMainWindowController*>(this);
        PLMWindowToolbar::Hooks hooks;
        hooks.currentEditor = [self] { return self->m_currentEditor; };
        hooks.makeChooserItem = [self](const QString& identifier) { return self->makeChooserToolbarItem(identifier); };
        hooks.showQuickReferencePanels
            = [self](const PLMBinderDocumentList& items) { self->showQuickReferencePanelsForBinderDocuments(items); };
        hooks.searchProject = [self](const QString& searchString) {
            if (self->m_sidebars->collectionsController())
                self->m_sidebars->collectionsController()->searchResultsController().search(searchString);
        };
        // The split buttons take the new theme's icons and the binder's rows redraw theirs.
        hooks.iconThemeDidChange = [self] {
            for (QAbstractButton* button : {self->m_splitButton1.data(), self->m_splitButton2.data()})
                if (button && button->property("imageName").isValid())
                    button->setIcon(PLMSplitButtonImages::icon(
                        button->property("imageName").toString(), button->property("alternateImageName").toString()));
            if (PLMProjectPort* document = self->mainDocument())
                platform::NotificationCenter::defaultCenter().post(PLMBinderIconSettingsDidChangeNotification,
                    PLMProjectNotificationsPort::of(document)->notificationObject());
        };
        hooks.makeSearchResults = [self]() -> std::unique_ptr<PLMToolbarSearchResults> {
            if (self->m_searchResultsMaker)
                return self->m_searchResultsMaker(*self);
            // What the quick-search lists read of the project and ask of this window.
            if (!toolbarSearchResultsMaker())
                return nullptr;
            if (!self->m_quickSearchServices)
                self->m_quickSearchServices = std::make_unique<PLMQuickSearchWindowAdapter>(*self);
            return toolbarSearchResultsMaker()(*self->m_quickSearchServices);
        };
        hooks.isWindowPartShown = [self](const QString& toggleAction) {
            if (toggleAction == QStringLiteral("toggleBinder"))
                return self->isBinderVisible();
            if (toggleAction == QStringLiteral("toggleCollections"))
                return self->m_sidebars->collectionsController() && !self->m_sidebars->collectionsController()->isTabListViewCollapsed();
            if (toggleAction == QStringLiteral("toggleFormatBar"))
                return self->m_windowFormatBar && self->m_windowFormatBar->showsFormatBar();
            return false;
        };
        hooks.isSearchFieldViewActive = [self] { return self->isSearchFieldViewActive(); };
        hooks.firstResponder = [self] { return self->firstResponder(); };
        hooks.richTextViewResponder = [self] { return self->richTextViewResponder(); };
        hooks.builtInLayoutsMenuItems = [] { return builtInLayoutsMenuItems(); };
        m_windowToolbar = std::make_unique<PLMWindowToolbar>(*self, *self, std::move(hooks));
    }
    return *m_windowToolbar;
}

std::unique_ptr<JXViewToolbarItem>
PLMMainWindowController::toolbarButtonWithIdentifier_label_paletteLabel_toolTip_imageName_color_action_target_tag(
    const QString& identifier, const QString& label, const QString& paletteLabel, const QString& toolTip,
    const QString& imageName, int color, const QString& action, platform::Responder* target, qint64 tag)
{
    return windowToolbar().toolbarButtonWithIdentifier_label_paletteLabel_toolTip_imageName_color_action_target_tag(
        identifier, label, paletteLabel, toolTip, imageName, color, action, target, tag);
}

JXToolbar* PLMMainWindowController::toolbar() const
{
    return m_windowToolbar ? m_windowToolbar->toolbar() : nullptr;
}

void PLMMainWindowController::updateToolbar()
{
    if (m_windowToolbar)
        m_windowToolbar->updateToolbar();
}

void PLMMainWindowController::updateToolbarViewModeSegmentedControl()
{
    if (m_windowToolbar)
        m_windowToolbar->updateToolbarViewModeSegmentedControl();
}

void PLMMainWindowController::synchronizeWindowTitleWithDocumentName()
{
    platform::WindowController::synchronizeWindowTitleWithDocumentName();
    if (m_windowToolbar)
        m_windowToolbar->updateNavigationViewTitles();
}

// --- Quick search -------------------------------------------------------------------------------------------------

void PLMMainWindowController::setUpToolbarNavigationView(JXNavigationToolbarView& view)
{
    PLMWindowToolbar::setUpToolbarNavigationView(view);
}

void PLMMainWindowController::unbindToolbarNavigationView(JXNavigationToolbarView& view)
{
    PLMWindowToolbar::unbindToolbarNavigationView(view);
}

void PLMMainWindowController::searchUsingToolbarNavigationView()
{
    windowToolbar().searchUsingToolbarNavigationView();
}

// --- Format bar ---------------------------------------------------------------------------------------------------

PLMWindowFormatBar& PLMMainWindowController::formatBar() const
{
    if (!m_windowFormatBar) {
        auto* self = const_cast<PLMMainWindowController*>(this);
        PLMWindowFormatBar::Hooks hooks;
        hooks.initiallyShown = [self] {
            PLMProjectPort* document = self->mainDocument();
            return document ? PLMProjectDisplayPort::of(document)->crossPlatformUIStates().showsFormatBar : true;
        };
        hooks.shownDidChange = [self](bool shows) {
            self->sidebars().setContentViewShowsTextFormatBar(shows);
            if (PLMProjectPort* document = self->mainDocument())
                PLMProjectDisplayPort::of(document)->crossPlatformUIStates().showsFormatBar = shows;
        };
        m_windowFormatBar = std::make_unique<PLMWindowFormatBar>(std::move(hooks));
    }
    return *m_windowFormatBar;
}

JXTextFormatBarController* PLMMainWindowController::formatBarController() const
{
    return m_windowFormatBar ? m_windowFormatBar->formatBarController() : nullptr;
}
