// The panel's metadata pane, its two split views, its window geometry and its settings dictionary.

#include "app/itemviews/PLMBookmarksArrayController.h"
#include "app/quickref/PLMQuickReferencePanelController.h"

#include "app/controls/PLMAccessoryHeaderView.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMTextEditorSettingsManager.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/quickref/PLMQuickReferenceContentView.h"
#include "app/quickref/PLMQuickReferencePanelGeometry.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMMediaViews.h"
#include "app/texteditor/PLMTextEditorSettingsConversion.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>

namespace G = PLMQuickReferencePanelGeometry;

namespace {

// rememberWindowSize writes one of these two keys depending on whether the bookmarks pane is
// showing, and applyDefaults reads the one its caller names, so the narrow and the wide panel each
// keep their own size.
const QString DefaultWindowSizeKey = QStringLiteral("DefaultQuickRefWindowSize");
const QString DefaultWithBookmarksSizeKey = QStringLiteral("DefaultQuickRefWithBookmarksWindowSize");
// Written by changeDocumentSplit when an open metadata pane changes direction, and read back by
// applyDefaults.
const QString UsesVerticalSplitKey = QStringLiteral("QRPanelsUseVerticalSplit");

// A missing key gives an invalid QVariant, which reads as false. currentSettings relies on this
// when it leaves SplitIsVertical out for a horizontal split.
bool boolValue(const QVariantMap& settings, const QString& key)
{
    return settings.value(key).toBool();
}

} // namespace

// --- Metadata pane

QString PLMQuickReferencePanelController::metaDataPageForMode(qint64 mode)
{
    // The strings must match the object names of the tab view's pages, because setMetaDataMode
    // finds its page by comparing them. Modes without a case, NoMetaData among them, fall through
    // to the message page.
    switch (mode) {
    case SynopsisMode:
    case NotesMode:
        return QStringLiteral("NOTES");
    case PictureMode:
        return QStringLiteral("PICTURE");
    case KeywordsMode:
        return QStringLiteral("KEYWORDS");
    case BookmarksMode:
        return QStringLiteral("BOOKMARKS");
    case CustomMetaDataMode:
        return QStringLiteral("CUSTOMMETADATA");
    case CommentsMode:
        return QStringLiteral("COMMENTS");
    default:
        return QStringLiteral("MESSAGE");
    }
}

QString PLMQuickReferencePanelController::metaDataPage() const
{
    QWidget* page = m_metaDataTabView ? m_metaDataTabView->currentWidget() : nullptr;
    return page ? page->objectName() : QString();
}

// Refills the popup and keeps the selected mode where it can. If Comments was selected and
// withComments is now false, its entry is gone and the selection falls back to the entry tagged 0.
void PLMQuickReferencePanelController::rebuildMetaDataPopup(bool withComments)
{
    // Read before clear() empties the popup. A popup with no entries yet starts on the synopsis.
    const qint64 selected = m_metaDataPopup->count() ? currentMetaDataMode() : SynopsisMode;
    const std::pair<qint64, const char*> modes[] = {{NoMetaData, "No Metadata"}, {SynopsisMode, "Synopsis"},
        {PictureMode, "Picture"}, {NotesMode, "Notes"}, {KeywordsMode, "Keywords"}, {BookmarksMode, "Bookmarks"},
        {CustomMetaDataMode, "Custom Metadata"}, {CommentsMode, "Comments & Footnotes"}};
    m_metaDataPopup->clear();
    for (const auto& [tag, name] : modes) {
        if (tag != CommentsMode || withComments)
            m_metaDataPopup->addItem(platform::localized(name), QVariant::fromValue(tag));
    }
    const int index = m_metaDataPopup->findData(QVariant::fromValue(selected));
    m_metaDataPopup->setCurrentIndex(index >= 0 ? index : m_metaDataPopup->findData(QVariant::fromValue(qint64(0))));
}

