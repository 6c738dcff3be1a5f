/*
 * Builds and runs the text system of one editor area: a scroll view, a layout manager, one text
 * container and a text view, kept in step with a project. The constructor makes these parts in a
 * fixed order and subscribes to program-wide notifications, whose handlers act only for the
 * attached project or the editor's own views. Attaching a project first undoes the previous
 * attachment, then loads the script, display and preference settings. The stored text settings
 * come last, since they need a visible window. The scroll view half keeps the text view as large
 * as the visible area, and refits it after each tiling or resize.
 */
#include "app/texteditor/PLMTextEditorController.h"
#include "app/binderview/PLMBinderController.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/texteditor/PLMTextEditorControllerPrivate.h"
#include "app/texteditor/PLMTextEditorControllerScreenplayDelegate.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMPageLayoutSettings.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/preferences/PLMPreferences.h"
#include "app/script/JXScreenplayEditorHelper.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "app/textview/PLMTextView.h"
#include "framework/controls/JXNotificationPanel.h"
#include "framework/pagelayout/JXKWNTypesetter.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXRulerView.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include <QApplication>
#include <QDebug>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <limits>

using platform::Range;

// --- Scroll view

PLMTextEditorScrollView::PLMTextEditorScrollView(QWidget* parent)
    : JXShadowedScrollView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHasVerticalScroller(true);
    setHasHorizontalScroller(false);
    // The text view is fitted to the clip view's width: a long text shown in place of a short one lays out
    // once, for the width the scroller it needs leaves.
    setSettlesVerticalScrollerAtOnce(true);
    setRulerFactory([](platform::ScrollView& view, Qt::Orientation orientation) -> platform::RulerView* {
        return new JXRulerView(&view, orientation);
    });
}

// Fits the side across the text to the visible area and leaves the other side to the text. A
// resize here can bring scrollers or rulers and so come back in through tile() or the resize
// events. The depth is 0 for the outer call and 1 for the call inside it, and both do their work;
// a third call finds 2 and returns.
void PLMTextEditorScrollView::fitDocumentView()
{
    auto* view = qobject_cast<platform::TextView*>(documentView());
    // Once more inside a fit: the view's new height may have shown or hidden a scroller, and the view takes
    // the new width before it lays out the rest of its text at the old one. No deeper: scrollers coming and
    // going with each answer would never settle.
    if (!view || m_fittingDepth > 1)
        return;
    ++m_fittingDepth;
    // The guard lowers the depth on whichever way the function is left. A count that stayed raised
    // would soon stop the view from being fitted at all.
    const auto leave = qScopeGuard([this] { --m_fittingDepth; });
    const QSize visible = contentSize().toSize();
    if (usesFixedDocumentWidth()) {
        // The clip view keeps the width; the view is at least as tall as what shows.
        view->setMinimumHeight(visible.height());
        // Only a view that is too short is resized, so a column taller than the visible area keeps
        // its height, and its width is passed back unchanged.
        if (view->height() < visible.height())
            view->resize(view->width(), visible.height());
    } else if (m_followsWidth) {
        // The minimum height makes the empty area below a short text belong to the text view. With
        // 600 by 400 visible, a view of 580 by 1200 becomes 600 by 1200, and one of 600 by 90
        // becomes 600 by 400.
        view->setMinimumHeight(visible.height());
        if (view->width() != visible.width() || view->height() < visible.height())
            view->resize(visible.width(), std::max(view->height(), visible.height()));
    } else {
        // For vertical text the roles are swapped: the height is fixed to the visible area and the
        // width may grow. With 600 by 400 visible, a view of 900 by 380 becomes 900 by 400.
        view->setMinimumWidth(visible.width());
        if (view->height() != visible.height() || view->width() < visible.width())
            view->resize(std::max(view->width(), visible.width()), visible.height());
    }
    // Runs even when no resize was needed, because the text itself may have changed its extent
    // since the last fit. The minimum set above keeps the result from shrinking below the visible
    // area.
    view->sizeToFit();
}

