/*
 * Feeds the two navigation views, one in the toolbar and one in a floating Quick Search panel,
 * with titles, counts, progress and search results. The toolbar is the delegate that the views
 * ask, and most answers tell the views apart by address to pick the matching results list. Search
 * rows read the project and open items through one adapter object that both lists share. The
 * target settings decide which progress bar shows the draft and which the session, and this has to
 * be settled before values are written to the bars. The values come either from the project's
 * counts or ready-made in a progress notification.
 */
#include "PLMWindowToolbar.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMBinderOutlineDocumentPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectSearch.h"
#include "app/ports/PLMWindowPort.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/textview/ZRTTextView.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "app/window/PLMWindowEditors.h"
#include "app/window/PLMWindowSidebars.h"
#include "framework/tables/JXNavigationToolbarView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/WindowController.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectTargetValuesPort.h"
#include "app/ports/PLMProjectWritingSessionPort.h"
#include "app/ports/PLMQuickSearchWindowPort.h"
#include "app/ports/PLMStatisticsWindowsPort.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"

#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QVBoxLayout>

namespace plmwindownavigation {

// While this preference is off, both bars are hidden whatever targets the project has.
const QString ShowTargetProgressInToolbar = QStringLiteral("PLMShowTargetProgressInToolbar");
// This key and the next name the percentages that targetsProgressDidUpdate reads from the
// notification.
const QString DraftPercentageKey = QStringLiteral("DraftPercentage");
const QString SessionPercentageKey = QStringLiteral("SessionPercentage");
constexpr double SmallSystemFontSize = 11;

// The user's colour of a progress bar setting, in the current appearance.
QColor progressColor(const QString& key)
{
    // Tries the key with "Dark" or "Light" added and falls back to the bare key when no valid
    // colour is stored. In a dark appearance PLMTargetProgressStartColor is first looked up as
    // PLMTargetProgressStartColorDark.
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const bool dark = platform::NamedColorCatalog::usesDarkAppearance();
    const QColor themed = defaults.colorForKey(key + (dark ? QStringLiteral("Dark") : QStringLiteral("Light")));
    return themed.isValid() ? themed : defaults.colorForKey(key);
}

// The zero defaults matter: the draft counts keep them when the project has no statistics windows
// to ask.
struct TargetCounts {
    qint64 draftWords = 0;
    qint64 draftCharacters = 0;
    qint64 sessionWords = 0;
    qint64 sessionCharacters = 0;
};

// Collects the four counts anew at each call. The draft counts come from the statistics windows,
// the session counts from the writing session.
TargetCounts targetCounts(PLMProjectPort& document)
{
    TargetCounts counts;
    if (PLMStatisticsWindowsPort* windows = PLMProjectObjectsPort::of(document).statisticsWindows())
        windows->getCurrentCompiledDraftWordCount_characterCount(&counts.draftWords, &counts.draftCharacters);
    counts.sessionWords = PLMProjectWritingSessionPort::of(document).sessionWordCount();
    counts.sessionCharacters = PLMProjectWritingSessionPort::of(document).sessionCharacterCount();
    return counts;
}

// A target's progress in percent (0 without a target).
double percentage(qint64 count, qint64 target)
{
    // A negative count is taken as 0, so progress never falls below zero, but there is no upper
    // limit: 6,000 of 5,000 gives 120, and 0 or less as the target gives 0. The test also keeps
    // the division from running with a zero target.
    return target > 0 ? 100.0 * double(std::max<qint64>(0, count)) / double(target) : 0.0;
}

// Target type 1 measures characters and the other types words. Type 2 has no usable target here,
// so 0 is passed and the result is 0 percent. With type 0, 1,234 words of 5,000 give 24.68.
double draftProgress(PLMProjectPort& document)
{
    const TargetCounts counts = targetCounts(document);
    return percentage(
        PLMProjectTargetValuesPort::of(document).draftTargetType() == 1 ? counts.draftCharacters : counts.draftWords,
        PLMProjectTargetValuesPort::of(document).draftTargetType() == 2
            ? 0
            : PLMProjectTargetValuesPort::of(document).draftTarget());
}

// Follows the same type rules as draftProgress, with the session's own type, counts and target.
double sessionProgress(PLMProjectPort& document)
{
    const TargetCounts counts = targetCounts(document);
    return percentage(PLMProjectTargetValuesPort::of(document).sessionTargetType() == 1 ? counts.sessionCharacters
                                                                                        : counts.sessionWords,
        PLMProjectTargetValuesPort::of(document).sessionTargetType() == 2
            ? 0
            : PLMProjectTargetValuesPort::of(document).sessionTarget());
}

} // namespace plmwindownavigation

