#pragma once
// What a project's main window adds to its document's menus and commands: the window's side of a command's
// validation state, the contextual-menu parts that read the window's editors and text views, the opening of an
// item from a contextual menu in the window's editors, and where the keyboard focus is among the project's
// windows. The window controller's PLMDocumentWindowMenus implements it and installs it in its document; the
// document core asks it when installed and answers alone without a window (tests, the template maker).

#include "app/PlumenerExport.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class PLMBinderDocument;
struct PLMProjectCommandNeeds;
struct PLMProjectCommandState;
class QWidget;
namespace platform {
class Responder;
class TextView;
class WindowController;
struct MenuItemState;
} // namespace platform

class PLM_EXPORT PLMDocumentWindowMenusPort {
public:
    virtual ~PLMDocumentWindowMenusPort();

    // Adds to the document's part of the state what the window knows: its sheets, the first responder's
    // kind, the editors, the binder and the selections the command's rules need.
    virtual void commandValidationState(const PLMProjectCommandNeeds& needs, const platform::MenuItemState& item,
        PLMProjectCommandState& state) const = 0;

    // The title of the command that widens the text view's selection to the mark-up around it; empty when it
    // cannot.
    virtual QString titleForExpandingSelectionToEncloseMarkUp(const platform::TextView& textView) const = 0;
    // Whether the window's current editor can split its item at the selection.
    virtual bool canSplitCurrentBinderDocumentUsingSelectionAsTitle(bool useSelectionAsTitle) const = 0;
    // The window controller that the look-up items of an editor's or the binder's contextual menus go to.
    virtual platform::Responder* lookUpItemsTarget() = 0;
    // Opens the item of an open-link item in the window: its current editor (tag 0), the other editor (1) or
    // the current editor's copyholder (2), when the menu was the window's (its controller). False when the
    // window did not take it.
    virtual bool openPlumenerLinkFromContextualMenu(
        const std::shared_ptr<PLMBinderDocument>& item, qint64 tag, const platform::Responder* controller)
        = 0;
    // The selected text of the PDF or web page viewer around the focus; none when the focus is in none.
    virtual std::optional<QString> selectedStringOfMediaViewerAround(QWidget* focus) const = 0;

    virtual platform::WindowController* windowControllerForFirstResponder() const = 0;
    virtual std::shared_ptr<PLMBinderDocument> binderDocumentForFirstResponderIncludingSelection(
        bool includingSelection) const = 0;
    virtual bool windowContainsProjectBinderDocuments(const QWidget* window) const = 0;
};
