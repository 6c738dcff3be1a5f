// The layout side of a text editor: switching between the continuous text and pages, page navigation, the
// fixed-width column, text margins, the formatting ruler, the line-number ruler and the text's orientation.
#include "app/texteditor/PLMTextEditorController.h"
#include "app/texteditor/PLMTextEditorControllerPrivate.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/document/PLMDocumentPrinter.h"
#include "app/document/PLMPageLayoutSettings.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPrintingPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXLineNumberingRulerView.h"
#include "framework/text/JXRulerView.h"
#include "framework/text/JXShadowedClipView.h"
#include "framework/text/JXTextViewAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/preferences/PLMPreferenceValues.h"
#include <QIntValidator>
#include <QLineEdit>
#include <QToolButton>
#include <QUrl>
#include <cmath>
#include <limits>

using platform::Range;

namespace plmtexteditorpages {

// Names the pending deletion pass for old views. Scheduling and cancelling must use this same key,
// or a second switch would leave the first request standing.
const QString ReleaseOldTextViewAction = QStringLiteral("releaseOldTextView");

// Rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3. Margins and the fixed column
// width go through here to land on whole points.
double roundedHalfAway(double value)
{
    return std::round(value);
}

} // namespace plmtexteditorpages

// --- Footer controls

void PLMTextEditorController::buildPageControls()
{
    // The controls are made without a parent and start hidden; setHasMultiplePages shows them
    // along with the pages. Each connection uses its own widget as context, so it ends when that
    // widget is destroyed.
    auto* previous = new QToolButton();
    previous->setObjectName(QStringLiteral("previousPageButton"));
    previous->setArrowType(Qt::LeftArrow);
    previous->setToolTip(platform::localized("Previous Page"));
    previous->setVisible(false);
    QObject::connect(previous, &QToolButton::clicked, previous, [this] { scrollToPreviousPage(); });
    auto* next = new QToolButton();
    next->setObjectName(QStringLiteral("nextPageButton"));
    next->setArrowType(Qt::RightArrow);
    next->setToolTip(platform::localized("Next Page"));
    next->setVisible(false);
    QObject::connect(next, &QToolButton::clicked, next, [this] { scrollToNextPage(); });
    auto* field = new QLineEdit();
    field->setObjectName(QStringLiteral("goToPageTextField"));
    // The validator belongs to the field and goes with it. It lets through whole numbers of the
    // int range, zero and negatives included, so the check against the real page count is left to
    // goToPage.
    field->setValidator(new QIntValidator(field));
    field->setMaximumWidth(60);
    field->setVisible(false);
    QObject::connect(field, &QLineEdit::returnPressed, field, [this, field] { goToPage(field->text().toLongLong()); });
    m_previousPageButton = previous;
    m_nextPageButton = next;
    m_goToPageTextField = field;
}

// --- Switching page view

bool PLMTextEditorController::usesVerticalTextLayout() const
{
    // Without a main document the answer is false, so such an editor is laid out horizontally.
    return m_mainDocument
        && PLMProjectDisplayOptionsPort::of(m_mainDocument)->projectDisplayOptions().usesVerticalTextLayout();
}

// Takes a replaced view out of sight at once but leaves its deletion to a later pass. Cancelling
// the earlier request before making a new one means that several switches in a row share one pass,
// which clears the whole list.
void PLMTextEditorController::releaseOldTextView(QWidget* view)
{
    if (!view)
        return;
    view->hide();
    m_oldTextViews.append(view);
    // A view still on the call stack (the one whose command asked for the switch) goes a pass later.
    platform::cancelPreviousPerformRequests(this, plmtexteditorpages::ReleaseOldTextViewAction);
    platform::performAfterDelay(
        this, plmtexteditorpages::ReleaseOldTextViewAction, QVariant(), 0, [this] { releaseOldTextViews(); });
}

void PLMTextEditorController::releaseOldTextViews()
{
    // The member list is emptied before the first delete, so a view queued while these are being
    // destroyed lands in a fresh list and does not disturb the loop. A view that something else
    // has already destroyed reads as null here, and deleting null does nothing.
    const QList<QPointer<QWidget>> views = std::exchange(m_oldTextViews, {});
    for (const QPointer<QWidget>& view : views)
        delete view.data();
}

