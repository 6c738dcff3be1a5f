// Bringing an editor pane back as the user left it when its project window opens: its items, view mode,
// selection, text ranges, scroll position, navigation history, lock and selection-affects mode; or, after a
// sync with the mobile edition, the item last edited there.

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectRecentsPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/Geometry.h"

#include <QScrollArea>
#include <QScrollBar>

// The function-local static is created on first use and shared by every pane, so replacing the
// lookup changes it for all of them.
PLMDocumentViewController::MostRecentItemLookup& PLMDocumentViewController::mostRecentItemLookup()
{
    static MostRecentItemLookup lookup
        = [](PLMProjectPort& document) { return PLMProjectRecentsPort::of(document).mostRecentBinderDocument(); };
    return lookup;
}

// An empty function is accepted: restoreSelectedBinderDocuments() tests for it and goes on as if
// there were no recent item.
void PLMDocumentViewController::setMostRecentBinderDocumentLookup(MostRecentItemLookup lookup)
{
    mostRecentItemLookup() = std::move(lookup);
}

// Shows nothing itself. It leaves a flag in the saved interface state, written out at once, which
// the next restoreSelectedBinderDocuments() reads.
void PLMDocumentViewController::loadMostRecentDocumentAfterMobileSync()
{
    if (!m_mainDocument)
        return;
    PLMProjectUIStatesPort::of(m_mainDocument)->setUIElementState_forKey(true, shouldLoadMobileRecentAutosaveName());
    PLMProjectSavingPort::of(m_mainDocument)->forceUISettingsSave();
}

