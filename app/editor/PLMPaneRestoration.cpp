// Bringing an editor pane back as the user left it when its project window opens: its items, view mode,
// selection, text ranges, scroll position, navigation history, lock and selection-affects mode; or, after a
// sync with the mobile edition, the item last edited there.

#include "app/editor/PLMPaneRestoration.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMEditorCopyholder.h"
#include "app/editor/PLMEditorCorkboardOptions.h"
#include "app/editor/PLMEditorHistory.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMPanePlumenings.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectRecentsPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/Geometry.h"
#include "platform/text/TextStorage.h"

#include <QScrollArea>
#include <QScrollBar>

// Restores an editor pane from its project's stored UI state. One long pass,
// restoreSelectedBinderDocuments, pushes that state into the pane in a fixed order: items first,
// then view mode, selection, text ranges, scroll position, history and lock, because later steps
// read back what earlier ones produced. For the joined text (view mode 1) it hands ranges and
// scroll rectangle to m_plumenings, which holds them until its text is in; other modes get them at
// once. A stored flag set by loadMostRecentDocumentAfterMobileSync makes the next pass open the
// most recent item instead of the saved ones.
PLMPaneRestoration::PLMPaneRestoration(PLMEditorSubviewOwner& pane, PLMPanePlumenings& plumenings,
    PLMEditorHistory& history, PLMEditorCopyholder& copyholder, PLMEditorCorkboardOptions& options, Hooks hooks)
    : m_pane(pane)
    , m_plumenings(plumenings)
    , m_history(history)
    , m_copyholder(copyholder)
    , m_options(options)
    , m_hooks(std::move(hooks))
{
}

PLMPaneRestoration::MostRecentItemLookup& PLMPaneRestoration::mostRecentItemLookup()
{
    // Built on the first call and shared by all panes; until it is replaced, it asks the project's
    // recents port.
    static MostRecentItemLookup lookup
        = [](PLMProjectPort& document) { return PLMProjectRecentsPort::of(document).mostRecentBinderDocument(); };
    return lookup;
}

// Replaces the lookup for every pane, not just one. An empty function is allowed: the restore then
// finds no recent item.
void PLMPaneRestoration::setMostRecentBinderDocumentLookup(MostRecentItemLookup lookup)
{
    mostRecentItemLookup() = std::move(lookup);
}

void PLMPaneRestoration::loadMostRecentDocumentAfterMobileSync()
{
    if (!m_pane.mainDocument())
        return;
    // Only the flag is stored here, under this pane's own key; the pane itself does not change
    // until its next restore. The forced save below writes the flag out with the other UI
    // settings.
    PLMProjectUIStatesPort::of(m_pane.mainDocument())
        ->setUIElementState_forKey(true, m_hooks.shouldLoadMobileRecentAutosaveName());
    PLMProjectSavingPort::of(m_pane.mainDocument())->forceUISettingsSave();
}