qint64 PLMQuickReferencePanelController::currentMetaDataMode() const
{
    // Without a popup or a selection the answer is NoMetaData, so callers need no null check of
    // their own.
    return m_metaDataPopup && m_metaDataPopup->currentIndex() >= 0 ? m_metaDataPopup->currentData().toLongLong()
                                                                   : NoMetaData;
}

bool PLMQuickReferencePanelController::hasMetaDataTag(qint64 tag) const
{
    return m_metaDataPopup && m_metaDataPopup->findData(QVariant::fromValue(tag)) >= 0;
}

void PLMQuickReferencePanelController::selectMetaDataTag(qint64 tag)
{
    // A tag the popup doesn't list leaves the selection alone. Asking for CommentsMode while that
    // entry is absent, for instance, simply applies the current mode again.
    if (const int index = m_metaDataPopup->findData(QVariant::fromValue(tag)); index >= 0)
        m_metaDataPopup->setCurrentIndex(index);
    // Reads the mode back from the popup instead of using the argument, so the pane can't show a
    // mode that the popup doesn't.
    setMetaDataMode(currentMetaDataMode());
}

void PLMQuickReferencePanelController::setMetaDataMode(qint64 mode)
{
    // NoMetaData closes the pane and every other mode opens it, so picking an entry in the popup
    // is enough to show or hide the metadata.
    setMetaDataCollapsed(mode == NoMetaData);
    m_textMetaDataMode = mode;
    const QString page = metaDataPageForMode(mode);
    // If no page carries the name, the loop changes nothing and the page shown before stays.
    for (int i = 0; i < m_metaDataTabView->count(); ++i) {
        if (m_metaDataTabView->widget(i)->objectName() == page)
            m_metaDataTabView->setCurrentIndex(i);
    }
    // The synopsis and the notes share one view: switching between them attaches the other storage.
    if (mode == SynopsisMode || mode == NotesMode)
        reloadSynopsisOrNotesText();
}

// Thickness is measured across the divider: the pane's width in a vertical split, its height in a
// horizontal one. Closing stores it and opening gives it back, within what the split view now has
// room for.
void PLMQuickReferencePanelController::setMetaDataCollapsed(bool collapsed)
{
    // Besides saving work, this keeps a second collapse from storing the extent of a pane that is
    // already hidden.
    if (collapsed == m_isMetaDataCollapsed)
        return;
    const bool vertical = m_splitView->isVertical();
    if (collapsed) {
        // Measured before hide(), while the pane still has its place in the layout.
        m_metaDataThickness = vertical ? m_metaDataView->width() : m_metaDataView->height();
        m_metaDataView->hide();
    } else {
        m_metaDataView->show();
        const int minimum = vertical ? G::VerticalMetaDataMargin : G::HorizontalMetaDataMargin;
        const int extent = vertical ? m_splitView->width() : m_splitView->height();
        const int d = m_splitView->dividerThickness();
        // An audio or video item keeps room for its player.
        const PLMBinderDocumentPointer item = binderDocument();
        const int reserve = item && item->type() == PLMBinderDocument::MediaType ? minimum : 0;
        // With an extent of 600, a divider of 1 and a remembered 700, the pane is cut to 599 and
        // the document gets 0. For a media item the minimum is also held back, so at a minimum of
        // 100 the pane gets 499 and the player 100.
        m_metaDataThickness = std::min(m_metaDataThickness, extent - d - reserve);
        if (m_metaDataThickness > minimum)
            m_splitView->setSizes({extent - d - m_metaDataThickness, m_metaDataThickness});
        else
            m_splitView->setSizes({std::max(0, extent - d - minimum), minimum});
    }
    m_isMetaDataCollapsed = collapsed;
    m_splitButton->setHidden(collapsed);
}

void PLMQuickReferencePanelController::setSplitVertical(bool vertical)
{
    // The button's checked state stands for a vertical split. Changing the direction through this
    // method keeps the two in step.
    m_splitView->setVertical(vertical);
    m_splitButton->setChecked(vertical);
}

