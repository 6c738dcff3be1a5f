#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QString>
#include <functional>

class JXBaseTextView;
class PLMBinderController;
class PLMEditorCopyholder;
class PLMEditorCorkboardOptions;
class PLMEditorSubviewOwner;
class PLMGroupViewController;
class PLMHeaderView;
class PLMPaneRestoration;
class QWidget;

namespace platform {
struct Notification;
}

// The item an editor pane hands the inspector (its inspected item), how a corkboard or outliner selection
// changes it and drives the other editor or the copyholder, and the pane's inspector lock commands.
class PLM_EXPORT PLMPaneInspection {
public:
    // What the inspection reads and changes of the pane beyond what its views ask of it.
    struct Hooks {
        std::function<void(const QString&)> setCurrentBinderDocUUID;
        // The corkboard and the outliner, null until made.
        std::function<PLMGroupViewController*()> corkboard;
        std::function<PLMGroupViewController*()> outliner;
        std::function<bool()> altEditorIgnoresSelectionChange;
        std::function<void(bool)> setAltEditorIgnoresSelectionChange;
        std::function<void()> updateHeaderViewWithCurrentDocument;
    };

    PLMPaneInspection(PLMEditorSubviewOwner& pane, PLMEditorCopyholder& copyholder, PLMEditorCorkboardOptions& options,
        PLMPaneRestoration& restoration, Hooks hooks);

    QString inspectedBinderDocUUID() const { return m_inspectedBinderDocUUID; }
    void setInspectedBinderDocUUID(const QString& uuid) { m_inspectedBinderDocUUID = uuid; }
    QString inspectedBinderDocumentUUIDForSelection(const PLMBinderDocumentList& selected) const;
    PLMBinderDocumentPointer inspectedBinderDocument() const;
    JXBaseTextView* inspectedTextView() const;
    QWidget* currentDocumentOrQuickRefView() const;
    void corkboardOrOutlinerSelectionDidChange(const platform::Notification& notification);
    void postInspectedDocumentDidChangeNotificationIfNecessary(QWidget* changedView);
    void ensureNextSelectionAffectsOtherEditorImmediately();
    bool showsInspectorUnlockButton() const { return m_showsInspectorUnlockButton; }
    void setShowsInspectorUnlockButton(bool shows);
    void unlockInspector();
    void toggleLockInspector();
    bool isRestoringOutlinerOrCorkboardSelection() const { return m_isRestoringOutlinerOrCorkboardSelection; }
    void setRestoringOutlinerOrCorkboardSelection(bool restoring)
    {
        m_isRestoringOutlinerOrCorkboardSelection = restoring;
    }

private:
    // Whether the docked copyholder has the focus and its view stands in a window.
    bool copyholderIsInspected() const;
    // The docked copyholder's view and text view (null without one).
    QWidget* copyholderView() const;
    JXBaseTextView* copyholderTextView() const;

    PLMEditorSubviewOwner& m_pane;
    PLMEditorCopyholder& m_copyholder;
    PLMEditorCorkboardOptions& m_options;
    PLMPaneRestoration& m_restoration;
    Hooks m_hooks;
    QString m_inspectedBinderDocUUID;
    bool m_nextSelectionAffectsOtherEditorImmediately = false;
    bool m_isRestoringOutlinerOrCorkboardSelection = false;
    bool m_showsInspectorUnlockButton = false;
};