void PLMPaneRestoration::restoreSelectedBinderDocuments()
{
    PLMBinderController* binder = m_pane.binderController();
    if (!m_pane.mainDocument() || !binder)
        return;
    // Set only after the early return above, so a pane without project or binder leaves the flag
    // as it was. It stays true until the last line, and isRestoringSavedSelection reports it
    // meanwhile.
    m_isRestoringSavedSelection = true;
    PLMEditorUIStates* states = m_pane.editorStates();
    // The range check comes before the cast: a saved -1 would otherwise turn into a huge unsigned
    // mode. Values outside 0 to 3 keep the pane's present mode.
    if (states && states->groupViewMode >= 0 && states->groupViewMode <= 3)
        m_hooks.setEditorGroupsViewMode(unsigned(states->groupViewMode));

    PLMBinderDocumentList items;
    std::optional<qint64> viewMode;
    if (PLMProjectUIStatesPort::of(m_pane.mainDocument())
            ->UIStateForKey(m_hooks.shouldLoadMobileRecentAutosaveName())
            .toBool()) {
        // The flag is overwritten before the lookup, so it counts for one restore even when no
        // recent item turns up. In that case the items stay empty; the saved ones are not used as
        // a fallback.
        PLMProjectUIStatesPort::of(m_pane.mainDocument())
            ->setUIElementState_forKey(QVariant(), m_hooks.shouldLoadMobileRecentAutosaveName());
        const PLMBinderDocumentPointer recent
            = mostRecentItemLookup() ? mostRecentItemLookup()(*m_pane.mainDocument()) : PLMBinderDocumentPointer();
        if (recent) {
            if (m_pane.mainWindowController() && m_pane.mainWindowController()->isBinderVisible())
                m_pane.mainWindowController()->revealBinderDocumentsInCurrentSourceListIfPossible({recent});
            items = {recent};
        }
    } else if (states) {
        // UUIDs that no longer resolve are skipped and the order is kept: saved A, B, C with B
        // gone gives A, C. A missing list counts as empty.
        for (const QString& uuid : states->currentBinderDocumentIdentifiers.value_or(QStringList())) {
            if (const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid))
                items.append(item);
        }
        viewMode = states->currentViewMode;
    }
    m_pane.setBinderDocuments(items);

    // Checked after the items are set, since they can decide the content type. Media path, web
    // address and snapshot are tried in that order, and only the first usable one is loaded.
    if (m_pane.editorContentType() == 0) {
        const QVariant mediaPath
            = PLMProjectUIStatesPort::of(m_pane.mainDocument())->UIStateForKey(m_hooks.mediaFilePathAutosaveName());
        const QVariant webURL
            = PLMProjectUIStatesPort::of(m_pane.mainDocument())->UIStateForKey(m_hooks.webURLAutosaveName());
        const QVariant snapshot
            = PLMProjectUIStatesPort::of(m_pane.mainDocument())->UIStateForKey(m_hooks.snapshotInfoAutosaveName());
        // Not sandboxed: the path alone finds the file (bookmark data is not needed).
        if (mediaPath.typeId() == QMetaType::QString && !mediaPath.toString().isEmpty())
            m_hooks.loadMediaFileFromPath(mediaPath.toString());
        else if (webURL.typeId() == QMetaType::QString && QUrl(webURL.toString()).isValid()
            && !webURL.toString().isEmpty())
            m_hooks.loadWebURL(QUrl(webURL.toString()));
        else if (snapshot.typeId() == QMetaType::QVariantMap)
            m_hooks.loadSnapshotInfo(snapshot.toMap());
    }

    // viewMode is set only on the saved-items path, so a pane opened on the recent item keeps its
    // mode.
    if (viewMode && *viewMode >= 0 && *viewMode <= 3 && m_pane.editorContentType() != 0)
        m_pane.setEditorViewMode(unsigned(*viewMode));

    // Read back from the pane rather than taken from the saved value, which may have been absent
    // or rejected; a saved 5, for example, was never applied.
    const unsigned mode = m_pane.editorViewMode();
    if (states) {
        if (mode == 3 && m_pane.outliner())
            m_pane.outliner()->restoreExpandedStateWithArray(states->outlinerExpandedDocumentIdentifiers);
        // No saved list leaves the selection alone, whereas a saved empty list is still passed on.
        if (states->selectedDocumentIdentifiers)
            m_pane.selectItems(binder->binderDocumentsForUniqueIDs(*states->selectedDocumentIdentifiers));

        if (mode == 1) {
            m_plumenings.setSavedAggregateSelectedRanges(states->selectedTextRanges);
        } else if (JXBaseTextView* text = m_pane.firstTextView();
                   text && text->textStorage() && m_hooks.shownTextStorage()) {
            // The text may have become shorter since the ranges were saved, so they are checked
            // against its current length. If none fits, the present selection stays.
            const QList<platform::Range> ranges
                = m_hooks.rangesFittingLength(states->selectedTextRanges, text->textStorage()->length());
            if (!ranges.isEmpty())
                text->setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
        }
    }

    const QVariant scroll
        = PLMProjectUIStatesPort::of(m_pane.mainDocument())->UIStateForKey(m_hooks.selectedScrollRectAutosaveName());
    if (scroll.typeId() == QMetaType::QString) {
        const QRectF rect = platform::rectFromString(scroll.toString());
        // As with the ranges, the joined text may not be loaded yet, so its rectangle is kept for
        // later instead of being scrolled to now.
        if (mode == 1)
            m_plumenings.setSavedAggregateScrollRect(rect);
        else if (m_hooks.shownTextStorage())
            scrollTextToRectIfPossible(rect);
    }

    if (states) {
        const QVariantMap history = states->navigationHistory;
        // Without the array key the history is left untouched; a missing index reads as 0.
        if (history.contains(PLMNavigationHistoryArrayKey))
            m_history.setNavigationHistory_currentIndex(history.value(PLMNavigationHistoryArrayKey).toList(),
                history.value(PLMNavigationHistoryCurrentIndexKey).toLongLong());
        // Only ever locks: a saved false does not unlock a pane that is already locked.
        if (states->lockedInPlace)
            m_pane.setLockedInPlace(true);
        // Negative values become 0 first, because -1 cast to quint64 would be
        // 18446744073709551615.
        m_options.setSelectionAffectsMode(quint64(std::max<qint64>(0, states->selectionAffectsMode)));
    }
    if (m_pane.isPaneViewLoaded())
        m_copyholder.restoreDockedQuickRefPaneIfNecessary();
    m_isRestoringSavedSelection = false;
}

void PLMPaneRestoration::scrollTextToRectIfPossible(const QRectF& rect)
{
    auto* area = qobject_cast<platform::ScrollView*>(m_pane.textEditorController()->view());
    // Does nothing when the editor's view is not a ScrollView, or when the rectangle has neither
    // width nor height.
    if (!area || !area->documentView() || !area->contentView() || rect.isNull())
        return;
    // A saved position outside the present text is ignored. With a document 600 wide and 800 high,
    // a rectangle starting at y 900 does nothing, while one from y 700 to 1000 overlaps and
    // scrolls to 700. The size matters only for this test; the scroll uses the top left corner.
    if (!QRectF(area->documentView()->rect()).intersects(rect))
        return;
    area->contentView()->scrollToPoint(rect.topLeft());
}