void PLMTextEditorScrollView::tile()
{
    // The base class places the clip view and scrollers first; fitting before that would measure
    // the old visible area.
    JXShadowedScrollView::tile();
    fitDocumentView();
}

void PLMTextEditorScrollView::resizeEvent(QResizeEvent* event)
{
    JXShadowedScrollView::resizeEvent(event);
    fitDocumentView();
}

bool PLMTextEditorScrollView::viewportEvent(QEvent* event)
{
    // The base class sees the event first, so the fit below works with the new size. Its answer is
    // handed back unchanged, as the fit does not consume the event.
    const bool handled = JXShadowedScrollView::viewportEvent(event);
    // The clip view changes size after the scroll view (scroll bars and rulers come and go).
    if (event->type() == QEvent::Resize)
        fitDocumentView();
    return handled;
}

// --- Creation

PLMTextEditorController::PLMTextEditorController()
{
    // Made without a parent and before the text system, which reads its viewport width and puts
    // the text view into it. Until an owner places it, the destructor is responsible for deleting
    // it.
    m_scrollView = new PLMTextEditorScrollView();
    // The page view is looked up at each call, so the provider stays right when pages are switched
    // on or off later; without pages it gives an empty string.
    m_currentPageStringProvider
        = [this] { return m_pageLayoutView ? m_pageLayoutView->currentPageString() : QString(); };
    // Must come before the text system is built: setting up the text view and the first
    // setTextMode call both use the helper without checking for null.
    buildScreenplayHelper();
    buildTextSystemAndInitLayoutManager();
    // The observers in this constructor are registered with no particular object, because the
    // project is attached later and can change. Each handler therefore has to compare the
    // notification's object itself.
    m_observers.push_back(platform::observe(PLMBinderDocumentWillCloseNotification, nullptr,
        [this](const platform::Notification& notification) { mainDocumentWillClose(notification); }));
    // A project's own formatting preferences: new text, footnotes and the marker follow them.
    m_observers.push_back(
        platform::observe(PLMProjectPreferencesDidChangeNotification, nullptr, [this](const platform::Notification& n) {
            if (m_mainDocument && n.object == m_mainDocument) {
                updateTextAndFootnoteFormatting();
                updateInspectorFootnoteMarker();
            }
        }));
    m_observers.push_back(platform::observe(platform::TextViewDidChangeSelectionNotification, nullptr,
        [this](const platform::Notification& notification) { textViewDidChangeSelection(notification); }));
    m_observers.push_back(platform::observe(JXTextViewDidToggleRulerNotification, nullptr,
        [this](const platform::Notification& notification) { textViewDidToggleRuler(notification); }));
    m_observers.push_back(platform::observe(
        PLMPageLayoutSettingsDidChangeNotification, nullptr, [this](const platform::Notification& notification) {
            // The object compared here is the one PLMProjectNotificationObject gives for the
            // project, not the project pointer used for the preferences notification above. Mixing
            // up the two would make the handler ignore its own project.
            if (m_mainDocument && notification.object == PLMProjectNotificationObject(m_mainDocument))
                updatePageSize();
        }));
    for (const QString& name : {JXPageLayoutViewDidAddPageNotification, JXPageLayoutViewDidRemovePageNotification,
             JXPageLayoutViewVisiblePagesDidChangeNotification}) {
        m_observers.push_back(platform::observe(name, nullptr,
            [this](const platform::Notification& notification) { pageLayoutViewDidChangePages(notification); }));
    }
    m_observers.push_back(platform::observe(PLMDocumentTextDisplayOptionsDidChangeNotification, nullptr,
        [this](const platform::Notification& notification) {
            if (m_mainDocument && notification.object == PLMProjectNotificationObject(m_mainDocument))
                projectKeyPathDidChange(notification.userInfo.value(PLMDocumentTextDisplayOptionKey).toString());
        }));
    startObservingPreferences();
    setUpStatistics();
    buildPageControls();
    buildTextScalePopup();
    restoreAllRulers();
}

