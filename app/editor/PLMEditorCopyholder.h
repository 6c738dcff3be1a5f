#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/editor/PLMDockedCopyholder.h"

#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class PLMCopyholderDock;
class PLMEditorSubviewOwner;
class PLMHeaderView;
class QObject;
class QWidget;

// An editor pane's side of its docked copyholder: the copyholder itself (none until one is docked), docking
// and closing it, what it shows and how that comes back when the project is opened again, and whether the
// focus was last in it or in the pane's content.
class PLM_EXPORT PLMEditorCopyholder {
public:
    // The pane's restoring flag, raised while a docked copyholder comes back (PLMPaneRestoration answers).
    class Restoring {
    public:
        virtual void setRestoringSavedSelection(bool restoring) = 0;

    protected:
        ~Restoring() = default;
    };
    struct Hooks {
        // The copyholder the window's other editor docks itself; null for none.
        std::function<PLMCopyholderDock*()> otherEditorCopyholderDock;
        std::function<PLMBinderDocumentList()> outlinerContents;
        std::function<PLMBinderDocumentList()> corkboardContents;
        std::function<PLMBinderDocumentList()> allDisclosableOutlinerItems;
        std::function<PLMBinderDocumentList()> allCorkboardIndexCards;
    };

    PLMEditorCopyholder(PLMEditorSubviewOwner& pane, Restoring& restoration, Hooks hooks);
    ~PLMEditorCopyholder();
    PLMEditorCopyholder(const PLMEditorCopyholder&) = delete;
    PLMEditorCopyholder& operator=(const PLMEditorCopyholder&) = delete;

    void setDockedCopyholder(std::unique_ptr<PLMDockedCopyholder> copyholder);
    PLMDockedCopyholder* dockedCopyholder() const { return m_copyholder.get(); }
    // Lets the copyholder go without telling the header (the pane is going, or its item went).
    void discardDockedCopyholder() { m_copyholder.reset(); }
    // The copyholder this pane docks itself; null for one set from outside or none.
    PLMCopyholderDock* copyholderDock() const;
    bool otherEditorUsesSideBySideCopyholder() const;
    // Docks an empty copyholder beside the content when none is docked (needs the pane's view).
    void openQuickRefSplitIfNecessary();
    // Takes the copyholder away and forgets what it showed.
    void closeDockedQuickReferencePane();
    // The same, showing its item in a quick reference panel instead.
    void undockQuickReferencePanel();
    void loadQuickReferenceURL(const QUrl& url);
    bool loadSnapshotInfoInAssistantEditor(const QVariantMap& info);
    // Docks again what the project's UI state remembers: an existing item, an outside file (a web page behind
    // the viewer's load button unless PLMAutomaticallyLoadWebPageBookmarks is on) or a snapshot, then the
    // pane frames.
    void restoreDockedQuickRefPaneIfNecessary();
    QStringList recentCopyholderUUIDs() const;
    // After the window's editors were split or joined: the copyholder takes the orientation and position
    // that suit the new split.
    void mainSplitControllerDidChangeSplitType();
    // Whether the focus was last in the copyholder, following the window's focus changes.
    bool dockedQuickRefHasFocus() const { return m_dockedQuickRefHasFocus; }
    void updateEditorOrDockedQuickRefFocusWithOldFirstResponder(QWidget* oldFirstResponder);
    PLMBinderDocumentPointer binderDocumentForWindowTitle() const;
    QString titleForToolbarNavigationControl() const;
    void restoreQuickRefSplitViewFramesWithStrings(const std::optional<QStringList>& frames);
    QStringList dockedQuickRefSplitViewFrameStrings() const;
    void openDockedQuickRefAsQuickReference();
    // Menu command: the item UUID the sender represents, shown in the copyholder; a beep for none.
    void loadItemInAssistantEditor(QObject* sender);
    bool canRevealCopyholderItemInEditor() const;
    void revealCopyholderItemInEditor();

private:
    PLMEditorSubviewOwner& m_pane;
    Restoring& m_restoration;
    Hooks m_hooks;
    std::unique_ptr<PLMDockedCopyholder> m_copyholder;
    bool m_dockedQuickRefHasFocus = false;
};