// With the pane closed, choosing a direction opens it. With the pane open, NoSplitTag closes it
// and the other direction turns the split.
void PLMQuickReferencePanelController::changeDocumentSplit(int tag)
{
    if (m_isMetaDataCollapsed) {
        if (tag == NoSplitTag)
            return;
        // The direction is set before the pane opens, because setMetaDataCollapsed reads it to
        // choose the minimum and the extent it divides.
        setSplitVertical(tag == VerticalSplitTag);
        setMetaDataCollapsed(false);
        // An open pane needs a mode. If the popup still says No Metadata, the synopsis is chosen.
        if (currentMetaDataMode() == NoMetaData)
            selectMetaDataTag(SynopsisMode);
    } else if (tag == NoSplitTag) {
        // Closing by way of the popup keeps its selection in agreement with the hidden pane.
        selectMetaDataTag(NoMetaData);
    } else if ((tag == VerticalSplitTag) != m_splitView->isVertical()) {
        setSplitVertical(tag == VerticalSplitTag);
        m_splitView->didResizeSubviews();
        // The preference follows a turn of an open pane. Opening a closed pane in some direction
        // doesn't change it.
        platform::UserDefaults::standard().setBool(UsesVerticalSplitKey, tag == VerticalSplitTag);
    }
    // Set again even when the chosen direction was already in use, so the button shows the split's
    // real state whatever a click did to it.
    m_splitButton->setChecked(m_splitView->isVertical());
}

void PLMQuickReferencePanelController::toggleMetaDataSplitType()
{
    // A closed pane has no split to turn, so the command beeps and leaves the stored direction
    // alone.
    if (m_isMetaDataCollapsed) {
        platform::beep();
        return;
    }
    changeDocumentSplit(m_splitView->isVertical() ? HorizontalSplitTag : VerticalSplitTag);
}

bool PLMQuickReferencePanelController::showsFormatBar() const
{
    return m_formatBarController && m_formatBarController->contentViewShowsTextFormatBar();
}

void PLMQuickReferencePanelController::setShowsFormatBar(bool shows)
{
    // Called for its effect, with the result dropped: the next line uses m_formatBarController
    // unchecked, whereas showsFormatBar allows for it being null.
    window();
    m_formatBarController->setContentViewShowsTextFormatBar(shows);
}

QString PLMQuickReferencePanelController::footerPage() const
{
    QWidget* page = m_footerTabView ? m_footerTabView->currentWidget() : nullptr;
    return page ? page->objectName() : QString();
}

// --- Geometry

QSize PLMQuickReferencePanelController::minimumWindowSize() const
{
    // A divider of 1 is assumed while there is no bookmarks split view to ask.
    return G::minimumWindowSize(
        m_isProjectBookmarksPaneVisible, m_bookmarksSplitView ? m_bookmarksSplitView->dividerThickness() : 1);
}