PLMTextEditorController::~PLMTextEditorController()
{
    // Observers go first, so that nothing posted during the teardown below reaches an editor that
    // is already half taken apart.
    m_observers.clear();
    stopObservingPreferences();
    platform::cancelPreviousPerformRequests(this);
    // The delayed calls have just been cancelled, so views still waiting to be released after a
    // switch to or from pages have to go here.
    releaseOldTextViews();
    tearDownStatistics();
    // The mode notice is the editor's, even while it lies over a window.
    delete m_scriptModeNotificationPanel.data();
    // Controls the owner never placed go with the editor.
    for (QWidget* control :
        {static_cast<QWidget*>(m_textScalePopup.data()), static_cast<QWidget*>(m_previousPageButton.data()),
            static_cast<QWidget*>(m_nextPageButton.data()), static_cast<QWidget*>(m_goToPageTextField.data()),
            static_cast<QWidget*>(m_textScaleSheet.data()), static_cast<QWidget*>(m_screenplayFooter.data())}) {
        // The pointers turn null when a parent has already deleted its control, and a control that
        // still has a parent is left to it. Only the unplaced ones are deleted, so none is deleted
        // twice.
        if (control && !control->parent())
            delete control;
    }
    // If the owner placed the scroll view, the text view outlives this editor, so its link to the
    // delegate is cut here.
    if (m_textView)
        m_textView->setDelegate(nullptr);
    // The layout manager is shared and may be held elsewhere after this editor is gone, while the
    // forwarder set as its delegate dies with the editor. Clearing the delegate keeps it from
    // calling a deleted object.
    if (m_layoutManager) {
        m_layoutManager->setDelegate(nullptr);
        // The layout manager leaves its text before the view that draws it goes.
        if (platform::TextStorage* storage = m_layoutManager->textStorage())
            storage->removeLayoutManager(m_layoutManager.get());
    }
    // A scroll view the owner put into a view of its own goes with that view.
    if (m_scrollView && !m_scrollView->parent())
        delete m_scrollView.data();
}

PLMTextView* PLMTextEditorController::textView() const
{
    return m_textView;
}

void PLMTextEditorController::buildTextSystemAndInitLayoutManager()
{
    m_layoutDelegateForwarder = std::make_unique<LayoutDelegateForwarder>();
    m_layoutManager = std::make_shared<JXLayoutManager>();
    m_layoutManager->setDelegate(m_layoutDelegateForwarder.get());
    m_layoutManager->setAllowsNonContiguousLayout(false);
    // Keep-with-next and widow control take effect when the editor shows pages and turns them on.
    m_layoutManager->setTypesetter(std::make_unique<JXKWNTypesetter>());
    // A scroll view that was not laid out yet may report no width; the container gets at least 1
    // so that it starts with a usable line width.
    const double width = std::max(1, m_scrollView->viewport()->width());
    // The unlimited height lets the continuous text run through this single container. Its width
    // follows the text view from here on, which is why fitting the view also rewraps the text.
    m_textContainer = std::make_shared<platform::TextContainer>(QSizeF(width, std::numeric_limits<double>::max()));
    m_textContainer->setWidthTracksTextView(true);
    m_textContainer->setLineFragmentPadding(5);
    m_layoutManager->addTextContainer(m_textContainer);
    m_textView = new PLMTextView(m_textContainer);
    m_textView->setMinimumSize(1, 60);
    m_textView->setVerticallyResizable(true);
    m_textView->setHorizontallyResizable(false);
    m_textView->setTextContainerInset(QSizeF(20, 20));
    m_textView->setEditable(false);
    m_textView->setSelectable(false);
    m_scrollView->setDocumentView(m_textView);
    m_scrollView->fitDocumentView();
    setupSharedTextViewState();
    // The mode is 0 already; the call is made for its effects on substitutions, separators, the
    // screenplay helper and the footer.
    setTextMode(0);
}

