#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMDocumentWindowMenusPort.h"

class PLMMainDocument;
class PLMMainWindowController;

// The main window's part of its project's menus: what command validation, the text views' contextual menus
// and the focus queries read of the window's editors, binder, sheets and text views. Owned by the window
// controller while its project is set; the document asks it through its port.
class PLM_EXPORT PLMDocumentWindowMenus : public PLMDocumentWindowMenusPort {
public:
    explicit PLMDocumentWindowMenus(PLMMainDocument& document);

    void commandValidationState(const PLMProjectCommandNeeds& needs, const platform::MenuItemState& item,
        PLMProjectCommandState& state) const override;

    QString titleForExpandingSelectionToEncloseMarkUp(const platform::TextView& textView) const override;
    bool canSplitCurrentBinderDocumentUsingSelectionAsTitle(bool useSelectionAsTitle) const override;
    platform::Responder* lookUpItemsTarget() override;
    bool openPlumenerLinkFromContextualMenu(
        const std::shared_ptr<PLMBinderDocument>& item, qint64 tag, const platform::Responder* controller) override;
    std::optional<QString> selectedStringOfMediaViewerAround(QWidget* focus) const override;

    platform::WindowController* windowControllerForFirstResponder() const override;
    std::shared_ptr<PLMBinderDocument> binderDocumentForFirstResponderIncludingSelection(
        bool includingSelection) const override;
    bool windowContainsProjectBinderDocuments(const QWidget* window) const override;

private:
    // The project's main window controller (the document's, as the menus always read it).
    PLMMainWindowController* mainWindow() const;

    PLMMainDocument& m_document;
};