// Shows or hides the bookmarks list and changes the panel's width with it, so that the page keeps
// its own width where the screen allows.
void PLMQuickReferencePanelController::setProjectBookmarksPaneVisible(bool visible)
{
    QWidget* panel = window();
    if (visible == m_isProjectBookmarksPaneVisible)
        return;
    const int d = m_bookmarksSplitView->dividerThickness();
    // Both saves in this method happen while the list is hidden: this one before the panel grows,
    // the other after it has shrunk back.
    if (visible && binderDocument() && m_services)
        m_services->saveQuickReferenceSettingsForController(*this);
    // While this is set, rememberWindowSize ignores size changes, so widths set by code don't
    // replace the user's default size.
    m_adjustingFrame = true;
    if (visible) {
        // The panel grows to the left for the list, as far as its screen shows it; the page gives up the rest.
        QRect frame = G::frameShowingBookmarksPane(panel->geometry(), d);
        // Inside this branch the name visible means the screen area, not the parameter. An empty
        // area leaves the frame unconstrained.
        if (const QRect visible = platform::WindowController::visibleContentAreaForWindow(panel); !visible.isEmpty())
            frame = platform::WindowController::constrainedFrame(frame, visible);
        // The flag goes first because minimumWindowSize reads it, and the minimum is raised before
        // the frame is set.
        m_isProjectBookmarksPaneVisible = true;
        panel->setMinimumSize(minimumWindowSize());
        panel->setGeometry(frame);
        m_projectBookmarksPane->show();
        settleLayout();
        // The list opens at its fixed width and the page takes the rest: in a frame 900 wide with
        // a divider of 1, that is 899 less the list.
        m_bookmarksSplitView->setSizes(
            {G::OpeningBookmarksListWidth, frame.width() - G::OpeningBookmarksListWidth - d});
        selectShownBookmark();
    } else {
        // Taken before the list is hidden, so a list the user has dragged wider is removed at its
        // present width.
        const int listWidth = m_projectBookmarksPane->width();
        m_projectBookmarksPane->hide();
        m_isProjectBookmarksPaneVisible = false;
        // The minimum must drop before the frame shrinks, since Qt holds setGeometry to the
        // widget's minimum size.
        panel->setMinimumSize(minimumWindowSize());
        panel->setGeometry(G::frameHidingBookmarksPane(panel->geometry(), listWidth, d));
        settleLayout();
        if (binderDocument() && m_services)
            m_services->saveQuickReferenceSettingsForController(*this);
    }
    m_adjustingFrame = false;
}

// Computes the frame zoom() goes to, by the kind of item shown. An image counts only while the
// metadata pane is closed; with it open, the image falls through to the page view case at the end.
QRect PLMQuickReferencePanelController::standardFrameForDefaultFrame(const QRect& defaultFrame)
{
    QWidget* panel = window();
    const PLMBinderDocumentPointer item = binderDocument();
    PLMMediaController& media = m_quickRef->mediaController();
    if (item && item->type() == PLMBinderDocument::ImageType && m_isMetaDataCollapsed && media.imageView()) {
        PLMMediaImageViewing& image = *media.imageView();
        // Chrome is the height the panel needs besides the image: a panel 700 high around a view
        // 640 high gives 60.
        const int chrome = panel->height() - image.widget()->height();
        return G::standardFrameForImage(panel->geometry(), QSizeF(image.image().size()) * image.scaleFactor(), chrome,
            platform::WindowController::visibleAreaForFrame(panel->geometry()));
    }
    if (item && item->type() == PLMBinderDocument::PDFType && media.pdfView()) {
        // The document view's width is the viewport's plus what scrolls, and the scroller beside it.
        double width = 0;
        if (auto* scroll = qobject_cast<QAbstractScrollArea*>(media.pdfView()->widget())) {
            // A viewport 600 wide that can scroll 200 further, next to a visible scroller 15 wide,
            // gives 815. If the view isn't a scroll area, the width stays 0.
            width = scroll->viewport()->width() + scroll->horizontalScrollBar()->maximum();
            if (scroll->verticalScrollBar()->isVisible())
                width += scroll->verticalScrollBar()->width();
        }
        return G::standardFrameForPDF(panel->geometry(), defaultFrame, width);
    }
    PLMTextEditorController& text = m_quickRef->textEditorController();
    // A width of 0 stands for text that isn't laid out in pages.
    return G::standardFrameForPageView(panel->geometry(), defaultFrame,
        text.hasMultiplePages() ? text.scaledPageViewPaperSize().width() : 0, text.textSettings().usesFacingPages);
}

// Switches between the standard frame and the user's own. If the panel was moved or resized after
// zooming, it no longer equals the standard frame, so its present frame is stored as the new one
// to return to.
void PLMQuickReferencePanelController::zoom()
{
    QWidget* panel = window();
    const QRect visible = platform::WindowController::visibleAreaForFrame(panel->geometry());
    const QRect standard = standardFrameForDefaultFrame(visible);
    if (panel->geometry() == standard && m_userFrame.isValid()) {
        panel->setGeometry(m_userFrame);
        m_userFrame = QRect();
        return;
    }
    m_userFrame = panel->geometry();
    panel->setGeometry(standard);
}