void PLMTextEditorController::setupSharedTextViewState()
{
    // The delegate is still null when this runs during construction; setTextDelegate puts the real
    // one in later.
    m_textView->setDelegate(m_textDelegate);
    m_screenplayHelper->setTextView(m_textView);
    m_textView->setAllowsUndo(true);
    m_textView->setRichText(true);
    m_textView->setImportsGraphics(true);
}

// --- Attachment

void PLMTextEditorController::setTextDelegate(PLMTextEditorControllerDelegate* delegate)
{
    m_textDelegate = delegate;
    if (delegate)
        delegate->setAnsweringTextEditor(m_answeringHandle);
    if (m_textView)
        m_textView->setDelegate(delegate);
    // The layout manager keeps the forwarder as its delegate for good; only the owner behind it
    // changes, and null is a valid owner to set.
    if (m_layoutDelegateForwarder)
        m_layoutDelegateForwarder->owner = delegate;
}

void PLMTextEditorController::detachFromMainDocument()
{
    if (!m_mainDocument)
        return;
    // Only the view loses the delegate. m_textDelegate itself is kept, so that attaching the next
    // project can put it back.
    if (m_textView) {
        m_textView->setDelegate(nullptr);
        m_textView->setBinderController(nullptr);
    }
    // These observers are tied to the old project's notification object, unlike those in
    // m_observers, which last as long as the editor.
    m_scriptObservers.clear();
    // Cleared before the list is reloaded, so that the reload cannot take words from the project
    // being left.
    m_mainDocument = nullptr;
    reloadScriptAutoCompleteList();
}

void PLMTextEditorController::setMainDocument_interfaceType(PLMProjectPort* document, PLMTextEditorInterfaceType type)
{
    detachFromMainDocument();
    m_mainDocument = document;
    m_interfaceType = type;
    // The light suffix is settled before the background key is chosen, since appearanceColorKey
    // depends on it. Both steps also run when detaching.
    updateUsesLightSuffixInColorAppearancePreferences();
    setTextBackgroundPreferencesKey(QString());
    if (m_textView)
        m_textView->setBinderController(
            document ? PLMBinderController::of(PLMProjectBinderPort::of(document)->binderController()) : nullptr);
    // A plain detach ends here; everything below reads from the project.
    if (!document)
        return;
    if (m_textView)
        m_textView->setDelegate(m_textDelegate);
    // The helpers of all editors follow a new script format and the project's new words.
    m_scriptObservers.push_back(platform::observe(PLMScriptSettingsDidChangeNotification,
        PLMProjectNotificationObject(document), [this](const platform::Notification&) { reloadScriptSettings(); }));
    m_scriptObservers.push_back(
        platform::observe(PLMProjectAutoCompleteListDidChangeNotification, PLMProjectNotificationObject(document),
            [this](const platform::Notification&) { reloadScriptAutoCompleteList(); }));
    // The observers above report only later changes, so the present format and word list are
    // loaded once by hand.
    reloadScriptSettings();
    reloadScriptAutoCompleteList();
    m_layoutManager->setShowsInvisibles(PLMProjectDisplayPort::of(document)->textDisplayOptions().showsInvisibles);
    platform::LayoutHyphenation::setFactor(*m_layoutManager,
        float(PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().hyphenationFactor()));
    // Without a stored preference the title font stays as it was, which may be none.
    if (platform::UserDefaults::standard().hasKey(PLMEditPlumeningsTitleFont))
        m_plumeningsTitleFont = PLMPreferences::defaultEditPlumeningsTitleFont();
    setUpTextViewBindings();
    applyAllTextViewSettings();
    updateMarkup();
    updatePlumeningsSeparators();
    updateScrollViewShadowAndCentering();
    updateScrollerType();
}