void PLMDocumentViewController::restoreSelectedBinderDocuments()
{
    PLMBinderController* binder = binderController();
    if (!m_mainDocument || !binder)
        return;
    // Set for the whole restore and cleared on the last line. The returns above come before it,
    // and a new return further down would have to clear it first.
    m_isRestoringSavedSelection = true;
    PLMEditorUIStates* states = editorStates();
    // Set before the items are shown, so that a group already opens with its saved mode. Values
    // outside 0 to 3 are ignored.
    if (states && states->groupViewMode >= 0 && states->groupViewMode <= 3)
        m_editorGroupsViewMode = unsigned(states->groupViewMode);

    PLMBinderDocumentList items;
    std::optional<qint64> viewMode;
    if (PLMProjectUIStatesPort::of(m_mainDocument)->UIStateForKey(shouldLoadMobileRecentAutosaveName()).toBool()) {
        // The flag is removed as soon as it is read, so the recent item is used for one opening
        // only.
        PLMProjectUIStatesPort::of(m_mainDocument)
            ->setUIElementState_forKey(QVariant(), shouldLoadMobileRecentAutosaveName());
        const PLMBinderDocumentPointer recent
            = mostRecentItemLookup() ? mostRecentItemLookup()(*m_mainDocument) : PLMBinderDocumentPointer();
        if (recent) {
            if (m_mainWindowController && m_mainWindowController->isBinderVisible())
                m_mainWindowController->revealBinderDocumentsInCurrentSourceListIfPossible({recent});
            items = {recent};
        }
    } else if (states) {
        // Identifiers the binder no longer knows are dropped and the rest keep their saved order.
        // With none left, the pane is set to an empty list.
        for (const QString& uuid : states->currentBinderDocumentIdentifiers.value_or(QStringList())) {
            if (const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid))
                items.append(item);
        }
        viewMode = states->currentViewMode;
    }
    setBinderDocuments(items);

    // With no binder item shown, the pane may have held a media file, a web page or a snapshot.
    // They are tried in that order and the first usable value wins.
    if (m_editorContentType == 0) {
        const QVariant mediaPath
            = PLMProjectUIStatesPort::of(m_mainDocument)->UIStateForKey(mediaFilePathAutosaveName());
        const QVariant webURL = PLMProjectUIStatesPort::of(m_mainDocument)->UIStateForKey(webURLAutosaveName());
        const QVariant snapshot = PLMProjectUIStatesPort::of(m_mainDocument)->UIStateForKey(snapshotInfoAutosaveName());
        // Not sandboxed: the path alone finds the file (bookmark data is not needed).
        if (mediaPath.typeId() == QMetaType::QString && !mediaPath.toString().isEmpty())
            loadMediaFileFromPath(mediaPath.toString());
        else if (webURL.typeId() == QMetaType::QString && QUrl(webURL.toString()).isValid()
            && !webURL.toString().isEmpty())
            loadWebURL(QUrl(webURL.toString()));
        else if (snapshot.typeId() == QMetaType::QVariantMap)
            loadSnapshotInfo(snapshot.toMap());
    }

    // Applied after the items, and only if there is content. viewMode is unset when the recent
    // mobile item was asked for, so the pane then keeps the mode it has.
    if (viewMode && *viewMode >= 0 && *viewMode <= 3 && m_editorContentType != 0)
        setEditorViewMode(unsigned(*viewMode));

    // Read only now, as the line above may have changed it and the steps for selection and
    // scrolling depend on it.
    const unsigned mode = editorViewMode();
    if (states) {
        // Rows are expanded before the selection is restored, so that selected items inside a
        // folder have rows to select.
        if (mode == 3 && outliner())
            outliner()->restoreExpandedStateWithArray(states->outlinerExpandedDocumentIdentifiers);
        if (states->selectedDocumentIdentifiers)
            selectItems(binder->binderDocumentsForUniqueIDs(*states->selectedDocumentIdentifiers));

        // For the joined text the ranges are handed over as saved. For a single text they are set
        // here, fitted to its present length, since it may have become shorter.
        if (mode == 1) {
            setSavedAggregateSelectedRanges(states->selectedTextRanges);
        } else if (JXBaseTextView* text = firstTextView(); text && text->textStorage() && shownTextStorage()) {
            const QList<platform::Range> ranges
                = rangesFittingLength(states->selectedTextRanges, text->textStorage()->length());
            if (!ranges.isEmpty())
                text->setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
        }
    }

    const QVariant scroll = PLMProjectUIStatesPort::of(m_mainDocument)->UIStateForKey(selectedScrollRectAutosaveName());
    if (scroll.typeId() == QMetaType::QString) {
        const QRectF rect = platform::rectFromString(scroll.toString());
        if (mode == 1)
            m_plumenings.setSavedAggregateScrollRect(rect);
        else if (shownTextStorage())
            scrollTextToRectIfPossible(rect);
    }

    // Restored after setBinderDocuments(), so the saved list and index have the last word over
    // anything showing the items did to the history. The lock follows, once the pane has its
    // content.
    if (states) {
        const QVariantMap history = states->navigationHistory;
        if (history.contains(PLMNavigationHistoryArrayKey))
            setNavigationHistory_currentIndex(history.value(PLMNavigationHistoryArrayKey).toList(),
                history.value(PLMNavigationHistoryCurrentIndexKey).toLongLong());
        if (states->lockedInPlace)
            setLockedInPlace(true);
        // The clamp comes before the conversion to unsigned: a saved -1 becomes 0 and not
        // 18446744073709551615.
        setSelectionAffectsMode(quint64(std::max<qint64>(0, states->selectionAffectsMode)));
    }
    if (isViewLoaded())
        restoreDockedQuickRefPaneIfNecessary();
    m_isRestoringSavedSelection = false;
}

void PLMDocumentViewController::scrollTextToRectIfPossible(const QRectF& rect)
{
    auto* area = qobject_cast<platform::ScrollView*>(m_textEditor->view());
    if (!area || !area->documentView() || !area->contentView() || rect.isNull())
        return;
    // A saved position outside the present text is ignored: if the document is 500 high and the
    // rectangle starts at 800, the view stays where it is.
    if (!QRectF(area->documentView()->rect()).intersects(rect))
        return;
    area->contentView()->scrollToPoint(rect.topLeft());
}
