/*
 * Supplies the project window's navigation views, one in the toolbar and one in a floating Quick
 * Search panel, with titles, counts, search results and progress bars. The controller is the
 * views' delegate, and the view passed to a method decides which set of search results is used.
 * Counts and targets are read from the project document through ports and turned into percentages.
 * The bar settings must be applied before the values, because they decide which bars show and
 * whether the lower one stands for the draft or the session. Notifications then carry later
 * changes to both views.
 */
#include "PLMMainWindowController.h"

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

const QString ShowTargetProgressInToolbar = QStringLiteral("PLMShowTargetProgressInToolbar");
// This and the next key must match those in the user info of the progress notification; a missing
// entry would be read as 0 percent.
const QString DraftPercentageKey = QStringLiteral("DraftPercentage");
const QString SessionPercentageKey = QStringLiteral("SessionPercentage");
constexpr double SmallSystemFontSize = 11;

// The user's colour of a progress bar setting, in the current appearance.
QColor progressColor(const QString& key)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const bool dark = platform::NamedColorCatalog::usesDarkAppearance();
    // The setting is first looked up with the appearance as a suffix, so
    // "PLMTargetProgressStartColor" becomes "PLMTargetProgressStartColorDark" in a dark
    // appearance. If that yields no valid colour, the key without suffix is used.
    const QColor themed = defaults.colorForKey(key + (dark ? QStringLiteral("Dark") : QStringLiteral("Light")));
    return themed.isValid() ? themed : defaults.colorForKey(key);
}

// The zero defaults matter: the draft counts keep them when the project has no statistics windows
// to fill them in.
struct TargetCounts {
    qint64 draftWords = 0;
    qint64 draftCharacters = 0;
    qint64 sessionWords = 0;
    qint64 sessionCharacters = 0;
};

// The draft counts come from the compiled draft and the session counts from the writing session,
// so the two need not agree. All four are fetched on every call, even if the caller uses only one.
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
    // A missing target gives 0 instead of a division by zero, and a negative count is treated as
    // 0. There is no upper limit: 1500 of 1000 gives 150, so an overrun remains visible in the
    // value.
    return target > 0 ? 100.0 * double(std::max<qint64>(0, count)) / double(target) : 0.0;
}

double draftProgress(PLMProjectPort& document)
{
    // Target type 1 compares characters, type 2 means that no target applies, and other types
    // compare words. For type 2 the target is passed as 0, which makes the result 0. With type 1,
    // 3000 characters and a target of 12000 the result is 25.
    const TargetCounts counts = targetCounts(document);
    return percentage(
        PLMProjectTargetValuesPort::of(document).draftTargetType() == 1 ? counts.draftCharacters : counts.draftWords,
        PLMProjectTargetValuesPort::of(document).draftTargetType() == 2
            ? 0
            : PLMProjectTargetValuesPort::of(document).draftTarget());
}

double sessionProgress(PLMProjectPort& document)
{
    // The session follows the same rules with its own type, so a draft measured in words can go
    // with a session measured in characters.
    const TargetCounts counts = targetCounts(document);
    return percentage(PLMProjectTargetValuesPort::of(document).sessionTargetType() == 1 ? counts.sessionCharacters
                                                                                        : counts.sessionWords,
        PLMProjectTargetValuesPort::of(document).sessionTargetType() == 2
            ? 0
            : PLMProjectTargetValuesPort::of(document).sessionTarget());
}

} // namespace plmwindownavigation

using namespace plmwindownavigation;

// --- Preparing the views ------------------------------------------------------------------------------------------

void PLMMainWindowController::setUpToolbarNavigationView(JXNavigationToolbarView& view)
{
    view.setSearchFieldPlaceholderString(platform::localized("Search"));
    view.setMinUpperProgressValue(0.0);
    // The bars run from 0 to 100 because the values set later are percentages, not counts. How far
    // an overrun may reach is set separately as an allowance.
    view.setMaxUpperProgressValue(100.0);
    view.setMinLowerProgressValue(0.0);
    view.setMaxLowerProgressValue(100.0);
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The colours are resolved for the appearance in force at this moment. After a change of
    // appearance or of these defaults the view keeps the old ones until this method runs for it
    // again.
    view.setStartProgressColor(progressColor(QStringLiteral("PLMTargetProgressStartColor")));
    view.setMidwayProgressColor(progressColor(QStringLiteral("PLMTargetProgressMidwayColor")));
    view.setEndProgressColor(progressColor(QStringLiteral("PLMTargetProgressEndColor")));
    view.setOverflowProgressColor(progressColor(QStringLiteral("PLMTargetProgressOverflowColor")));
    view.setAllowsCustomProgressBarColors(defaults.boolForKey(QStringLiteral("PLMTargetProgressBarsUseCustomColors")));
    view.setProgressColorsAreContinuous(
        defaults.boolForKey(QStringLiteral("PLMTargetProgressBarsUseSmoothColorTransition")));
}