void PLMTextEditorController::mainDocumentWillClose(const platform::Notification& notification)
{
    if (!m_mainDocument || notification.object != static_cast<const void*>(m_mainDocument))
        return;
    // Detaches while the project still exists and keeps the interface type, so the same editor can
    // be given another project.
    setMainDocument_interfaceType(nullptr, m_interfaceType);
}

void PLMTextEditorController::setTextBackgroundPreferencesKey(const QString& key)
{
    // A key given by the caller is used as it stands, without the appearance lookup. An empty one
    // asks for the default of the interface type.
    QString chosen = key;
    if (chosen.isEmpty()) {
        switch (m_interfaceType) {
        case PLMTextEditorInterfaceType::Composition:
            chosen = PLMFullScreenPaperColor;
            break;
        case PLMTextEditorInterfaceType::QuickReference:
            chosen = PLMQuickReferencePaperColor;
            break;
        case PLMTextEditorInterfaceType::BookmarkPreview:
            chosen = PLMBookmarksPreviewTextBackgroundColor;
            break;
        case PLMTextEditorInterfaceType::CompositionBookmarkPreview:
            chosen = PLMFullScreenBookmarksPreviewTextBackgroundColor;
            break;
        case PLMTextEditorInterfaceType::Editor:
        case PLMTextEditorInterfaceType::Copyholder:
            // Only these two places follow the light or dark variant of the key; the others have a
            // fixed key of their own.
            chosen = appearanceColorKey(PLMTextBackgroundColor);
            break;
        }
    }
    m_textBackgroundPreferencesKey = chosen;
    updateTextBackgroundColor();
}

// --- Settings of the editor

void PLMTextEditorController::setTextSettings(const PLMTextEditorTextSettings& settings)
{
    m_textSettings = settings;
    // Nothing is applied yet. The views keep their present state until
    // restoreTextSettingsIfNecessary runs again.
    m_hasRestoredTextSettings = false;
}

bool PLMTextEditorController::restoreTextSettingsIfNecessary()
{
    if (m_hasRestoredTextSettings)
        return true;
    ZRTTextView* view = firstTextView();
    if (!view || !view->window() || !view->window()->isVisible()) {
        qWarning().noquote() << "*** Error in PLMTextEditorController -restoreTextSettingsIfNecessary: firstTextView "
                                "has no window so text settings cannot be restored without causing artefacts and "
                                "rendering problems. Please ensure that the text view has been moved to a window "
                                "before calling -restoreTextSettings.";
        return false;
    }
    // Set before the settings are applied, so that a call coming back in meanwhile returns at once
    // instead of starting over.
    m_hasRestoredTextSettings = true;
    PLMTextEditorTextSettings& settings = m_textSettings;
    // Corrects the editor's copy in place, for example 3 to 1. As the change handler is set aside
    // just below, the correction is not reported to the owner by this call.
    if (settings.lineNumberingInterval != 1 && settings.lineNumberingInterval != 5)
        settings.lineNumberingInterval = 1;
    // Restoring applies what the store holds; nothing of it is written back.
    const auto handler = std::exchange(m_textSettingsDidChange, nullptr);
    m_usesFacingPages = settings.usesFacingPages;
    m_lineNumberingInterval = settings.lineNumberingInterval;
    m_usesTypewriterScrolling = settings.usesTypewriterScrolling;
    view->setUsesTypewriterScrolling(settings.usesTypewriterScrolling && !m_hasMultiplePages);
    view->setTextFocusMode(settings.textFocusMode);
    // A switch between text and pages replaces the text views, so it is made only when the mode
    // differs, and the view fetched above should not be used after this point.
    if (settings.wrapsToPage != m_hasMultiplePages)
        setHasMultiplePages(settings.wrapsToPage);
    // The old rulers are removed while the flags still describe them; the new flags then decide
    // which ones come back.
    removeAllRulers();
    m_showsRegularRuler = settings.rulerVisible;
    m_showsLineNumberingRuler = settings.showsLineNumbers;
    restoreAllRulers();
    if (settings.textScaleFactor > 0 && settings.textScaleFactor != 1.0)
        rescaleTextViewWithNewScaleFactor(settings.textScaleFactor);
    updateCopiesOnScroll();
    // The handler has to be put back on every way out from here; an early return added above would
    // leave later changes by the user unreported.
    m_textSettingsDidChange = handler;
    return true;
}