using namespace plmwindownavigation;

// --- The quick search's view of the project -----------------------------------------------------------------------

namespace {

// What the quick-search lists read of the project and ask of the window; the opening of a chosen row.
class PLMQuickSearchWindowAdapter : public PLMQuickSearchWindowPort {
public:
    // Keeps references only, so the window, toolbar, editors and sidebars have to outlive the
    // adapter. The project and the binder are asked for at each call instead of being stored, as
    // either may be null.
    PLMQuickSearchWindowAdapter(
        PLMWindowPort& window, PLMWindowToolbar& toolbar, PLMWindowEditors& editors, PLMWindowSidebars& sidebars)
        : m_window(window)
        , m_toolbar(toolbar)
        , m_editors(editors)
        , m_sidebars(sidebars)
    {
    }

    // Without a project the list is empty, so a search finds nothing instead of failing.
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
    // False also when there is no binder or no item, so false does not prove that the item exists
    // outside the trash.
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
        // The item is dereferenced in the call below, so the null test has to come first.
        if (!outline || !item)
            return {};
        // No font and an invalid colour are passed because only the plain string of the
        // placeholder is used.
        const std::optional<platform::AttributedString> placeholder
            = outline->emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
                *item, std::nullopt, QColor(), true);
        return placeholder ? placeholder->string() : QString();
    }

    void loadInCurrentEditor(const PLMBinderDocumentPointer& item, platform::Range range) override
    {
        // The final true lets the load go to the docked quick reference pane; loadInOtherEditor
        // passes false for the same argument.
        if (PLMDocumentViewController* editor = m_editors.currentEditor())
            editor->loadBinderDocumentFromQuickSearch_textSelectedRange_allowLoadInDockedQuickReference(
                item, range, true);
    }
    // Works in two steps: the item is opened in the other editor first, then loaded again there
    // with the range so that the match can be selected. If the opening is refused, the second
    // editor is not asked for and nothing more happens.
    void loadInOtherEditor(const PLMBinderDocumentPointer& item, platform::Range range) override
    {
        // The editor other than the focused one, the window split first when needed.
        PLMDocumentViewController* current = m_editors.currentEditor();
        PLMDocumentViewController* other
            = m_editors.openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({item}, current, true)
            ? m_editors.splitDocumentViewControllerFor(current)
            : nullptr;
        // If the editor found is the focused one, its content is left alone.
        if (other && other != current)
            other->loadBinderDocumentFromQuickSearch_textSelectedRange_allowLoadInDockedQuickReference(
                item, range, false);
    }
    // Opens the item in its own panel and, for text items, selects and flashes the match. Without
    // a project it only beeps.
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
        // The panel is already open at this point, and these tests only decide whether to select.
        // A range that is missing, empty or reaches past the text is ignored: in a text of 100
        // characters a match from 95 to 105 leaves the panel without a selection.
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
        // The cast gives null when there is no results controller or when it does not offer a
        // project search, and the request is then dropped quietly.
        if (auto* search = dynamic_cast<PLMProjectSearch*>(m_sidebars.searchResultsController()))
            search->runSearchWithString_searchType_showSearchField(searchString, TitleTextAndSynopsis, true);
    }

    // Fills the drag data from the binder's own pasteboard item, so a dragged search row offers
    // the formats the binder supplies. False means that nothing was written; true says that the
    // item was found, even though the outline format is left out.
    bool writeBinderItemDrag(QMimeData& data, const PLMBinderDocumentPointer& item, QObject* source) override
    {
        PLMBinderController* binder = m_window.binderController();
        if (!binder || !item)
            return false;
        // The unique_ptr takes over the item returned by the binder and frees it on every way out;
        // its bytes are handed to the drag data before that.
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
        if (JXNavigationToolbarView* view = m_toolbar.toolbarNavigationView())
            view->closeSearchMenu();
    }
    // Hands the end of the drag to the binder, which also supplied the data at its start, with the
    // same kind of source object.
    void binderItemDragEnded(quint64 operation, QObject* source) override
    {
        if (PLMBinderController* binder = m_window.binderController())
            binder->draggingSession_endedWithOperation_source(operation, source);
    }

