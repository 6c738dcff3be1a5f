#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/editor/PLMEditorCopyholder.h"
#include "app/editor/PLMPanePlumenings.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

class PLMBinderController;
class PLMEditorCorkboardOptions;
class PLMEditorHistory;
class PLMEditorSubviewOwner;
class PLMGroupViewController;
class PLMPaneTextEditor;
class PLMProjectPort;
namespace platform {
class TextStorage;
}

// Brings an editor pane back as the user left it when its project window opens: its items, view mode,
// selection, text ranges, scroll position, navigation history, lock and selection-affects mode; or, after a
// sync with the mobile edition, the item last edited there. It knows while it restores.
class PLM_EXPORT PLMPaneRestoration : public PLMPanePlumenings::Scrolling, public PLMEditorCopyholder::Restoring {
public:
    // The project's most recently used item (the recent-items list supplies it; none until it is set).
    using MostRecentItemLookup = std::function<PLMBinderDocumentPointer(PLMProjectPort&)>;

    // What it reaches of its pane beyond the pane's own interface.
    struct Hooks {
        std::function<void(unsigned)> setEditorGroupsViewMode;
        std::function<QString()> shouldLoadMobileRecentAutosaveName;
        std::function<QString()> mediaFilePathAutosaveName;
        std::function<QString()> webURLAutosaveName;
        std::function<QString()> snapshotInfoAutosaveName;
        std::function<QString()> selectedScrollRectAutosaveName;
        std::function<bool(const QString&)> loadMediaFileFromPath;
        std::function<void(const QUrl&)> loadWebURL;
        std::function<bool(const QVariantMap&)> loadSnapshotInfo;
        std::function<platform::TextStorage*()> shownTextStorage;
        std::function<QList<platform::Range>(const QList<platform::Range>&, qsizetype)> rangesFittingLength;
    };

    PLMPaneRestoration(PLMEditorSubviewOwner& pane, PLMPanePlumenings& plumenings, PLMEditorHistory& history,
        PLMEditorCopyholder& copyholder, PLMEditorCorkboardOptions& options, Hooks hooks);

    static void setMostRecentBinderDocumentLookup(MostRecentItemLookup lookup);
    void restoreSelectedBinderDocuments();
    // Called by the sync with the mobile edition: the next restore opens the item last edited there.
    void loadMostRecentDocumentAfterMobileSync();
    bool isRestoringSavedSelection() const { return m_isRestoringSavedSelection; }
    void setRestoringSavedSelection(bool restoring) override { m_isRestoringSavedSelection = restoring; }
    void scrollTextToRectIfPossible(const QRectF& rect) override;

private:
    static MostRecentItemLookup& mostRecentItemLookup();

    PLMEditorSubviewOwner& m_pane;
    PLMPanePlumenings& m_plumenings;
    PLMEditorHistory& m_history;
    PLMEditorCopyholder& m_copyholder;
    PLMEditorCorkboardOptions& m_options;
    Hooks m_hooks;
    bool m_isRestoringSavedSelection = false;
};
