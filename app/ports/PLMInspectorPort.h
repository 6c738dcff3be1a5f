#pragma once

// The inspector beside the editors as the project window (PLMMainWindowController) asks it: its view, the
// item it shows, its lock and panes, and the commands it takes while it has the focus; with the maker the
// inspector installs at start. PLMInspectorViewController (app/inspector) implements it; an empty inspector
// stands in while none is installed.

#include "app/PlumenerExport.h"
#include "platform/appkit/CommandId.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
class JXComment;
class PLMInspectorWindowPort;
class QWidget;
namespace platform {
class TextView;
} // namespace platform

// Posted by the inspector when the author switches its card between synopsis and picture (object: the project's
// notification object; "BinderDocument": the item).
inline const QString PLMBinderDocumentIndexCardDidChangeShowPictureSettingNotification
    = QStringLiteral("PLMBinderDocumentIndexCardDidChangeShowPictureSettingNotification");
// Posted by the inspector when it is locked or unlocked (object: the project document's notification object),
// synchronously from setLocked.
inline const QString PLMInspectorDidChangeLockedStateNotification
    = QStringLiteral("PLMInspectorDidChangeLockedStateNotification");

// The inspector beside the editors, as the project window asks it: the item it shows and whether it is
// locked to one editor.
class PLM_EXPORT PLMInspectorPort {
public:
    virtual ~PLMInspectorPort();

    virtual QWidget* view() const = 0;
    virtual bool isLocked() const = 0;
    // A change posts PLMInspectorDidChangeLockedStateNotification.
    virtual void setLocked(bool locked) = 0;
    virtual PLMBinderDocumentPointer binderDocument() const = 0;
    virtual void setBinderDocument(const PLMBinderDocumentPointer& item) = 0;

    // The pane shown (0 notes, 1 bookmarks, 2 metadata, 3 snapshots, 4 comments); showing the pane a command's
    // tag names (-1 the synopsis with the notes, -2 the keywords with the metadata).
    virtual qint64 inspectorViewMode() const { return 0; }
    virtual void changeInspectorViewMode(qint64 tag) { Q_UNUSED(tag); }
    // The views the pane commands give the focus to; null while not shown.
    virtual QWidget* synopsisViewIfAvailable() const { return nullptr; }
    virtual QWidget* keywordsViewIfAvailable() const { return nullptr; }
    virtual QWidget* viewForFirstResponderInCurrentView() const { return nullptr; }
    virtual bool isCustomMetaDataCollapsed() const { return false; }
    virtual void toggleCustomMetaDataCollapsed() { }
    // The snapshots pane's text view; null without one.
    virtual platform::TextView* snapshotTextView() const { return nullptr; }
    // The link commands for the inspector's own texts (its notes), when the editor's text has no focus.
    // Without a text of its own the inspector beeps.
    virtual void createPlumenerLink();
    virtual void updatePlumenerLinksToUseTargetTitles();
    // Whether the comments pane lists the comments of the text view (the followed editor's); showing the pane
    // scrolled to a comment, its card expanded when asked, or editing it.
    virtual bool canDisplayCommentsForTextView(const platform::TextView* textView) const
    {
        Q_UNUSED(textView);
        return false;
    }
    virtual void goToComment_expandingIfNecessary(const std::shared_ptr<JXComment>& comment, bool expand)
    {
        Q_UNUSED(comment);
        Q_UNUSED(expand);
    }
    virtual void goToAndEditComment(const std::shared_ptr<JXComment>& comment) { Q_UNUSED(comment); }
    // "zoomIn" and "zoomOut" for the inspector's notes: true when the notes have the keyboard focus and took
    // the command (the editors get it otherwise).
    virtual bool performNotesZoomCommand(const platform::CommandId& action)
    {
        Q_UNUSED(action);
        return false;
    }
    // "insertMediaFileTimeStamp" while the inspector's notes or synopsis have the keyboard focus: true when
    // the inspector took the command.
    // The sort command while the focus is in one of the inspector's lists (its bookmarks or the item's
    // keywords): nullopt elsewhere, else whether that list has rows to sort; sorting answers false elsewhere.
    virtual std::optional<bool> canSortFocusedList() const { return std::nullopt; }
    virtual bool sortFocusedList(bool ascending)
    {
        Q_UNUSED(ascending);
        return false;
    }
    virtual bool canInsertMediaFileTimeStamp() const { return false; }
    virtual bool insertMediaFileTimeStamp() { return false; }
};

// Makes the inspector of a project window; set once by the program at start. Without one a window shows an
// empty inspector pane (emptyInspector).
using PLMInspectorMaker = std::function<std::unique_ptr<PLMInspectorPort>(PLMInspectorWindowPort& window)>;
PLM_EXPORT void setInspectorMaker(PLMInspectorMaker maker);
PLM_EXPORT const PLMInspectorMaker& inspectorMaker();
// An inspector that shows nothing: it keeps the item and the lock it is given and posts the lock notification.
PLM_EXPORT std::unique_ptr<PLMInspectorPort> emptyInspector(PLMInspectorWindowPort& window);