void PLMQuickReferencePanelController::rememberWindowSize()
{
    // Sizes set by code are skipped, and the loaded check comes before window() is used.
    if (m_adjustingFrame || !isWindowLoaded())
        return;
    platform::UserDefaults::standard().setString(
        m_isProjectBookmarksPaneVisible ? DefaultWithBookmarksSizeKey : DefaultWindowSizeKey,
        platform::stringFromSize(QSizeF(window()->size())));
}

// Bookmarks have one set of limits, while the metadata split has one for each direction, so the
// split is told apart by address first and by orientation second.
std::optional<double> PLMQuickReferencePanelController::constrainMinCoordinate(
    platform::SplitView& split, double proposed, int)
{
    if (&split == m_bookmarksSplitView)
        return G::constrainMinCoordinate(G::Split::Bookmarks, proposed);
    return G::constrainMinCoordinate(
        split.isVertical() ? G::Split::MetaDataVertical : G::Split::MetaDataHorizontal, proposed);
}

std::optional<double> PLMQuickReferencePanelController::constrainMaxCoordinate(
    platform::SplitView& split, double proposed, int)
{
    if (&split == m_bookmarksSplitView)
        return G::constrainMaxCoordinate(G::Split::Bookmarks, proposed);
    return G::constrainMaxCoordinate(
        split.isVertical() ? G::Split::MetaDataVertical : G::Split::MetaDataHorizontal, proposed);
}

// Shares out the new extent after a resize. The pane whose present extent is passed on is the list
// for the bookmarks, the metadata pane in a vertical split and the document in a horizontal one.
bool PLMQuickReferencePanelController::resizeSubviewsWithOldSize(platform::SplitView& split, const QSize&)
{
    if (split.count() < 2 || split.widget(0)->isHidden() || split.widget(1)->isHidden())
        return false; // one pane fills the split view
    const int d = split.dividerThickness();
    if (&split == m_bookmarksSplitView) {
        const G::PaneExtents e = G::resizedPaneExtents(G::Split::Bookmarks, split.width(), d, split.paneExtent(0));
        split.setSizes({e.first, e.second});
    } else if (split.isVertical()) {
        const G::PaneExtents e
            = G::resizedPaneExtents(G::Split::MetaDataVertical, split.width(), d, split.paneExtent(1));
        split.setSizes({e.first, e.second});
    } else {
        const G::PaneExtents e
            = G::resizedPaneExtents(G::Split::MetaDataHorizontal, split.height(), d, split.paneExtent(0));
        split.setSizes({e.first, e.second});
    }
    // Reached only when both panes of this split are showing, because the early return above skips
    // it.
    rememberWindowSize();
    return true;
}

// --- Opening and settings

void PLMQuickReferencePanelController::showWithBinderDocument_settings(
    const PLMBinderDocumentPointer& item, const std::optional<QVariantMap>& settings)
{
    window();
    // applySettings sets the document itself. On the other path the document is set first, since
    // applyDefaults looks at its type to decide about the format bar.
    if (settings)
        applySettings(item, *settings);
    else {
        setBinderDocument(item);
        applyDefaults(DefaultWindowSizeKey);
    }
    finishOpening();
}

void PLMQuickReferencePanelController::showWithProjectBookmarkAtIndex(int index)
{
    window();
    // The pane is opened before a row is selected, and the size applied below is the one kept for
    // a panel with bookmarks.
    setProjectBookmarksPaneVisible(true);
    if (index >= 0 && index < m_projectBookmarksController->rowCount()) {
        // The row is selected without notifications and the change is then handled by one direct
        // call. An index outside the list, such as -1 or the row count, clears the document
        // instead.
        m_projectBookmarksList->withoutSelectionNotifications(
            [&] { m_projectBookmarksList->selectRowIndexes({index}, false); });
        changeProjectBookmarkSelection();
    } else {
        setBinderDocument(nullptr);
    }
    applyDefaults(DefaultWithBookmarksSizeKey);
    finishOpening();
}