private:
    PLMWindowPort& m_window;
    PLMWindowToolbar& m_toolbar;
    PLMWindowEditors& m_editors;
    PLMWindowSidebars& m_sidebars;
};

} // namespace

// Made on the first call and then reused, so the results lists of the toolbar and of the panel
// work with the same object.
PLMQuickSearchWindowPort& PLMWindowToolbar::quickSearchServices()
{
    if (!m_quickSearchServices)
        m_quickSearchServices = std::make_unique<PLMQuickSearchWindowAdapter>(m_window, *this, m_editors, m_sidebars);
    return *m_quickSearchServices;
}

// --- Preparing the views ------------------------------------------------------------------------------------------

void PLMWindowToolbar::setUpToolbarNavigationView(JXNavigationToolbarView& view)
{
    view.setSearchFieldPlaceholderString(platform::localized("Search"));
    // The bars run from 0 to 100 because the progress helpers return percentages. Both views get
    // the same range, so one value can be written to either.
    view.setMinUpperProgressValue(0.0);
    view.setMaxUpperProgressValue(100.0);
    view.setMinLowerProgressValue(0.0);
    view.setMaxLowerProgressValue(100.0);
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    view.setStartProgressColor(progressColor(QStringLiteral("PLMTargetProgressStartColor")));
    view.setMidwayProgressColor(progressColor(QStringLiteral("PLMTargetProgressMidwayColor")));
    view.setEndProgressColor(progressColor(QStringLiteral("PLMTargetProgressEndColor")));
    view.setOverflowProgressColor(progressColor(QStringLiteral("PLMTargetProgressOverflowColor")));
    view.setAllowsCustomProgressBarColors(defaults.boolForKey(QStringLiteral("PLMTargetProgressBarsUseCustomColors")));
    view.setProgressColorsAreContinuous(
        defaults.boolForKey(QStringLiteral("PLMTargetProgressBarsUseSmoothColorTransition")));
}

void PLMWindowToolbar::unbindToolbarNavigationView(JXNavigationToolbarView& view)
{
    // The values were copied in, not bound: nothing follows the defaults after this.
    view.setDelegate(nullptr);
}

