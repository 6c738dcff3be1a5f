#pragma once

#include "app/itemviews/PLMQuickReferenceViewController.h"

class PLMEditorPanePort;

// The viewer docked beside an editor's content: a single-item viewer that knows its editor pane, so that
// going to an item, the next or previous item, opening as a panel, previewing and opening outside act on
// that pane's copyholder.
class PLM_EXPORT PLMCopyholderViewController : public PLMQuickReferenceViewController {
public:
    PLMCopyholderViewController();
    ~PLMCopyholderViewController() override;

    void setDocumentViewController(PLMEditorPanePort* pane) { m_documentViewController = pane; }
    PLMEditorPanePort* documentViewController() const { return m_documentViewController; }

    void goToBinderDocument(QObject* sender);
    // An unknown UUID does nothing.
    void goToBinderDocumentWithUniqueID(const QString& uuid);
    // Next and previous in binder order, skipping the Draft, Research and Trash roots; the beep at either end.
    void goToNextBinderDocument();
    void goToPreviousBinderDocument();
    bool canGoToNextBinderDocument() const { return neighbour(+1) != nullptr; }
    bool canGoToPreviousBinderdocument() const { return neighbour(-1) != nullptr; }
    void openAsQuickReference();
    void openInQuickLook();
    void openInExternalEditor(QObject* sender);
    // Whether the item of the command is enabled now. The copyholder's own entries in commands() take the place
    // of the quick reference view's of the same ids; any other command answers as the quick reference view does.
    bool validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item);

private:
    // The nearest item in that direction that is not a root folder, fetched afresh from the binder.
    PLMBinderDocumentPointer neighbour(int step) const;
    void show(const PLMBinderDocumentPointer& item);

    PLMEditorPanePort* m_documentViewController = nullptr;
};