// Swaps the whole view tree between one continuous text view and a page view while keeping the
// text storage, the layout manager and the undo history. The order of the numbered steps matters:
// state is read from the old view first, the storage is detached during the rebuild, and selection
// and zoom come back once the text is attached again.
void PLMTextEditorController::setHasMultiplePages(bool multiplePages)
{
    // Asking for the current mode is a no-op, so no settings are stored and no notification goes
    // out. The two preview types keep the mode they have.
    if (multiplePages == m_hasMultiplePages || m_interfaceType == PLMTextEditorInterfaceType::BookmarkPreview
        || m_interfaceType == PLMTextEditorInterfaceType::CompositionBookmarkPreview || !m_scrollView)
        return;
    // 1. At 100 % while the views change; what the user had is put back at the end.
    const double factor = m_textScaleFactor;
    rescaleTextViewWithNewScaleFactor(1.0);
    ZRTTextView* oldFirst = firstTextView();
    if (!oldFirst)
        return;
    // These are read now because the old first view loses its container and is queued for deletion
    // further down. The selection is kept as ranges of the text, which stay valid because the
    // characters do not change during the switch.
    const bool editable = oldFirst->isEditable();
    const bool selectable = oldFirst->isSelectable();
    const QList<Range> selection = oldFirst->selectedRanges();
    const platform::Attributes typingAttributes = oldFirst->typingAttributes();
    // 2.
    if (m_scrollView->contentView())
        m_scrollView->contentView()->setBoundsOrigin(QPointF(0, 0));
    // 3. The text waits without its layout manager while the views change.
    platform::TextStorage* storage = m_layoutManager->textStorage();
    // The storage pointer is fetched before detaching, since it is needed again to attach the
    // layout manager in step 11. Until then, changes to containers and views have no text to lay
    // out.
    if (storage)
        storage->removeLayoutManager(m_layoutManager.get());
    // 4.
    QWidget* oldDocument = m_hasMultiplePages ? static_cast<QWidget*>(m_pageLayoutView.data()) : m_textView;
    // 5.
    m_hasMultiplePages = multiplePages;
    // The mode flag already holds the new value here. Helpers called below, such as updatePageSize
    // and updateFixedWidthSetting, test it and would return without doing anything if it were
    // switched later.
    const bool vertical = usesVerticalTextLayout();
    // 6. The text's undo history stays: its actions act on the text storage, which outlives the views.
    removeAllRulers();
    // Ownership of the undo manager moves into this local, so destroying the old view cannot take
    // the history along. The new first view adopts it in step 10.
    std::unique_ptr<platform::UndoManager> undoHistory = oldFirst->takeOwnUndoManager();
    m_scrollView->setAutohidesScrollers(false);
    // 7. The settings of the whole text go over to the new first view (step 10).
    if (multiplePages) {
        // 8.
        m_scrollView->setHasVerticalScroller(true);
        m_scrollView->setHasHorizontalScroller(true);
        m_scrollView->setUsesFixedDocumentWidth(false);
        // The old view stops reporting to its delegate before its container is taken away, so the
        // teardown is not handled as if the user had done something.
        oldFirst->setDelegate(nullptr);
        // Containers are removed from the last to the first, so the indexes of those still waiting
        // do not shift.
        while (!m_layoutManager->textContainers().empty())
            m_layoutManager->removeTextContainerAtIndex(int(m_layoutManager->textContainers().size()) - 1);
        // The page view is handed this factory for the text views of its pages. Marking each one
        // as a page here covers pages that are created later as the text grows.
        auto makeTextView = [](std::shared_ptr<platform::TextContainer> container, QWidget* parent) {
            auto* view = new PLMTextView(std::move(container), parent);
            view->setIsPage(true);
            return static_cast<platform::TextView*>(view);
        };
        auto* pageView = new JXPageLayoutView(QRectF(0, 0, 500, 700), m_layoutManager, makeTextView);
        m_pageLayoutView = pageView;
        // The forwarder holds its own pointer to the page view. It has to be set here and cleared
        // on the way back to continuous text, or it would go on pointing to the old page view.
        m_layoutDelegateForwarder->pageLayoutView = pageView;
        m_scrollView->setDocumentView(pageView);
        // The first text view now comes from the layout manager, so the page view must already
        // have given it a container. The cast succeeds because the factory above creates
        // PLMTextView objects.
        m_textView = dynamic_cast<PLMTextView*>(m_layoutManager->firstTextView());
        setupSharedTextViewState();
        m_textView->setEditable(editable);
        m_textView->setSelectable(selectable);
        // Orientation is passed as a number, 1 for vertical and 0 for horizontal, the same values
        // that updateLayoutOrientation compares.
        pageView->setLayoutOrientation(vertical ? 1 : 0);
        pageView->setUsesFacingPages(m_usesFacingPages);
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        pageView->setShowsMarginGuides(defaults.boolForKey(PLMShowPageMarginGuides));
        pageView->setUsesRightToLeftLayout(defaults.integerForKey(PLMDefaultWritingDirection) == 1);
        updatePageSize();
    } else {
        // 9.
        m_pageLayoutView = nullptr;
        // Both pointers to the page view are cleared before the continuous view is built, because
        // updateLayoutOrientation and the page navigation take a set pointer to mean that pages
        // are in use. The local oldDocument still holds the view for its release.
        m_layoutDelegateForwarder->pageLayoutView = nullptr;
        m_scrollView->replaceClipView();
        m_scrollView->setHasVerticalScroller(!vertical);
        m_scrollView->setHasHorizontalScroller(vertical);
        oldFirst->setDelegate(nullptr);
        // The width is kept at 1 or more, so a scroll view that has not been sized yet does not
        // produce an empty container. The height is practically unlimited, which lets the whole
        // text flow into this single container.
        const double width = std::max(1.0, m_scrollView->contentSize().width());
        auto container = std::make_shared<platform::TextContainer>(QSizeF(width, std::numeric_limits<double>::max()));
        // The container follows the width of its view, so resizing the view wraps the lines anew.
        // The padding of 5 set below also enters the ruler's origin in updateRulerOrigin.
        container->setWidthTracksTextView(true);
        container->setLineFragmentPadding(5);
        while (!m_layoutManager->textContainers().empty())
            m_layoutManager->removeTextContainerAtIndex(int(m_layoutManager->textContainers().size()) - 1);
        auto* view = new PLMTextView(container);
        view->setMinimumSize(1, 60);
        view->setVerticallyResizable(true);
        view->setHorizontallyResizable(false);
        view->resize(m_scrollView->contentSize().toSize());
        m_scrollView->setDocumentView(view);
        m_layoutManager->addTextContainer(container);
        m_textView = view;
        setupSharedTextViewState();
        m_textView->setEditable(editable);
        m_textView->setSelectable(selectable);
        updateMarginsOrPageSize();
        updateFixedWidthSetting();
    }
    // The old document leaves the widget tree before it is queued. Its deletion comes a pass
    // later, so oldFirst can still be read when the settings are taken from it just below.
    if (oldDocument && oldDocument->parentWidget())
        oldDocument->setParent(nullptr);
    releaseOldTextView(oldDocument);
    // 10.
    m_textView->takeSettingsOfWholeTextFrom(*oldFirst);
    m_textView->adoptOwnUndoManager(std::move(undoHistory));
    // 11.
    m_layoutManager->setAllowsKeepWithNext(multiplePages);
    // Widow and orphan control needs both pages and the preference. Continuous text has no page
    // breaks, so it is switched off there whatever the preference says.
    m_layoutManager->setAvoidsWidowsAndOrphans(
        multiplePages && platform::UserDefaults::standard().boolForKey(PLMAvoidWidowsAndOrphansInPageView));
    // The text comes back after the containers, the settings and the line-breaking rules are in
    // place, so it is laid out with the final configuration.
    if (storage)
        storage->addLayoutManager(m_layoutManager);
    // 12. The new views take the bound preferences and the colours.
    setUpTextViewBindings();
    updateTextPreferences();
    // Typewriter scrolling is suspended in page view, but m_usesTypewriterScrolling keeps the
    // user's choice for the return to continuous text.
    m_textView->setUsesTypewriterScrolling(!multiplePages && m_usesTypewriterScrolling);
    m_textView->setTextFocusMode(m_textSettings.textFocusMode);
    updateCopiesOnScroll();
    // 13.
    restoreAllRulers();
    updateScaleMenuForCurrentPageSetting();
    // The saved zoom returns after the views, margins and rulers have been rebuilt at 100 %.
    // Restoring it earlier would mix scaled and unscaled sizes.
    rescaleTextViewWithNewScaleFactor(factor);
    // 14.
    if (multiplePages && m_pageLayoutView) {
        // Layout is forced so that the pages exist before a selection is set or scrolled to. The
        // caret stands at the end of the text just briefly, as the saved ranges replace it right
        // after this block.
        m_pageLayoutView->forceInitialLayout();
        if (storage)
            m_textView->setSelectedRange(Range(storage->length(), 0));
    }
    m_textView->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
    m_textView->scrollRangeToVisible(m_textView->selectedRange());
    // This follows both selection calls, so the attributes saved from the old view have the last
    // word over anything a selection change might do to them.
    m_textView->setTypingAttributes(typingAttributes);
    // Focus is taken only in a visible window, so preparing an editor that is not on screen does
    // not move the keyboard focus.
    if (m_textView->window() && m_textView->window()->isVisible())
        m_textView->setFocus();
    // 15.
    if (m_scrollView->contentView())
        m_scrollView->contentView()->setCursor(multiplePages ? Qt::ArrowCursor : Qt::IBeamCursor);
    if (multiplePages)
        m_scrollView->setAutohidesScrollers(true);
    // Pages lie on the editor's background with shadows (as the preferences say); the continuous text fills
    // the view.
    updateScrollViewShadowAndCentering();
    m_scrollView->tile();
    // 16.
    updateStatisticsTextField();
    // The mode is stored first, then the delegate is told, and the notification goes out last.
    // Whoever listens therefore finds the new views, the settings and the footer controls already
    // in place.
    m_textSettings.wrapsToPage = multiplePages;
    storeTextSettings();
    if (m_textDelegate)
        m_textDelegate->textEditorControllerDidChangePageLayoutMode(*this);
    if (m_previousPageButton)
        m_previousPageButton->setVisible(multiplePages);
    if (m_nextPageButton)
        m_nextPageButton->setVisible(multiplePages);
    if (m_goToPageTextField)
        m_goToPageTextField->setVisible(multiplePages);
    updatePageNavigationButtons();
    platform::NotificationCenter::defaultCenter().post(PLMTextEditorControllerPageWrapModeDidChangeNotification, this);
}

