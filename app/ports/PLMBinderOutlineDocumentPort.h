#pragma once

// What the binder's outline view asks of the project whose items it shows: a row's icon, label colour and
// placeholder title, the display options, title edits, the expanded state and the panels its keys open.
// PLMWindowBinderOutlineDocument (app/window) implements it over the project; the binder's tests use a fake.

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
class QMenu;
namespace platform {
struct DraggingInfo;
} // namespace platform

// What the binder's outline view needs of the project document: the metadata that a row shows (icon, label
// colour, placeholder title), the display options, the undoable title edit, the saved expanded state, and the
// panels and menus the binder's keys and clicks open. The window's outline document implements it over the
// project; tests use a fake.
class PLM_EXPORT PLMBinderOutlineDocumentPort {
public:
    virtual ~PLMBinderOutlineDocumentPort();

    // The item's binder icon (custom icon or the icon of its type, with its overlays).
    virtual platform::Image iconForBinderDocument(const std::shared_ptr<PLMBinderDocument>& item) = 0;
    // Invalid when the item has no label or the label is not in the list.
    virtual QColor labelColorForBinderDocument(const PLMBinderDocument& item) const = 0;
    virtual bool showLabelsInBinder() const = 0;
    virtual bool usesFullWidthBinderLabels() const = 0;
    virtual bool showsBinderSubdocumentsCount() const = 0;
    // The greyed title an untitled item shows in its place; nothing for a titled item.
    virtual std::optional<platform::AttributedString>
    emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(const PLMBinderDocument& item,
        const std::optional<QFont>& font, const QColor& textColor, bool fadeTextForPlaceholders) const = 0;
    // Undoable as "Edit Title"; posts PLMBinderDocumentTitleDidChangeNotification. The same title changes
    // nothing.
    virtual void setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title) = 0;
    // Stores the UUIDs of the binder's expanded items in the shared UI state.
    virtual void setBinderExpandedDocumentIdentifiers(const QStringList& identifiers) = 0;
    // The Space key and previews: the items in quick reference panels (or previews), by the modifiers.
    virtual void showQuickReferenceOrQuickLookPanelsForBinderDocuments_modifierFlags(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, quint64 modifierFlags)
        = 0;
    // The menu for choosing an item's icon; nullptr when none.
    virtual QMenu* customIconsMenu() = 0;
    // The menu that copies the selected items into the project last copied to (filled as it opens); nullptr
    // when no such project is remembered.
    virtual QMenu* recentCopyToProjectMenu() { return nullptr; }
    // Whether the dragged keywords come from this project's keyword views.
    virtual bool isKeywordDragLocal(const platform::DraggingInfo& info) const = 0;
};