void PLMTextEditorController::storeTextSettings()
{
    // The handler is empty while settings are being restored, so setters called during the restore
    // store nothing.
    if (m_textSettingsDidChange)
        m_textSettingsDidChange(m_textSettings);
}

// --- The text system

ZRTTextView* PLMTextEditorController::firstTextView() const
{
    // Falls back to the editor's own view when there is no layout manager or its first view is of
    // another class. The result can still be null once the scroll view has deleted that view.
    auto* view = m_layoutManager ? dynamic_cast<ZRTTextView*>(m_layoutManager->firstTextView()) : nullptr;
    return view ? view : m_textView;
}

JXAggregateTextStorage* PLMTextEditorController::aggregateTextStorage() const
{
    return m_layoutManager ? dynamic_cast<JXAggregateTextStorage*>(m_layoutManager->textStorage()) : nullptr;
}

bool PLMTextEditorController::textViewHasFirstResponder() const
{
    ZRTTextView* view = firstTextView();
    return view && view->hasFocus();
}

bool PLMTextEditorController::usesTypewriterScrolling() const
{
    // In page view the text view's own switch is held off, so the remembered setting is the
    // answer. Turning the option on among pages gives true here although the view itself says
    // false.
    if (m_hasMultiplePages)
        return m_usesTypewriterScrolling;
    return m_textView && m_textView->usesTypewriterScrolling();
}

void PLMTextEditorController::setUsesTypewriterScrolling(bool uses)
{
    m_usesTypewriterScrolling = uses;
    // Pages never scroll like a typewriter; the setting waits for the continuous text.
    if (ZRTTextView* view = firstTextView())
        view->setUsesTypewriterScrolling(uses && !m_hasMultiplePages);
    // The wish is stored as given, not as applied, so a choice made in page view is kept for the
    // continuous text.
    m_textSettings.usesTypewriterScrolling = uses;
    storeTextSettings();
    updateCopiesOnScroll();
}

// --- Text mode

void PLMTextEditorController::setTextMode(quint64 mode)
{
    // Any value other than 0 means script mode: 1 and 7 both become 1, and the steps below see
    // only the reduced value.
    m_textMode = mode != 0 ? 1 : 0;
    // Script mode has its own substitutions and joined-text dividers.
    updateSubstitutionSettings();
    updatePlumeningsSeparators();
    m_screenplayHelper->setTextMode(m_textMode);
    updateScriptFooter();
    if (!m_layoutManager || !m_layoutManager->textStorage() || !m_textView)
        return;
    // Typing attributes are reset only for an empty general text. In a text with content this
    // would replace the formatting at the insertion point.
    if (m_textMode == 0 && m_layoutManager->textStorage()->length() == 0)
        m_textView->setTypingAttributes(defaultTypingAttributes());
}

// Asks in order of precedence: the screenplay helper in script mode, then the owner, then the
// project. Without any of them the set is empty.
platform::Attributes PLMTextEditorController::defaultTypingAttributes()
{
    if (m_textMode == 1)
        return m_screenplayHelper->defaultTypingAttributes();
    if (m_textDelegate) {
        // Only a missing answer passes the question on; an empty set of attributes counts as an
        // answer and is returned.
        if (std::optional<platform::Attributes> attributes
            = m_textDelegate->defaultTypingAttributesForTextEditorController(*this))
            return *attributes;
    }
    // No item is named, so the project's general default is asked for rather than the attributes
    // of one document.
    return m_mainDocument ? PLMItemTextQueriesPort::of(m_mainDocument)->typingAttributesForBinderDocument(nullptr)
                          : platform::Attributes();
}