// The choice is remembered and stored in continuous mode too. With no page view to apply it to, it
// waits until setHasMultiplePages builds one.
void PLMTextEditorController::setUsesFacingPages(bool uses)
{
    m_usesFacingPages = uses;
    if (m_pageLayoutView)
        m_pageLayoutView->setUsesFacingPages(uses);
    m_textSettings.usesFacingPages = uses;
    storeTextSettings();
}

QSizeF PLMTextEditorController::scaledPageViewPaperSize() const
{
    if (!m_hasMultiplePages || !m_pageLayoutView)
        return QSizeF(0, 0);
    // The size on screen is the page size times the zoom: a page of 600 by 800 at 1.5 gives 900 by
    // 1200. Outside page view the result is a zero size, which callers must be ready for.
    return m_pageLayoutView->pageSize() * m_textScaleFactor;
}

void PLMTextEditorController::scrollToNextPage()
{
    if (!m_hasMultiplePages || !m_pageLayoutView) {
        platform::beep();
        return;
    }
    // Vertical pages run from right to left.
    if (usesVerticalTextLayout())
        m_pageLayoutView->scrollToPreviousPage();
    else
        m_pageLayoutView->scrollToNextPage();
}

void PLMTextEditorController::scrollToPreviousPage()
{
    if (!m_hasMultiplePages || !m_pageLayoutView) {
        platform::beep();
        return;
    }
    // The mirror of scrollToNextPage: on vertical pages, going back means asking the page view for
    // its next page.
    if (usesVerticalTextLayout())
        m_pageLayoutView->scrollToNextPage();
    else
        m_pageLayoutView->scrollToPreviousPage();
}

