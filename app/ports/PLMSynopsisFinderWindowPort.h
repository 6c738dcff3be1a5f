#pragma once

// The Synopsis Finder (PLMFindSynopsisPanelController, app/search) and its project window: what the finder asks
// of the project and the window (PLMSynopsisFinderWindowPort, implemented by the window's adapter in
// app/window/PLMSynopsisFinderWindowAdapter.cpp), what the window asks of the finder's panel, and the maker
// the finder installs at start.

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
class QMimeData;
class QWidget;
namespace platform {
struct DraggingInfo;
class TextStorage;
class UndoManager;
} // namespace platform

// What the Synopsis Finder asks of its project and of the project's window.
class PLM_EXPORT PLMSynopsisFinderWindowPort {
public:
    virtual ~PLMSynopsisFinderWindowPort();

    // The object the project's notifications carry, and the project package's name without its extension.
    virtual const void* notificationObject() const = 0;
    virtual QString projectName() const = 0;

    // One item as the search sees it: the title and synopsis of the project's search strings.
    struct SearchEntry {
        PLMBinderDocumentPointer item;
        QString title;
        QString synopsis;
    };
    // Every item of the project's search strings that is not a root folder, in binder order.
    virtual QList<SearchEntry> searchEntries() const = 0;
    virtual PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const = 0;
    virtual QString displayTitle(const PLMBinderDocument& item) const = 0;
    virtual QString synopsisString(const PLMBinderDocumentPointer& item) const = 0;

    // The item's synopsis, owned by the project (the card edits it in place); null when it cannot be read.
    virtual std::shared_ptr<platform::TextStorage> synopsisTextStorage(const PLMBinderDocumentPointer& item) = 0;
    // An edit of the item's synopsis: the item is marked changed (a synopsis change) and the icons follow a
    // text that became empty or not.
    virtual void synopsisDidChange(const PLMBinderDocumentPointer& item, qsizetype newLength, qsizetype oldLength) = 0;
    // Where the card's synopsis edits undo; null: the text view's own.
    virtual platform::UndoManager* undoManager() { return nullptr; }
    // Renames the item (with undo and the title notification).
    virtual void setTitleOfBinderDocument(const QString& uuid, const QString& title) = 0;
    virtual void setHasChanges() = 0;

    // The card picture: the stored picture's path (it may not exist) and the item's own file; a copy of the
    // file (an empty path removes the picture) or of the data stored as the item's picture, false on failure.
    virtual QString pathOfIndexCardPicture(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString filePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool saveIndexCardPictureFile(const PLMBinderDocumentPointer& item, const QString& path) = 0;
    virtual bool saveIndexCardPictureData(
        const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename)
        = 0;
    // The first item of a binder drag from this project (null for a drag from elsewhere; nullopt when the
    // drag carries no binder items).
    virtual std::optional<PLMBinderDocumentPointer> firstLocallyDraggedBinderDocument(
        const platform::DraggingInfo& info) const = 0;
    // The card's background when the project tints cards with label colours; invalid otherwise.
    virtual QColor tintedIndexCardColor(const PLMBinderDocumentPointer& item) const = 0;

    // The item's binder icon and its place in the binder (display titles joined by "/").
    virtual platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString binderPath(const PLMBinderDocumentPointer& item) const = 0;

    // The window's commands on found items.
    virtual void showQuickReferencePanel(const PLMBinderDocumentPointer& item) = 0;
    // Leaves composition mode first when it covers the project window's screen.
    virtual void revealInBinder(const PLMBinderDocumentPointer& item) = 0;
    virtual void copyDocuments(const PLMBinderDocumentList& items) = 0;
    // The item's outside link on the clipboard, as the window copies it.
    virtual void copyDocumentLink(const PLMBinderDocumentPointer& item) = 0;
    // A drag of the items as the binder writes it; false when nothing could be written.
    virtual bool writeBinderItemsToPasteboard(const PLMBinderDocumentList& items, QMimeData& data, QWidget* source) = 0;
    virtual void draggingSessionEnded(quint64 operation, QWidget* source) = 0;

    // The project's text switches for the card's synopsis.
    virtual bool continuousSpellCheckingEnabled() const { return true; }
    virtual bool automaticQuoteSubstitutionEnabled() const { return false; }
    virtual bool automaticDashSubstitutionEnabled() const { return false; }
};

// The Synopsis Finder of one project, as its window asks it.
class PLM_EXPORT PLMSynopsisFinderPanel {
public:
    virtual ~PLMSynopsisFinderPanel();

    // Brings the panel forward with its search field focused.
    virtual void showWindow() = 0;
    virtual QWidget* window() const = 0;
    virtual void searchWithString(const QString& string) = 0;
};

// Makes a project window's Synopsis Finder when it is first asked for; set once by the program at start.
// Without one the window's command stays off.
using PLMSynopsisFinderMaker
    = std::function<std::unique_ptr<PLMSynopsisFinderPanel>(PLMSynopsisFinderWindowPort& window)>;
PLM_EXPORT void setSynopsisFinderMaker(PLMSynopsisFinderMaker maker);
PLM_EXPORT const PLMSynopsisFinderMaker& synopsisFinderMaker();