void PLMQuickReferencePanelController::applyDefaults(const QString& sizeKey)
{
    QWidget* panel = window();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    PLMTextEditorController& text = m_quickRef->textEditorController();
    text.setTextScalePercent(defaults.integerForKey(PLMDefaultTextZoom));
    if (defaults.boolForKey(PLMWrapToPageInNewProjects)) {
        text.setHasMultiplePages(true);
        // Set a second time after the change to pages, so the default zoom is what remains in
        // force.
        text.setTextScalePercent(defaults.integerForKey(PLMDefaultTextZoom));
    }
    // A text item takes the project window's format bar state.
    if (const PLMBinderDocumentPointer item = binderDocument(); item && item->isTextType() && m_mainDocument
        && PLMProjectDisplayPort::of(m_mainDocument)->crossPlatformUIStates().showsFormatBar)
        setShowsFormatBar(true);
    // A false or missing preference leaves the split's present direction as it is.
    if (defaults.boolForKey(UsesVerticalSplitKey))
        setSplitVertical(true);
    if (defaults.hasKey(sizeKey)) {
        const QSize size = platform::sizeFromString(defaults.stringForKey(sizeKey)).toSize();
        // The stored size is being applied, not chosen by the user, so it mustn't be written back
        // to the defaults.
        m_adjustingFrame = true;
        panel->setGeometry(G::frameWithDefaultSize(panel->geometry(), size, minimumWindowSize()));
        m_adjustingFrame = false;
    }
}

// Restores what currentSettings wrote. The order matters: document, bookmarks pane, window frame,
// metadata split and then the content's own settings, as the later steps work on the layout left
// by the earlier ones.
void PLMQuickReferencePanelController::applySettings(const PLMBinderDocumentPointer& item, const QVariantMap& settings)
{
    setBinderDocument(item);
    // Showing or hiding the list changes the panel's frame, so this precedes the saved frame,
    // which then has the last word.
    setProjectBookmarksPaneVisible(boolValue(settings, QStringLiteral("ProjectBookmarksVisible")));
    const QStringList bookmarksSplit = settings.value(QStringLiteral("ProjectBookmarksSplitInfo")).toStringList();
    m_adjustingFrame = true;
    if (settings.contains(QStringLiteral("WindowFrame"))) {
        setFrameFromString(settings.value(QStringLiteral("WindowFrame")).toString());
        settleLayout();
        if (m_isProjectBookmarksPaneVisible)
            m_bookmarksSplitView->restoreSubviewFramesWithStrings(bookmarksSplit);
        else if (settings.contains(QStringLiteral("MainPaneWidth"))) {
            window()->setGeometry(G::frameForMainPaneWidth(
                window()->geometry(), settings.value(QStringLiteral("MainPaneWidth")).toDouble()));
            settleLayout();
        }
    } else if (m_isProjectBookmarksPaneVisible) {
        m_bookmarksSplitView->restoreSubviewFramesWithStrings(bookmarksSplit);
    }
    m_adjustingFrame = false;

    const bool vertical = boolValue(settings, QStringLiteral("SplitIsVertical"));
    if (boolValue(settings, QStringLiteral("ShowsMetaData"))) {
        setSplitVertical(vertical);
        setMetaDataCollapsed(false);
        m_wasMetaDataCollapsed = false;
        settleLayout();
        // Restored after the pane is open and the layout settled, so the saved divider position
        // replaces the sizes setMetaDataCollapsed picked.
        if (settings.contains(QStringLiteral("SplitInfo")))
            m_splitView->restoreSubviewFramesWithStrings(settings.value(QStringLiteral("SplitInfo")).toStringList());
        if (settings.contains(QStringLiteral("CurrentMetaData"))) {
            // A negative saved tag, such as -1, becomes 0. A tag the popup doesn't offer is
            // ignored and the current mode stays.
            const qint64 tag = std::max<qint64>(0, settings.value(QStringLiteral("CurrentMetaData")).toLongLong());
            if (hasMetaDataTag(tag))
                selectMetaDataTag(tag);
        }
    } else if (vertical) {
        // The pane stays closed, but it will open in the saved direction next time.
        setSplitVertical(true);
    }

    if (item && item->isTextType()) {
        setShowsFormatBar(boolValue(settings, QStringLiteral("ShowsFormatBar")));
        if (settings.contains(QStringLiteral("TextSettings"))) {
            // The dictionary is read into the settings manager first and converted for the editor
            // from there; currentSettings goes the opposite way through the same manager.
            m_textSettingsManager->setTextSettingsFromDictionary(
                settings.value(QStringLiteral("TextSettings")).toMap());
            m_quickRef->textEditorController().setTextSettings(
                PLMTextEditorSettingsConversion::textSettingsFromManager(*m_textSettingsManager));
            m_quickRef->textEditorController().restoreTextSettingsIfNecessary();
        }
    } else {
        // Also runs when there is no item at all.
        m_quickRef->mediaController().loadSettings(settings);
    }
    // An external file is restored only without a binder item, matching currentSettings, which
    // writes either BinderUUID or ExternalURL.
    if (!item && settings.contains(QStringLiteral("ExternalURL")))
        setExternalURL_name(QUrl(settings.value(QStringLiteral("ExternalURL")).toString()),
            settings.value(QStringLiteral("Name")).toString());
}