void PLMTextEditorController::goToPage(qint64 pageNumber)
{
    // Page numbers start at 1 and end at the real page count, so with 12 pages both 0 and 13 beep.
    // Testing for less than 1 first means a negative number never reaches the unsigned conversion.
    if (!m_hasMultiplePages || !m_pageLayoutView || pageNumber < 1
        || quint64(pageNumber) > m_pageLayoutView->realPageCount()) {
        platform::beep();
        return;
    }
    m_pageLayoutView->scrollToPage(quint64(pageNumber));
}

void PLMTextEditorController::updatePageNavigationButtons()
{
    if (!m_goToPageTextField || !m_pageLayoutView)
        return;
    // Shows the first page of the visible range. Text the user has typed but not confirmed is
    // overwritten when the pages change.
    m_goToPageTextField->setText(QString::number(m_pageLayoutView->visiblePageRange().location));
}

void PLMTextEditorController::pageLayoutViewDidChangePages(const platform::Notification& notification)
{
    // The notification may come from another editor's page view, so the sender is compared with
    // this controller's own before anything is refreshed.
    if (!m_pageLayoutView || notification.object != static_cast<const void*>(m_pageLayoutView.data()))
        return;
    updateStatisticsTextField();
    updatePageNavigationButtons();
}

void PLMTextEditorController::updatePageSize()
{
    if (!m_hasMultiplePages || !m_pageLayoutView)
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    m_pageLayoutView->setPageSeparationPadding(defaults.doubleForKey(PLMPageLayoutPageSpacing));
    // Stays empty until a source is found. The compile settings are tried first if the preference
    // asks for them, then the document's printer; without a main document neither applies and the
    // page view keeps its present paper.
    std::optional<platform::PrintInfo> printInfo;
    if (m_mainDocument) {
        if (defaults.boolForKey(PLMPageLayoutUsesCompilePageLayoutSettings)) {
            PLMCompileDraftHelper& compile = PLMProjectObjectsPort::of(m_mainDocument)->compileDraftHelper();
            // The compile settings as the project keeps them now.
            PLMProjectCompileSettingsDataManager settings;
            // Both conditions must hold: the settings can be read, and the chosen file format has
            // page settings. If either fails, printInfo stays empty and the document printer
            // supplies the page below.
            if (settings.readFromURL(QUrl::fromLocalFile(compile.projectCompileOptionsPath()))
                && PLMCompileDraftHelper::fileFormatSupportsPageSettings(quint64(settings.selectedFileType())))
                printInfo = compile.printInfoModifiedForPrinting();
        }
        if (!printInfo)
            printInfo = PLMProjectPrintingPort::of(m_mainDocument)->documentPrinter().printInfoModifiedForPrinting();
    }
    if (printInfo) {
        m_pageLayoutView->setPageInset(QSizeF(printInfo->leftMargin(), printInfo->topMargin()));
        m_pageLayoutView->setPrintInfo(printInfo);
    }
    if (m_scrollView) {
        m_scrollView->contentView()->update();
        m_scrollView->update();
    }
}