// Builds the floating panel once. It does nothing when the panel exists or when the window is not
// loaded yet, so callers still have to test m_quickSearchPanel afterwards.
void PLMWindowToolbar::setUpWindowedQuickSearchView()
{
    if (m_quickSearchPanel || !m_windowController.isWindowLoaded())
        return;
    // The project window is the parent: Qt deletes the panel with it, and the QPointer members
    // then turn null by themselves.
    auto* panel = new QWidget(m_window.window(), Qt::Tool);
    panel->setObjectName(QStringLiteral("quickSearchPanel"));
    panel->setWindowTitle(platform::localized("Quick Search"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    m_windowedToolbarNavigationView = new JXNavigationToolbarView(panel);
    m_windowedToolbarNavigationView->setMinimumWidth(320);
    layout->addWidget(m_windowedToolbarNavigationView);
    m_windowedToolbarNavigationView->setDelegate(this);
    setUpToolbarNavigationView(*m_windowedToolbarNavigationView);
    // Without the hook, or when it returns null, the view simply gets no results table. The other
    // delegate methods test for that.
    m_windowedSearchResults = m_hooks.makeSearchResults ? m_hooks.makeSearchResults(quickSearchServices()) : nullptr;
    if (m_windowedSearchResults)
        m_windowedToolbarNavigationView->setSearchResultsTableView(m_windowedSearchResults->tableView());
    // Set last, as this member is what the guard at the top reads to tell that the panel is
    // complete.
    m_quickSearchPanel = panel;
}

void PLMWindowToolbar::searchUsingToolbarNavigationView()
{
    // The view existing is not enough: the toolbar must also be visible and still contain the
    // item, since the user can hide the toolbar or take the item out. Failing any of these, the
    // search goes to the floating panel.
    const bool inToolbar = m_toolbarNavigationView && m_toolbar && m_toolbar->isVisible()
        && m_toolbar->itemIdentifiers().contains(PLMToolbarTargetsAndSearchItemIdentifier);
    if (inToolbar) {
        m_toolbarNavigationView->beginSearch();
        return;
    }
    setUpWindowedQuickSearchView();
    // Still null when the window is not loaded; the search request is then dropped.
    if (!m_quickSearchPanel)
        return;
    // The panel gets no progress updates while it is hidden, so its title, bars and values are
    // brought up to date before it shows.
    updateProjectTitleForNavigationView(*m_windowedToolbarNavigationView);
    updateToolbarProgressBarSettingsForNavigationView(*m_windowedToolbarNavigationView);
    // A property that was never set reads as an invalid value and so as false, which makes the
    // first showing the one that places the panel.
    if (!m_quickSearchPanel->property("placed").toBool()) {
        // Centred over the project window the first time it shows; where the user left it afterwards.
        m_quickSearchPanel->adjustSize();
        // The size is adjusted before this because the offset uses the panel's final size. With a
        // window at (100, 100) sized 1000 by 800 the centre is (599, 499); a panel of 340 by 60
        // has its own centre at (169, 29) and moves to (430, 470).
        m_quickSearchPanel->move(m_window.window()->geometry().center() - m_quickSearchPanel->rect().center());
        m_quickSearchPanel->setProperty("placed", true);
    }
    m_quickSearchPanel->show();
    // Needed when the panel was already open behind another one; showing it again would not bring
    // it forward.
    m_quickSearchPanel->raise();
    m_windowedToolbarNavigationView->beginSearch();
}

// --- Titles -------------------------------------------------------------------------------------------------------

void PLMWindowToolbar::updateProjectTitleForNavigationView(JXNavigationToolbarView& view)
{
    PLMProjectPort* document = m_window.mainDocument();
    // The window here always shows its title bar; the view names the project all the same, as the hidden
    // title would.
    view.setPrimaryTitle(
        document ? QFileInfo(PLMProjectPathPort::of(document)->projectPath()).completeBaseName() : QString());
    // The copyholder's item while it has the focus, else what the editor's header bar names.
    QString secondary;
    if (currentEditor())
        secondary = currentEditor()->dockedQuickRefPaneHasFirstResponder()
            ? currentEditor()->titleForToolbarNavigationControl()
            : currentEditor()->headerViewTitle();
    // Set even when there is no editor, so that the title of an earlier document does not remain.
    view.setSecondaryTitle(secondary);
}

void PLMWindowToolbar::updateNavigationViewTitles()
{
    // Either pointer may be null: the toolbar view until its item is first added, the panel's view
    // until the first windowed search.
    for (JXNavigationToolbarView* view : {m_toolbarNavigationView.data(), m_windowedToolbarNavigationView.data()})
        if (view)
            updateProjectTitleForNavigationView(*view);
}

QString PLMWindowToolbar::documentPathForNavigationToolbarView(JXNavigationToolbarView&)
{
    PLMProjectPort* document = m_window.mainDocument();
    return document ? PLMProjectPathPort::of(document)->projectPath() : QString();
}

// --- Alternative texts --------------------------------------------------------------------------------------------

std::optional<platform::AttributedString> PLMWindowToolbar::navAltTextForCount_target_type(
    qint64 count, qint64 target, qint64 type)
{
    // Type 2 has no text of its own. The callers that want a plain word count for it pass type 0
    // and a target of 0 instead.
    if (type == 2)
        return std::nullopt;
    // "#,###;0;-#,###": the locale's grouping, zero as "0".
    const QLocale locale;
    // The locale supplies the group separators, so 1234 becomes "1,234" or "1.234" depending on
    // the user's settings.
    const auto format = [&locale](qint64 number) { return locale.toString(number); };
    const QColor color = platform::labelColor();
    QFont small = platform::FontManager::systemFont(SmallSystemFontSize);
    QFont bold = small;
    bold.setBold(true);
    platform::MutableAttributedString text(format(count),
        platform::Attributes {{platform::FontAttributeName, bold}, {platform::ForegroundColorAttributeName, color}});
    QString rest;
    // Without a target the slash and second number are dropped: a count of 300 with type 1 gives
    // "300 chars".
    if (target > 0)
        rest += QStringLiteral(" / ") + format(target);
    rest += QStringLiteral(" %1").arg(platform::localized(type == 1 ? "chars" : "words"));
    text.append(platform::AttributedString(rest,
        platform::Attributes {{platform::FontAttributeName, small}, {platform::ForegroundColorAttributeName, color}}));
    return platform::AttributedString(text);
}

std::optional<platform::AttributedString> PLMWindowToolbar::altPrimaryTextForNavigationToolbarView(
    JXNavigationToolbarView&)
{
    PLMProjectPort* document = m_window.mainDocument();
    // An empty text is returned, not a missing one, so the view still gets an answer when there is
    // no project.
    if (!document)
        return platform::AttributedString();
    const TargetCounts counts = targetCounts(*document);
    const qint64 type = PLMProjectTargetValuesPort::of(document)->draftTargetType();
    // A draft target of type 2 falls back to the bare word count: 1,234 words show as "1,234
    // words", with no target behind them.
    const std::optional<platform::AttributedString> text = type == 2
        ? navAltTextForCount_target_type(counts.draftWords, 0, 0)
        : navAltTextForCount_target_type(type == 1 ? counts.draftCharacters : counts.draftWords,
            PLMProjectTargetValuesPort::of(document)->draftTarget(), type);
    return text.value_or(platform::AttributedString());
}

std::optional<platform::AttributedString> PLMWindowToolbar::altSecondaryTextForNavigationToolbarView_hasPriority(
    JXNavigationToolbarView&, bool* hasPriority)
{
    // Cleared before any return, so the caller never reads an unset value. The pointer itself may
    // be null and is tested at each use.
    if (hasPriority)
        *hasPriority = false;
    PLMProjectPort* document = m_window.mainDocument();
    if (!document)
        return platform::AttributedString();
    const TargetCounts counts = targetCounts(*document);
    const qint64 type = PLMProjectTargetValuesPort::of(document)->sessionTargetType();
    if (type == 2)
        return navAltTextForCount_target_type(counts.sessionWords, 0, 0).value_or(platform::AttributedString());
    // The session text takes priority only when it is the sole target: a session target of 500
    // with a draft target of 0 sets it, while a draft target of 50,000 leaves it false.
    if (hasPriority)
        *hasPriority = PLMProjectTargetValuesPort::of(document)->sessionTarget() >= 1
            && PLMProjectTargetValuesPort::of(document)->draftTarget() == 0;
    return navAltTextForCount_target_type(type == 1 ? counts.sessionCharacters : counts.sessionWords,
        PLMProjectTargetValuesPort::of(document)->sessionTarget(), type)
        .value_or(platform::AttributedString());
}

// --- Other answers ------------------------------------------------------------------------------------------------

std::optional<QWidget*> PLMWindowToolbar::nextResponderForNavigationToolbarView(JXNavigationToolbarView& view)
{
    // None for the floating panel's view: Escape there puts the panel away.
    if (&view == m_windowedToolbarNavigationView.data() || !currentEditor())
        return static_cast<QWidget*>(nullptr);
    return currentEditor()->currentDocumentOrQuickRefView();
}

std::optional<bool> PLMWindowToolbar::handleAltClickInNavigationToolbarView(JXNavigationToolbarView&)
{
    // The click opens the project targets panel. It is reported as handled even without a project.
    if (PLMProjectPort* document = m_window.mainDocument())
        PLMProjectObjectsPort::of(document)->orderFrontProjectTargetsPanel();
    return true;
}

bool PLMWindowToolbar::updateSearchResultsForNavigationToolbarView_tableView_searchString(
    JXNavigationToolbarView& view, JXMenuTableView*, const QString& searchString)
{
    // Each view has its own results list, chosen by the view's address. Swapping them would fill
    // the list of the view that is not being typed in.
    PLMToolbarSearchResults* results = &view == m_windowedToolbarNavigationView.data() ? m_windowedSearchResults.get()
                                                                                       : m_toolbarSearchResults.get();
    // The width of the asking view is passed along, so rows are laid out for the field they appear
    // under.
    if (results)
        results->updateSearchResultsWithString_availableWidth(searchString, view.width());
    return true;
}

bool PLMWindowToolbar::navigationToolbarView_didSelectSearchResultAtIndex_searchString_modifierFlags(
    JXNavigationToolbarView& view, qsizetype row, const QString& searchString, quint64 modifierFlags)
{
    const bool windowed = &view == m_windowedToolbarNavigationView.data();
    PLMToolbarSearchResults* results = windowed ? m_windowedSearchResults.get() : m_toolbarSearchResults.get();
    // The item is opened before the panel is hidden. The panel goes away even when there was no
    // list to open from, while a choice made in the toolbar's view leaves it alone.
    if (results)
        results->openSearchResultAtRowIndex_searchString_modifierFlags(row, searchString, modifierFlags);
    if (windowed && m_quickSearchPanel)
        m_quickSearchPanel->hide();
    return true;
}

// --- Progress bars ------------------------------------------------------------------------------------------------

void PLMWindowToolbar::updateToolbarProgressBarSettingsForNavigationView(JXNavigationToolbarView& view)
{
    PLMProjectPort* document = m_window.mainDocument();
    // Both bars are hidden explicitly because they may still be showing from earlier settings.
    if (!document || !platform::UserDefaults::standard().boolForKey(ShowTargetProgressInToolbar)) {
        view.setShowsUpperProgressBar(false);
        view.setShowsLowerProgressBar(false);
        return;
    }
    // Type 2 counts as having no target, for the draft here and for the session below, in line
    // with the progress helpers.
    const qint64 draft = PLMProjectTargetValuesPort::of(document)->draftTargetType() == 2
        ? 0
        : PLMProjectTargetValuesPort::of(document)->draftTarget();
    const qint64 session = PLMProjectTargetValuesPort::of(document)->sessionTargetType() == 2
        ? 0
        : PLMProjectTargetValuesPort::of(document)->sessionTarget();
    // A single target uses the lower bar. With both, the draft moves to the upper bar and the
    // session takes the lower one. A draft of 5,000 alone fills the lower bar; adding a session
    // target of 500 brings in the upper one.
    view.setShowsLowerProgressBar(draft > 0 || session > 0);
    view.setShowsUpperProgressBar(draft > 0 && session > 0);
    // Remembers whose progress the lower bar shows, for the methods that later write the values.
    // The flag is shared by both views, which works because it depends on the project's targets
    // and not on the view.
    m_toolbarLowerProgressBarShowsDraftTarget = draft > 0 && session == 0;
    if (draft == 0 && session == 0)
        return;
    if (draft > 0) {
        const bool overrun = PLMProjectTargetValuesPort::of(document)->draftTargetShowsOverrun();
        // The bars count in percent, so the allowance is turned into a share of the target: 500
        // over a target of 5,000 becomes 10. The draft is above zero in this branch, so the
        // division is defined.
        const double allowance = overrun
            ? 100.0 * double(PLMProjectTargetValuesPort::of(document)->draftTargetOverrunAllowance()) / double(draft)
            : 0;
        // The overrun settings belong to the draft and therefore go to whichever bar shows it.
        if (session > 0) {
            view.setUpperProgressBarShowsOverflow(overrun);
            view.setUpperProgressBarOverflowAllowance(allowance);
        } else {
            view.setLowerProgressBarShowsOverflow(overrun);
            view.setLowerProgressBarOverflowAllowance(allowance);
        }
    }
    if (session > 0) {
        // The lower bar may have shown the draft before and still carry its overrun settings, so
        // they are cleared for the session.
        view.setLowerProgressBarShowsOverflow(false);
        view.setLowerProgressBarOverflowAllowance(0);
    }
    // Comes last because it reads which bars are shown and the flag set above.
    updateToolbarProgressBarsForNavigationView(view);
}

// Recomputes the progress from the project and writes it to the visible bars only. It does not
// change which bars are shown, so updateToolbarProgressBarSettingsForNavigationView has to have
// run for the view before.
void PLMWindowToolbar::updateToolbarProgressBarsForNavigationView(JXNavigationToolbarView& view)
{
    PLMProjectPort* document = m_window.mainDocument();
    if (!document)
        return;
    if (view.showsUpperProgressBar())
        view.setUpperProgressDoubleValue(draftProgress(*document));
    if (view.showsLowerProgressBar())
        view.setLowerProgressDoubleValue(
            m_toolbarLowerProgressBarShowsDraftTarget ? draftProgress(*document) : sessionProgress(*document));
}

void PLMWindowToolbar::targetsProgressDidUpdate(const platform::Notification& notification)
{
    PLMProjectPort* document = m_window.mainDocument();
    // Notifications from other open projects arrive here too and are ignored by comparing their
    // object with this project's.
    if (!document || notification.object != PLMProjectNotificationsPort::of(document)->notificationObject())
        return;
    // The percentages come ready with the notification, so nothing is counted again here. A key
    // that is missing reads as 0.
    const double draft = notification.userInfo.value(DraftPercentageKey).toDouble();
    const double session = notification.userInfo.value(SessionPercentageKey).toDouble();
    const bool panelVisible = m_quickSearchPanel && m_quickSearchPanel->isVisible();
    for (JXNavigationToolbarView* view : {m_toolbarNavigationView.data(), m_windowedToolbarNavigationView.data()}) {
        // A hidden panel is skipped; searchUsingToolbarNavigationView fills in its values before
        // it shows again.
        if (!view || (view == m_windowedToolbarNavigationView.data() ? !panelVisible : !view->window()))
            continue;
        if (view->showsUpperProgressBar())
            view->setUpperProgressDoubleValue(draft);
        // The same choice as in updateToolbarProgressBarsForNavigationView: with a draft at 40 and
        // a session at 75, the lower bar gets 75 unless the draft is the only target.
        if (view->showsLowerProgressBar())
            view->setLowerProgressDoubleValue(m_toolbarLowerProgressBarShowsDraftTarget ? draft : session);
    }
}

void PLMWindowToolbar::targetsSettingsDidChange(const platform::Notification& notification)
{
    PLMProjectPort* document = m_window.mainDocument();
    if (!document || notification.object != PLMProjectNotificationsPort::of(document)->notificationObject())
        return;
    // Unlike progress updates, changed settings also go to a hidden panel, so both views keep the
    // same bars and the shared flag fits them both.
    for (JXNavigationToolbarView* view : {m_toolbarNavigationView.data(), m_windowedToolbarNavigationView.data()})
        if (view)
            updateToolbarProgressBarSettingsForNavigationView(*view);
}
