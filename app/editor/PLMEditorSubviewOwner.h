#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMEditorPanePort.h"

#include <QString>
#include <QStringList>

class JXBaseTextView;
class PLMBinderController;
class PLMEditorPaneWindowPort;
class PLMGroupViewController;
class PLMHeaderView;
class PLMPaneTextEditor;
class PLMTextEditorController;
class PLMProjectPort;
class QLabel;
class QObject;
class QWidget;
struct PLMEditorUIStates;

// What the views an editor pane holds (its corkboard, its outliner, its docked copyholder) and the owners of its
// concerns ask of the pane: its project and window, its saved states, its own views and items, its view mode, and
// the pane commands they trigger. The pane (PLMDocumentViewController) implements it; neither the views nor the
// owners see the pane's own class.
class PLM_EXPORT PLMEditorSubviewOwner : public PLMEditorPanePort {
public:
    ~PLMEditorSubviewOwner() override;

    // --- Project, window and saved states
    virtual PLMProjectPort* mainDocument() const = 0;
    // Null once the window has let the pane go.
    virtual PLMEditorPaneWindowPort* mainWindowController() const = 0;
    virtual QString autosaveName() const = 0;
    // Null while the autosave name is empty or without a document.
    virtual PLMEditorUIStates* editorStates() const = 0;
    // The pane's own view, loaded when asked for; whether it is loaded.
    virtual QWidget* paneView() = 0;
    virtual bool isPaneViewLoaded() const = 0;

    // --- The pane's own views and state, which the pane's owners read
    virtual PLMBinderController* binderController() const = 0;
    // Null until the view is loaded.
    virtual PLMHeaderView* headerView() const = 0;
    virtual PLMPaneTextEditor* textEditorController() const = 0;
    // The program's text editor of the pane; null when another text system was made.
    virtual PLMTextEditorController* writingTextEditor() const = 0;
    virtual JXBaseTextView* textView() const = 0;
    virtual bool hasMultiplePages() const = 0;
    // The corkboard and the outliner, made when asked for.
    virtual PLMGroupViewController* corkboard() const = 0;
    virtual PLMGroupViewController* outliner() const = 0;
    // The view that takes the keyboard focus for what the pane shows.
    virtual QWidget* currentView() const = 0;
    // Whether the pane is the window's current editor.
    virtual bool isCurrentEditor() const = 0;
    // The content kind: 0 no items, 1 one leaf without children ... 5 several items.
    virtual unsigned editorContentType() const = 0;
    // The UUIDs of the items the pane shows, and of the one it is at.
    virtual const QStringList& binderDocumentUUIDs() const = 0;
    virtual QString currentBinderDocUUID() const = 0;
    virtual PLMBinderDocumentList selectedItems() const = 0;

    // --- Items and view mode
    virtual PLMBinderDocumentPointer firstBinderDocument() const = 0;
    virtual void setEditorViewMode(unsigned mode) = 0;
    virtual void setLockedInPlace(bool locked) = 0;
    virtual bool isReloadingDocuments() const = 0;
    virtual bool isRestoringSavedSelection() const = 0;

    // --- Corkboard and outliner
    // The footer's item count.
    virtual QLabel* itemCountTextField() const = 0;
    virtual bool hasActiveFilter() const = 0;
    virtual void selectItems(const PLMBinderDocumentList& items) = 0;
    virtual void deleteSelectedItems(QObject* sender) = 0;
    virtual bool canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(
        bool textOnly, bool corkboardAndOutlinerOnly) const = 0;
    virtual void toggleArrangeCorkboardByLabel() = 0;
    virtual void setRestoringOutlinerOrCorkboardSelection(bool restoring) = 0;
    virtual QStringList allOutlinerColumns() const = 0;

    // --- Docked copyholder
    virtual void setLastCopyholderUUID(const QString& uuid) = 0;
    virtual void changeAssistantPosition(qint64 position) = 0;
    virtual void closeDockedQuickReferencePane() = 0;
    virtual void undockQuickReferencePanel() = 0;
    virtual void openDockedQuickRefAsQuickReference() = 0;
    virtual bool canRevealCopyholderItemInEditor() const = 0;
    virtual void revealCopyholderItemInEditor() = 0;
    // Whether the window's other editor docks its copyholder beside its content.
    virtual bool otherEditorUsesSideBySideCopyholder() const = 0;
};