void PLMTextEditorController::resetTextClipView()
{
    if (!m_scrollView)
        return;
    // The new clip view starts without the editor's state, so the background colour and the
    // current zoom are applied to it again.
    m_scrollView->replaceClipView();
    updateTextBackgroundColor();
    rescaleTextViewWithNewScaleFactor(m_textScaleFactor);
}

// --- Margins, fixed width, orientation

void PLMTextEditorController::setUsesMinimalTextContainInset(bool uses)
{
    m_usesMinimalTextContainInset = uses;
    updateMarginsOrPageSize();
}

// Chooses between two kinds of margin. Real pages take theirs from the print settings through
// updatePageSize; continuous text and previews get an inset around the text container.
void PLMTextEditorController::updateMarginsOrPageSize()
{
    const bool preview = m_interfaceType == PLMTextEditorInterfaceType::BookmarkPreview
        || m_interfaceType == PLMTextEditorInterfaceType::CompositionBookmarkPreview;
    if (m_hasMultiplePages && !preview) {
        updatePageSize();
        return;
    }
    if (!m_textView)
        return;
    // Previews and minimal editors get a small fixed inset that depends on neither the preferences
    // nor the zoom.
    if (m_usesMinimalTextContainInset || preview) {
        m_textView->setTextContainerInset(QSizeF(8, 6));
        return;
    }
    // A margin nobody registered or set is the editors' usual 20 points.
    auto margin = [](const QString& key) {
        // Asking whether the key exists tells a margin that was never set from one set to 0: the
        // first gives 20, the second stays 0.
        const platform::UserDefaults& defaults = platform::UserDefaults::standard();
        return defaults.hasKey(key) ? defaults.doubleForKey(key) : 20.0;
    };
    double width = 0;
    double height = 0;
    if (m_interfaceType == PLMTextEditorInterfaceType::Composition) {
        width = margin(PLMFullScreenMarginWidth);
        height = margin(PLMFullScreenMarginHeight);
    } else if (m_interfaceType == PLMTextEditorInterfaceType::QuickReference) {
        width = margin(PLMQuickReferenceTextMarginWidth);
        height = margin(PLMQuickReferenceTextMarginHeight);
    } else {
        width = margin(PLMEditorTextMarginWidth);
        height = margin(PLMEditorTextMarginHeight);
    }
    // Divided by the zoom, so that the margins keep their size on screen.
    const double scale = JXTextViewAdditions::currentScaleFactor(*m_textView);
    // A margin of 20 at a zoom of 1.5 gives 13.33, rounded to 13, which shows as 19.5 on screen.
    // Rounding can thus shift the visible margin slightly from one zoom step to the next.
    const double w = plmtexteditorpages::roundedHalfAway(width / scale);
    const double h = plmtexteditorpages::roundedHalfAway(height / scale);
    // Vertical text swaps the two values. The ruler's origin is built from the inset's width, so
    // it has to be updated after this line.
    m_textView->setTextContainerInset(usesVerticalTextLayout() ? QSizeF(h, w) : QSizeF(w, h));
    updateRulerOrigin();
}

void PLMTextEditorController::updateFixedWidthSetting()
{
    if (m_hasMultiplePages || !m_scrollView || !m_textView)
        return;
    const bool editorType = m_interfaceType == PLMTextEditorInterfaceType::Editor
        || m_interfaceType == PLMTextEditorInterfaceType::Copyholder;
    // Other interface types have no fixed column. They go on only when the scroll view still has
    // one switched on, and the code below then turns it off.
    if (!editorType && !m_scrollView->usesFixedDocumentWidth())
        return;
    const bool vertical = usesVerticalTextLayout();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    bool fixed = defaults.boolForKey(PLMEditorUsesFixedWidth) && !vertical;
    double width = defaults.doubleForKey(PLMDesiredEditorWidth);
    // The column grows with the zoom so that it holds the same amount of text: 600 at 1.25 becomes
    // 750. A width of 0 is left alone and counts as no fixed width, even if the preference is on.
    if (width > 0)
        width = plmtexteditorpages::roundedHalfAway(width * m_textScaleFactor);
    if (!editorType) {
        fixed = false;
        width = 0;
    }
    const bool usesFixed = fixed && width != 0;
    // A column is at least 300 points wide after scaling, so 400 at a zoom of 0.5 gives 300 and
    // not 200.
    if (usesFixed)
        m_scrollView->setFixedDocumentWidth(std::max(width, 300.0));
    m_scrollView->setUsesFixedDocumentWidth(usesFixed);
    // This flag also serves as the record of the orientation in continuous mode:
    // updateLayoutOrientation reads it back to find out whether anything has changed.
    m_scrollView->setFollowsWidth(!vertical);
    if (!usesFixed)
        m_scrollView->fitDocumentView();
    if (vertical) {
        m_textView->setMinimumSize(60, 1);
        m_scrollView->setHasVerticalScroller(false);
    } else {
        m_textView->setMinimumSize(1, 60);
        m_scrollView->setHasHorizontalScroller(false);
    }
    m_scrollView->setAutohidesScrollers(false);
    m_scrollView->tile();
}

