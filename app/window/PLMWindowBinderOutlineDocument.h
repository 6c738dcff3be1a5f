#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMBinderOutlineDocumentPort.h"

#include <memory>

class PLMBinderIcons;
class PLMProjectPort;

// The project document's share of the binder outline in the project window: icons and labels from the
// project's metadata, its display options, the undoable title edit and the saved expanded state.
class PLM_EXPORT PLMWindowBinderOutlineDocument : public PLMBinderOutlineDocumentPort {
public:
    explicit PLMWindowBinderOutlineDocument(PLMProjectPort& document);
    ~PLMWindowBinderOutlineDocument() override;

    platform::Image iconForBinderDocument(const std::shared_ptr<PLMBinderDocument>& item) override;
    QColor labelColorForBinderDocument(const PLMBinderDocument& item) const override;
    bool showLabelsInBinder() const override;
    bool usesFullWidthBinderLabels() const override;
    bool showsBinderSubdocumentsCount() const override;
    std::optional<platform::AttributedString>
    emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(const PLMBinderDocument& item,
        const std::optional<QFont>& font, const QColor& textColor, bool fadeTextForPlaceholders) const override;
    void setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title) override;
    void setBinderExpandedDocumentIdentifiers(const QStringList& identifiers) override;
    void showQuickReferenceOrQuickLookPanelsForBinderDocuments_modifierFlags(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, quint64 modifierFlags) override;
    // The project's icon menu, made afresh on each call and kept until the next.
    QMenu* customIconsMenu() override;
    // Titled with the copy-to prefix and the remembered project's path, made afresh on each call.
    QMenu* recentCopyToProjectMenu() override;
    bool isKeywordDragLocal(const platform::DraggingInfo& info) const override;

private:
    PLMProjectPort& m_document;
    std::unique_ptr<PLMBinderIcons> m_icons;
    std::unique_ptr<QMenu> m_customIconsMenu;
    std::unique_ptr<QMenu> m_recentCopyToProjectMenu;
};