// Common last step of both show methods. It runs after settings or defaults are applied, because
// the header, the button and the format bar copy the state those leave behind.
void PLMQuickReferencePanelController::finishOpening()
{
    m_projectBookmarksHeader->setRegularHeaderBar(!showsFormatBar());
    m_splitButton->setChecked(m_splitView->isVertical());
    showWindow();
    if (QWidget* view = m_quickRef->currentView())
        view->setFocus();
    const PLMBinderDocumentPointer item = binderDocument();
    // The format bar works only when it is showing and the document is text.
    m_formatBarController->setEnabled(showsFormatBar() && item && item->isTextType());
}

// Returns nothing when the panel holds neither a binder item nor a valid external URL, as there
// would be nothing to reopen.
std::optional<QVariantMap> PLMQuickReferencePanelController::currentSettings()
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item && !m_externalURL.isValid())
        return std::nullopt;
    // Done before any frame is read, so the widths and divider positions below come from a
    // finished layout.
    settleLayout();
    QVariantMap settings;
    if (item) {
        settings[QStringLiteral("BinderUUID")] = item->uniqueID();
        settings[QStringLiteral("ShowsMetaData")] = !m_isMetaDataCollapsed;
        settings[QStringLiteral("SplitInfo")] = m_splitView->subviewFrameStrings();
        // Left out when horizontal, because applySettings reads a missing key as false.
        if (m_splitView->isVertical())
            settings[QStringLiteral("SplitIsVertical")] = true;
        settings[QStringLiteral("CurrentMetaData")] = currentMetaDataMode();
        settings[QStringLiteral("ShowsFormatBar")] = showsFormatBar();
        if (item->isTextType()) {
            PLMTextEditorSettingsConversion::writeTextSettings_toManager(
                m_quickRef->textEditorController().textSettings(), *m_textSettingsManager);
            settings[QStringLiteral("TextSettings")] = m_textSettingsManager->textSettingsAsDictionary();
        }
    } else {
        settings[QStringLiteral("ExternalURL")] = m_externalURL.toString();
        if (!m_externalFilename.isEmpty())
            settings[QStringLiteral("Name")] = m_externalFilename;
    }
    settings[QStringLiteral("WindowFrame")] = stringWithSavedFrame();
    // Stored beside the whole frame so that a panel restored without its bookmarks list can be
    // sized by its page alone.
    settings[QStringLiteral("MainPaneWidth")] = double(m_mainPane->width());
    settings[QStringLiteral("ProjectBookmarksVisible")] = m_isProjectBookmarksPaneVisible;
    settings[QStringLiteral("ProjectBookmarksSplitInfo")] = m_bookmarksSplitView->subviewFrameStrings();
    return settings;
}