void PLMTextEditorController::updateLayoutOrientation()
{
    const qint64 wanted = usesVerticalTextLayout() ? 1 : 0;
    // The present orientation is read from the views, since usesVerticalTextLayout already gives
    // the new answer. In continuous text, a scroll view that does not follow the width counts as
    // vertical.
    const qint64 current = m_pageLayoutView ? m_pageLayoutView->layoutOrientation()
                                            : (m_scrollView && !m_scrollView->followsWidth() ? 1 : 0);
    if (current == wanted)
        return;
    if (m_scrollView && m_scrollView->contentView())
        m_scrollView->contentView()->setBoundsOrigin(QPointF(0, 0));
    // The rulers change sides with the orientation, so the old ones are destroyed and new ones
    // built around the change. Margins and fixed width come last because both depend on the
    // direction.
    removeAllRulers();
    if (m_pageLayoutView)
        m_pageLayoutView->setLayoutOrientation(wanted);
    else if (m_scrollView)
        m_scrollView->setFollowsWidth(wanted == 0);
    restoreAllRulers();
    updateMarginsOrPageSize();
    updateFixedWidthSetting();
}

void PLMTextEditorController::updateCopiesOnScroll()
{
    m_copiesOnScroll = !m_hasMultiplePages && !usesTypewriterScrolling();
}

// --- Rulers

Qt::Orientation PLMTextEditorController::formattingRulerSide() const
{
    // The formatting ruler and the line numbers take opposite sides, so they never compete for the
    // same place: horizontal text has the formatting ruler on top and the numbers at the side,
    // vertical text the reverse.
    return usesVerticalTextLayout() ? Qt::Vertical : Qt::Horizontal;
}

Qt::Orientation PLMTextEditorController::lineNumbersSide() const
{
    return usesVerticalTextLayout() ? Qt::Horizontal : Qt::Vertical;
}

bool PLMTextEditorController::scrollViewHasRulerOnSide(Qt::Orientation side) const
{
    if (!m_scrollView)
        return false;
    return side == Qt::Horizontal ? m_scrollView->hasHorizontalRuler() : m_scrollView->hasVerticalRuler();
}

void PLMTextEditorController::setScrollViewHasRulerOnSide(Qt::Orientation side, bool has)
{
    if (!m_scrollView)
        return;
    if (side == Qt::Horizontal)
        m_scrollView->setHasHorizontalRuler(has);
    else
        m_scrollView->setHasVerticalRuler(has);
}

platform::RulerView* PLMTextEditorController::rulerViewOnSide(Qt::Orientation side) const
{
    platform::RulerView* formatting = m_formattingRuler;
    platform::RulerView* lines = m_lineNumberingRuler;
    // The ruler's own orientation is compared, not the side it should have now. That way
    // removeAllRulers still finds the old rulers after the text direction has changed.
    if (formatting && formatting->orientation() == side)
        return formatting;
    if (lines && lines->orientation() == side)
        return lines;
    return nullptr;
}

bool PLMTextEditorController::textViewShowsRuler() const
{
    return m_scrollView && m_scrollView->rulersVisible();
}

// Switches the rulers as a whole, on the scroll view and on the first text view, so the two do not
// disagree. Which ruler then appears is decided by the flag of each side.
void PLMTextEditorController::setTextViewShowsRuler(bool shows)
{
    if (m_scrollView)
        m_scrollView->setRulersVisible(shows);
    if (ZRTTextView* view = firstTextView()) {
        view->setRulerVisible(shows);
        view->updateRuler();
    }
}

void PLMTextEditorController::setRulerVisible(bool visible)
{
    m_showsRegularRuler = visible;
    // With line numbers in continuous text, just the formatting side is switched, because turning
    // the rulers off as a whole would hide the numbers too. Otherwise both the side and the rulers
    // as a whole follow the new value.
    if (m_showsLineNumberingRuler && !m_hasMultiplePages) {
        setScrollViewHasRulerOnSide(formattingRulerSide(), visible);
    } else {
        setScrollViewHasRulerOnSide(formattingRulerSide(), visible);
        setTextViewShowsRuler(visible);
    }
    if (ZRTTextView* view = firstTextView())
        view->updateRuler();
    m_textSettings.rulerVisible = visible;
    storeTextSettings();
}

bool PLMTextEditorController::isRulerVisible() const
{
    // Whether the formatting ruler shows: with line numbers the text view's rulers stay on for the numbers,
    // so the formatting side's flag decides what the menus call the ruler.
    return textViewShowsRuler() && scrollViewHasRulerOnSide(formattingRulerSide());
}

