/*
 * Answers the binder controller's questions from plain public fields that a test sets, and records
 * the calls it receives in lists that the test reads afterwards. A title edit takes the longer
 * path: the item is looked up through the controller, changed, registered with the document's undo
 * manager and then announced. The object holds only references to the document and the controller,
 * so it owns neither.
 */
#pragma once

// The project document's share for the binder's outline view, faked: icons by item type, label colours by
// tag, an undoable title edit that posts the title notification as the real one does.

#include "BinderTestSupport.h"
#include "support/QtPrinters.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMBinderOutlineDocumentPort.h"
#include "platform/appkit/DragOperation.h"

#include <QMenu>

class FakeOutlineDocument : public PLMBinderOutlineDocumentPort {
public:
    FakeOutlineDocument(FakeProjectDocument& document, PLMBinderController& controller)
        : m_document(document)
        , m_controller(controller)
    {
    }

    platform::Image iconForBinderDocument(const std::shared_ptr<PLMBinderDocument>& item) override
    {
        platform::Image icon(QSizeF(16, 16));
        icon.setName(QStringLiteral("icon-%1").arg(item->type()));
        return icon;
    }
    QColor labelColorForBinderDocument(const PLMBinderDocument& item) const override
    {
        // A label with no entry in the table gives an invalid QColor, which stands for no label
        // colour.
        return labelColors.value(item.label());
    }
    bool showLabelsInBinder() const override { return showLabels; }
    bool usesFullWidthBinderLabels() const override { return fullWidthLabels; }
    bool showsBinderSubdocumentsCount() const override { return showsCounts; }
    std::optional<platform::AttributedString>
    emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
        const PLMBinderDocument& item, const std::optional<QFont>&, const QColor&, bool) const override
    {
        if (!item.title().isEmpty())
            return std::nullopt;
        return platform::AttributedString(QStringLiteral("First words of ") + item.uniqueID().left(4));
    }
    void setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title) override
    {
        const PLMBinderDocumentPointer item = m_controller.binderDocumentForUniqueID(uuid);
        // An unknown item or an unchanged title leaves before the undo step, the record and the
        // notification, so titleEdits counts real changes only.
        if (!item || item->title() == title)
            return;
        const QString old = item->title();
        item->setTitle(title);
        // Undoing runs this same method with the old title. That registers the opposite edit,
        // posts the notification again and adds the old title to titleEdits.
        m_document.undo.registerUndo(
            this, [this, uuid, old] { setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, old); });
        m_document.undo.setActionName(QStringLiteral("Edit Title"));
        titleEdits.append(title);
        // Posted after setTitle, so an observer that reads the item sees the new title.
        platform::NotificationCenter::defaultCenter().post(
            PLMBinderDocumentTitleDidChangeNotification, m_document.notificationObject());
    }
    void setBinderExpandedDocumentIdentifiers(const QStringList& identifiers) override
    {
        savedExpandedStates.append(identifiers);
    }
    void showQuickReferenceOrQuickLookPanelsForBinderDocuments_modifierFlags(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, quint64 flags) override
    {
        // A call with no items is recorded too, as an empty list with its flags.
        quickReferences.append({titlesOf(items), flags});
    }
    QMenu* customIconsMenu() override { return &iconsMenu; }
    QMenu* recentCopyToProjectMenu() override { return remembersCopyToProject ? &copyToProjectMenu : nullptr; }
    bool isKeywordDragLocal(const platform::DraggingInfo&) const override { return keywordDragIsLocal; }

    QHash<qint64, QColor> labelColors;
    bool showLabels = false;
    bool fullWidthLabels = false;
    bool showsCounts = false;
    bool keywordDragIsLocal = true;
    QStringList titleEdits;
    QList<QStringList> savedExpandedStates;
    QList<std::pair<QStringList, quint64>> quickReferences;
    QMenu iconsMenu;
    bool remembersCopyToProject = false;
    QMenu copyToProjectMenu;

private:
    FakeProjectDocument& m_document;
    PLMBinderController& m_controller;
};