void PLMMainWindowController::unbindToolbarNavigationView(JXNavigationToolbarView& view)
{
    // The values were copied in, not bound: nothing follows the defaults after this.
    view.setDelegate(nullptr);
}

// Calling this repeatedly is harmless, since an existing panel is kept. It also returns without a
// panel while the window is not loaded, so callers have to test m_quickSearchPanel afterwards.
void PLMMainWindowController::setUpWindowedQuickSearchView()
{
    if (m_quickSearchPanel || !isWindowLoaded())
        return;
    // The project window is the parent, so Qt deletes the panel along with it; the Tool flag still
    // makes it a floating window of its own.
    auto* panel = new QWidget(window(), Qt::Tool);
    panel->setObjectName(QStringLiteral("quickSearchPanel"));
    panel->setWindowTitle(platform::localized("Quick Search"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    m_windowedToolbarNavigationView = new JXNavigationToolbarView(panel);
    m_windowedToolbarNavigationView->setMinimumWidth(320);
    layout->addWidget(m_windowedToolbarNavigationView);
    m_windowedToolbarNavigationView->setDelegate(this);
    setUpToolbarNavigationView(*m_windowedToolbarNavigationView);
    // The panel gets its own result list, separate from the toolbar's, as each view shows its own
    // table. The result may be null, in which case the view has no table and the delegate methods
    // skip the search.
    m_windowedSearchResults = makeToolbarSearchResults();
    if (m_windowedSearchResults)
        m_windowedToolbarNavigationView->setSearchResultsTableView(m_windowedSearchResults->tableView());
    // The member is set last, so the guard at the top sees a panel only once its view, delegate
    // and results are in place.
    m_quickSearchPanel = panel;
}

void PLMMainWindowController::searchUsingToolbarNavigationView()
{
    // The toolbar's view is used only if the toolbar is visible and actually contains the item. A
    // view whose item was taken out, or whose toolbar is hidden, could not show the search field,
    // so the panel steps in.
    const bool inToolbar = m_toolbarNavigationView && m_toolbar && m_toolbar->isVisible()
        && m_toolbar->itemIdentifiers().contains(PLMToolbarTargetsAndSearchItemIdentifier);
    if (inToolbar) {
        m_toolbarNavigationView->beginSearch();
        return;
    }
    setUpWindowedQuickSearchView();
    if (!m_quickSearchPanel)
        return;
    // Titles and bars are refreshed before the panel appears, because progress notifications pass
    // over it while it is hidden and its values may be out of date.
    updateProjectTitleForNavigationView(*m_windowedToolbarNavigationView);
    updateToolbarProgressBarSettingsForNavigationView(*m_windowedToolbarNavigationView);
    if (!m_quickSearchPanel->property("placed").toBool()) {
        // Centred over the project window the first time it shows; where the user left it afterwards.
        m_quickSearchPanel->adjustSize();
        // The size has to be adjusted first, as the offset is half the panel's size. With the
        // window's centre at 800, 500 and a panel of 340 by 100, rect().center() is 169, 49 and
        // the panel moves to 631, 451.
        m_quickSearchPanel->move(window()->geometry().center() - m_quickSearchPanel->rect().center());
        m_quickSearchPanel->setProperty("placed", true);
    }
    m_quickSearchPanel->show();
    m_quickSearchPanel->raise();
    // The search begins only after the panel has been shown and raised, so that the field is on
    // screen when it starts.
    m_windowedToolbarNavigationView->beginSearch();
}

// --- Titles -------------------------------------------------------------------------------------------------------

void PLMMainWindowController::updateProjectTitleForNavigationView(JXNavigationToolbarView& view)
{
    // Without a document the primary title is set to an empty string rather than left alone, so no
    // earlier name remains.
    PLMProjectPort* document = mainDocument();
    // The window here always shows its title bar; the view names the project all the same, as the hidden
    // title would.
    view.setPrimaryTitle(
        document ? QFileInfo(PLMProjectPathPort::of(document)->projectPath()).completeBaseName() : QString());
    // The copyholder's item while it has the focus, else what the editor's header bar names.
    QString secondary;
    // Without an editor the secondary title stays empty and still gets set, which clears the
    // previous one.
    if (currentEditor())
        secondary = currentEditor()->dockedQuickRefPaneHasFirstResponder()
            ? currentEditor()->titleForToolbarNavigationControl()
            : currentEditor()->headerViewTitle();
    view.setSecondaryTitle(secondary);
}

void PLMMainWindowController::updateNavigationViewTitles()
{
    // Either pointer may be null: the toolbar may have no such view, and the panel's view is
    // missing until the panel has been built.
    for (JXNavigationToolbarView* view : {m_toolbarNavigationView.data(), m_windowedToolbarNavigationView.data()})
        if (view)
            updateProjectTitleForNavigationView(*view);
}

QString PLMMainWindowController::documentPathForNavigationToolbarView(JXNavigationToolbarView&)
{
    PLMProjectPort* document = mainDocument();
    return document ? PLMProjectPathPort::of(document)->projectPath() : QString();
}

// --- Alternative texts --------------------------------------------------------------------------------------------

std::optional<platform::AttributedString> PLMMainWindowController::navAltTextForCount_target_type(
    qint64 count, qint64 target, qint64 type)
{
    // Type 2 has no text of its own. Callers that still want a plain count for it pass type 0 and
    // target 0 instead.
    if (type == 2)
        return std::nullopt;
    // "#,###;0;-#,###": the locale's grouping, zero as "0".
    const QLocale locale;
    // The digits are grouped by the default locale, so 12500 reads "12,500" in US English and
    // differently elsewhere.
    const auto format = [&locale](qint64 number) { return locale.toString(number); };
    const QColor color = platform::labelColor();
    QFont small = platform::FontManager::systemFont(SmallSystemFontSize);
    QFont bold = small;
    bold.setBold(true);
    platform::MutableAttributedString text(format(count),
        platform::Attributes {{platform::FontAttributeName, bold}, {platform::ForegroundColorAttributeName, color}});
    QString rest;
    // Only the count is bold; the rest follows in the regular font. A count of 12500 with target
    // 50000 and type 0 reads "12,500 / 50,000 words" in US English, and without a target "12,500
    // words".
    if (target > 0)
        rest += QStringLiteral(" / ") + format(target);
    rest += QStringLiteral(" %1").arg(platform::localized(type == 1 ? "chars" : "words"));
    text.append(platform::AttributedString(rest,
        platform::Attributes {{platform::FontAttributeName, small}, {platform::ForegroundColorAttributeName, color}}));
    return platform::AttributedString(text);
}

std::optional<platform::AttributedString> PLMMainWindowController::altPrimaryTextForNavigationToolbarView(
    JXNavigationToolbarView&)
{
    PLMProjectPort* document = mainDocument();
    if (!document)
        return platform::AttributedString();
    // Without a draft target type the user still sees how long the draft is: type 2 is shown as a
    // plain word count, not as an empty text.
    const TargetCounts counts = targetCounts(*document);
    const qint64 type = PLMProjectTargetValuesPort::of(document)->draftTargetType();
    const std::optional<platform::AttributedString> text = type == 2
        ? navAltTextForCount_target_type(counts.draftWords, 0, 0)
        : navAltTextForCount_target_type(type == 1 ? counts.draftCharacters : counts.draftWords,
            PLMProjectTargetValuesPort::of(document)->draftTarget(), type);
    return text.value_or(platform::AttributedString());
}

std::optional<platform::AttributedString> PLMMainWindowController::altSecondaryTextForNavigationToolbarView_hasPriority(
    JXNavigationToolbarView&, bool* hasPriority)
{
    // The flag is optional and is cleared first, so the early returns leave it defined as well.
    if (hasPriority)
        *hasPriority = false;
    PLMProjectPort* document = mainDocument();
    if (!document)
        return platform::AttributedString();
    const TargetCounts counts = targetCounts(*document);
    const qint64 type = PLMProjectTargetValuesPort::of(document)->sessionTargetType();
    if (type == 2)
        return navAltTextForCount_target_type(counts.sessionWords, 0, 0).value_or(platform::AttributedString());
    // The session text takes priority only when it has a target and the draft has none, for
    // example a session target of 500 with a draft target of 0. With both targets set the flag
    // stays false.
    if (hasPriority)
        *hasPriority = PLMProjectTargetValuesPort::of(document)->sessionTarget() >= 1
            && PLMProjectTargetValuesPort::of(document)->draftTarget() == 0;
    return navAltTextForCount_target_type(type == 1 ? counts.sessionCharacters : counts.sessionWords,
        PLMProjectTargetValuesPort::of(document)->sessionTarget(), type)
        .value_or(platform::AttributedString());
}

// --- Other answers ------------------------------------------------------------------------------------------------

std::optional<QWidget*> PLMMainWindowController::nextResponderForNavigationToolbarView(JXNavigationToolbarView& view)
{
    // None for the floating panel's view: Escape there puts the panel away.
    if (&view == m_windowedToolbarNavigationView.data() || !currentEditor())
        return static_cast<QWidget*>(nullptr);
    return currentEditor()->currentDocumentOrQuickRefView();
}

std::optional<bool> PLMMainWindowController::handleAltClickInNavigationToolbarView(JXNavigationToolbarView&)
{
    // The click is reported as handled even when there is no document and therefore no panel to
    // bring forward.
    if (PLMProjectPort* document = mainDocument())
        PLMProjectObjectsPort::of(document)->orderFrontProjectTargetsPanel();
    return true;
}

bool PLMMainWindowController::updateSearchResultsForNavigationToolbarView_tableView_searchString(
    JXNavigationToolbarView& view, JXMenuTableView*, const QString& searchString)
{
    // The view is compared by address: the panel's view gets the panel's results, any other view
    // the toolbar's. Mixing them up would fill a table that is not the one being looked at.
    PLMToolbarSearchResults* results = &view == m_windowedToolbarNavigationView.data() ? m_windowedSearchResults.get()
                                                                                       : m_toolbarSearchResults.get();
    // The view's width is passed along on each search, so the results are laid out for its present
    // size even after the toolbar or the panel has been resized.
    if (results)
        results->updateSearchResultsWithString_availableWidth(searchString, view.width());
    return true;
}

bool PLMMainWindowController::navigationToolbarView_didSelectSearchResultAtIndex_searchString_modifierFlags(
    JXNavigationToolbarView& view, qsizetype row, const QString& searchString, quint64 modifierFlags)
{
    const bool windowed = &view == m_windowedToolbarNavigationView.data();
    PLMToolbarSearchResults* results = windowed ? m_windowedSearchResults.get() : m_toolbarSearchResults.get();
    if (results)
        results->openSearchResultAtRowIndex_searchString_modifierFlags(row, searchString, modifierFlags);
    // The panel is hidden rather than deleted, and only after the result has been opened. It thus
    // keeps its position and its "placed" mark for the next search.
    if (windowed && m_quickSearchPanel)
        m_quickSearchPanel->hide();
    return true;
}

// --- Progress bars ------------------------------------------------------------------------------------------------

void PLMMainWindowController::updateToolbarProgressBarSettingsForNavigationView(JXNavigationToolbarView& view)
{
    PLMProjectPort* document = mainDocument();
    // With the setting off or no document both bars are hidden explicitly, since the view may
    // still show them from an earlier state.
    if (!document || !platform::UserDefaults::standard().boolForKey(ShowTargetProgressInToolbar)) {
        view.setShowsUpperProgressBar(false);
        view.setShowsLowerProgressBar(false);
        return;
    }
    // Target type 2 counts as no target here, whatever number is stored, in line with
    // draftProgress and sessionProgress.
    const qint64 draft = PLMProjectTargetValuesPort::of(document)->draftTargetType() == 2
        ? 0
        : PLMProjectTargetValuesPort::of(document)->draftTarget();
    const qint64 session = PLMProjectTargetValuesPort::of(document)->sessionTargetType() == 2
        ? 0
        : PLMProjectTargetValuesPort::of(document)->sessionTarget();
    // A single target uses the lower bar. With both, the draft moves to the upper bar and the
    // session takes the lower one, so the upper bar never appears alone and never shows the
    // session.
    view.setShowsLowerProgressBar(draft > 0 || session > 0);
    view.setShowsUpperProgressBar(draft > 0 && session > 0);
    // This flag tells the methods that write values what the lower bar means. One flag serves both
    // views because it depends only on the document's targets, not on the view.
    m_toolbarLowerProgressBarShowsDraftTarget = draft > 0 && session == 0;
    if (draft == 0 && session == 0)
        return;
    if (draft > 0) {
        const bool overrun = PLMProjectTargetValuesPort::of(document)->draftTargetShowsOverrun();
        // The allowance is stored as a count and converted to percent of the target, the unit of
        // the bar: 500 extra on a target of 10000 gives 5. The division is safe from zero because
        // draft is positive in this branch.
        const double allowance = overrun
            ? 100.0 * double(PLMProjectTargetValuesPort::of(document)->draftTargetOverrunAllowance()) / double(draft)
            : 0;
        // The overrun belongs to the draft and so goes to whichever bar shows it: the upper one
        // beside a session target, otherwise the lower one.
        if (session > 0) {
            view.setUpperProgressBarShowsOverflow(overrun);
            view.setUpperProgressBarOverflowAllowance(allowance);
        } else {
            view.setLowerProgressBarShowsOverflow(overrun);
            view.setLowerProgressBarOverflowAllowance(allowance);
        }
    }
    if (session > 0) {
        // The lower bar may have stood for the draft before, so its overflow settings have to be
        // reset once it shows the session.
        view.setLowerProgressBarShowsOverflow(false);
        view.setLowerProgressBarOverflowAllowance(0);
    }
    // The values come last, because they depend on the visible bars and on the flag set above.
    updateToolbarProgressBarsForNavigationView(view);
}

void PLMMainWindowController::updateToolbarProgressBarsForNavigationView(JXNavigationToolbarView& view)
{
    PLMProjectPort* document = mainDocument();
    if (!document)
        return;
    // The upper bar needs no choice between targets, since it is shown only when both exist and
    // then belongs to the draft.
    if (view.showsUpperProgressBar())
        view.setUpperProgressDoubleValue(draftProgress(*document));
    if (view.showsLowerProgressBar())
        view.setLowerProgressDoubleValue(
            m_toolbarLowerProgressBarShowsDraftTarget ? draftProgress(*document) : sessionProgress(*document));
}

void PLMMainWindowController::targetsProgressDidUpdate(const platform::Notification& notification)
{
    PLMProjectPort* document = mainDocument();
    // Each project window may hear about other projects, so anything not sent by this window's own
    // document is dropped.
    if (!document || notification.object != PLMProjectNotificationsPort::of(document)->notificationObject())
        return;
    // The percentages arrive ready-made in the notification and are not counted again here, unlike
    // in updateToolbarProgressBarsForNavigationView.
    const double draft = notification.userInfo.value(DraftPercentageKey).toDouble();
    const double session = notification.userInfo.value(SessionPercentageKey).toDouble();
    const bool panelVisible = m_quickSearchPanel && m_quickSearchPanel->isVisible();
    for (JXNavigationToolbarView* view : {m_toolbarNavigationView.data(), m_windowedToolbarNavigationView.data()}) {
        // The two views are judged differently: the panel's view must be in a visible panel, the
        // toolbar's view must belong to a window. A skipped panel catches up when
        // searchUsingToolbarNavigationView shows it again.
        if (!view || (view == m_windowedToolbarNavigationView.data() ? !panelVisible : !view->window()))
            continue;
        if (view->showsUpperProgressBar())
            view->setUpperProgressDoubleValue(draft);
        if (view->showsLowerProgressBar())
            view->setLowerProgressDoubleValue(m_toolbarLowerProgressBarShowsDraftTarget ? draft : session);
    }
}

void PLMMainWindowController::targetsSettingsDidChange(const platform::Notification& notification)
{
    PLMProjectPort* document = mainDocument();
    if (!document || notification.object != PLMProjectNotificationsPort::of(document)->notificationObject())
        return;
    // Hidden views are updated too, in contrast to plain progress changes, because a change of
    // targets can alter which bars exist and what the lower one means. The values are recalculated
    // in the same pass.
    for (JXNavigationToolbarView* view : {m_toolbarNavigationView.data(), m_windowedToolbarNavigationView.data()})
        if (view)
            updateToolbarProgressBarSettingsForNavigationView(*view);
}