void PLMTextEditorController::textViewDidToggleRuler(const platform::Notification& notification)
{
    ZRTTextView* view = firstTextView();
    if (!view || notification.object != static_cast<const void*>(view))
        return;
    const bool visible = view->isRulerVisible();
    m_textSettings.rulerVisible = visible;
    storeTextSettings();
    // Without visible line numbers, the text view's state is simply taken over. With them, showing
    // the ruler brings in the formatting side as well, while hiding leaves m_showsRegularRuler as
    // it was.
    if (!m_showsLineNumberingRuler || m_hasMultiplePages) {
        m_showsRegularRuler = visible;
        setScrollViewHasRulerOnSide(formattingRulerSide(), visible);
        setTextViewShowsRuler(visible);
    } else if (visible) {
        m_showsRegularRuler = true;
        setScrollViewHasRulerOnSide(formattingRulerSide(), true);
    }
    if (visible)
        updateLineNumberingRulerIfNecessary();
}

bool PLMTextEditorController::mainTextViewShouldHideRuler(ZRTTextView& textView)
{
    // Returning true lets the text view hide its rulers itself. False means the request has been
    // dealt with here, by flipping the formatting ruler alone.
    if (&textView != firstTextView() || !m_showsLineNumberingRuler || m_hasMultiplePages)
        return true;
    // Only the formatting ruler goes; the line numbers stay.
    m_showsRegularRuler = !m_showsRegularRuler;
    setScrollViewHasRulerOnSide(formattingRulerSide(), m_showsRegularRuler);
    m_textSettings.rulerVisible = m_showsRegularRuler;
    storeTextSettings();
    return false;
}

void PLMTextEditorController::removeAllRulers()
{
    if (!m_scrollView)
        return;
    for (Qt::Orientation side : {Qt::Horizontal, Qt::Vertical}) {
        if (platform::RulerView* ruler = rulerViewOnSide(side)) {
            // The ruler lets go of its client view and the scroll view lets go of the ruler before
            // the delete, so neither is left with a pointer to a destroyed object.
            // m_showsRegularRuler is not touched, which is how restoreAllRulers knows what to show
            // again.
            ruler->setClientView(nullptr, nullptr);
            setScrollViewHasRulerOnSide(side, false);
            if (side == Qt::Horizontal)
                m_scrollView->setHorizontalRulerView(nullptr);
            else
                m_scrollView->setVerticalRulerView(nullptr);
            delete ruler;
        }
    }
    setTextViewShowsRuler(false);
}

void PLMTextEditorController::restoreAllRulers()
{
    if (!m_scrollView)
        return;
    const Qt::Orientation side = formattingRulerSide();
    // The formatting ruler is created even when it is hidden. The side's flag controls whether it
    // shows, so a later setRulerVisible has a ruler ready to display.
    auto* ruler = new JXRulerView(m_scrollView, side);
    m_formattingRuler = ruler;
    if (side == Qt::Horizontal)
        m_scrollView->setHorizontalRulerView(ruler);
    else
        m_scrollView->setVerticalRulerView(ruler);
    setScrollViewHasRulerOnSide(side, m_showsRegularRuler);
    if (m_showsRegularRuler)
        setTextViewShowsRuler(true);
    updateLineNumberingRulerIfNecessary();
    updateRulerOrigin();
    updateRulerUnits();
}

QString PLMTextEditorController::rulerUnitNameForPreferenceValue(qint64 value)
{
    return PLMPreferenceValues::rulerUnitsName(value);
}

void PLMTextEditorController::updateRulerUnits()
{
    const QString units
        = rulerUnitNameForPreferenceValue(platform::UserDefaults::standard().integerForKey(PLMRulerUnits));
    if (m_formattingRuler)
        m_formattingRuler->setMeasurementUnits(units);
}

void PLMTextEditorController::updateRulerOrigin()
{
    if (!m_formattingRuler || !m_textView)
        return;
    const bool preview = m_interfaceType == PLMTextEditorInterfaceType::BookmarkPreview
        || m_interfaceType == PLMTextEditorInterfaceType::CompositionBookmarkPreview;
    const double padding = m_textView->textContainer() ? m_textView->textContainer()->lineFragmentPadding() : 0;
    double offset = 0;
    // The zero mark should stand where the text begins. In continuous text that is the inset plus
    // the line padding, so 20 and 5 give 25; previews count the padding alone, and pages use 0.
    if (preview)
        offset = padding;
    else if (!m_hasMultiplePages)
        offset = m_textView->textContainerInset().width() + padding;
    m_formattingRuler->setOriginOffset(offset);
}

// --- Line numbers

void PLMTextEditorController::setShowsLineNumberingRuler(bool shows)
{
    if (shows == m_showsLineNumberingRuler)
        return;
    m_showsLineNumberingRuler = shows;
    // If the rulers were off, switching them on for the numbers would bring the formatting ruler
    // along, so its side is turned off straight after.
    if (shows && !textViewShowsRuler()) {
        // Only the line numbers appear.
        setTextViewShowsRuler(true);
        setScrollViewHasRulerOnSide(formattingRulerSide(), false);
    }
    m_textSettings.showsLineNumbers = shows;
    storeTextSettings();
    updateLineNumberingRulerIfNecessary();
}

void PLMTextEditorController::setLineNumberingInterval(quint64 interval)
{
    // Numbers appear on every line or every fifth. Any other value, such as 0 or 10, falls back to
    // 1, and the corrected value is what gets stored.
    m_lineNumberingInterval = interval == 1 || interval == 5 ? interval : 1;
    m_textSettings.lineNumberingInterval = m_lineNumberingInterval;
    storeTextSettings();
    updateLineNumberingRulerIfNecessary();
}

JXLineNumberingRulerView* PLMTextEditorController::lineNumberingRulerView() const
{
    // Line numbers belong to continuous text, so callers get null in page view and have to check
    // for it.
    return m_hasMultiplePages ? nullptr : m_lineNumberingRuler.data();
}

void PLMTextEditorController::redisplayLineNumbersIfNecessary()
{
    if (JXLineNumberingRulerView* ruler = lineNumberingRulerView())
        ruler->updateLineNumbers();
}

void PLMTextEditorController::updateLineNumberingRulerIfNecessary()
{
    if (m_hasMultiplePages || !m_scrollView)
        return;
    const Qt::Orientation formatting = formattingRulerSide();
    if (m_showsLineNumberingRuler) {
        setTextViewShowsRuler(true);
        // Switching the rulers on above can expose the formatting side, so it is turned off again
        // when the user has that ruler hidden.
        if (!m_showsRegularRuler && scrollViewHasRulerOnSide(formatting))
            setScrollViewHasRulerOnSide(formatting, false);
    }
    // An existing ruler just takes the new interval or is removed. A new one is built when none is
    // there, for instance after removeAllRulers, and then for the side that matches the current
    // direction.
    if (m_lineNumberingRuler) {
        if (m_showsLineNumberingRuler)
            m_lineNumberingRuler->setLineNumberingInterval(qsizetype(m_lineNumberingInterval));
        else
            removeLineNumberingRulerIfNecessary();
    } else if (m_showsLineNumberingRuler) {
        const Qt::Orientation side = lineNumbersSide();
        auto* ruler = new JXLineNumberingRulerView(m_scrollView, side);
        ruler->setClientTextView(m_textView);
        m_lineNumberingRuler = ruler;
        if (side == Qt::Horizontal)
            m_scrollView->setHorizontalRulerView(ruler);
        else
            m_scrollView->setVerticalRulerView(ruler);
        setScrollViewHasRulerOnSide(side, true);
        ruler->setLineNumberingInterval(qsizetype(m_lineNumberingInterval));
    }
    m_scrollView->tile();
    // Sent on each pass in continuous mode, even when nothing about the ruler has changed.
    // Observers run before the colours are refreshed in the next call.
    platform::NotificationCenter::defaultCenter().post(
        PLMTextEditorControllerDidUpdateLineNumberingRulerNotification, this);
    updateLineNumberingRulerColorsIfNecessary();
}

void PLMTextEditorController::removeLineNumberingRulerIfNecessary()
{
    if (!m_lineNumberingRuler || !m_scrollView)
        return;
    const Qt::Orientation side = m_lineNumberingRuler->orientation();
    m_lineNumberingRuler->setClientView(nullptr, nullptr);
    setScrollViewHasRulerOnSide(side, false);
    if (side == Qt::Horizontal)
        m_scrollView->setHorizontalRulerView(nullptr);
    else
        m_scrollView->setVerticalRulerView(nullptr);
    delete m_lineNumberingRuler.data();
    // With the numbers gone and the formatting ruler hidden, no ruler is left to show, so the
    // rulers are switched off as a whole.
    if (!m_showsRegularRuler)
        setTextViewShowsRuler(false);
}

void PLMTextEditorController::updateLineNumberingRulerColorsIfNecessary()
{
    JXLineNumberingRulerView* ruler = m_lineNumberingRuler;
    if (!ruler || !m_scrollView)
        return;
    // Dark is judged by the window colour of the scroll view's palette, with a lightness below
    // 0.5. The preference for a light editor in dark mode overrides it.
    const bool dark = !platform::UserDefaults::standard().boolForKey(PLMMainEditorUsesLightAppearanceInDarkMode)
        && m_scrollView->palette().color(QPalette::Window).lightnessF() < 0.5;
    if (m_interfaceType == PLMTextEditorInterfaceType::Composition || dark) {
        // The number colour contrasts with the editor's own background, which may differ from the
        // window's: white on a dark background, black on a light one, at 80 % opacity. If the
        // scroll view draws no background, the ruler receives an invalid colour instead of one
        // that does not show.
        QColor text = m_scrollView->backgroundColor().lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
        text.setAlphaF(0.8);
        ruler->setTextColor(text);
        ruler->setRulerBackgroundColor(m_scrollView->drawsBackground() ? m_scrollView->backgroundColor() : QColor());
    } else {
        ruler->setRulerBackgroundColor(QColor());
        ruler->setTextColor(JXLineNumberingRulerView::defaultTextColor());
    }
}
