#pragma once

#include "app/PlumenerExport.h"
#include "app/compilesheet/PLMCompileSectionLayoutPreviewCache.h"
#include "app/controls/PLMSectionLayoutsViewInterface.h"
#include "app/ports/PLMCompileDraftSheetPort.h"

#include "platform/appkit/Popover.h"
#include "platform/foundation/NotificationCenter.h"

#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class PLMBinderDocument;
class PLMCompileDraftSheetHost;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// The compile window's section layout area: one box per section type the draft uses (or the As-Is and
// message boxes), cached per format and output type; selecting a box highlights the contents rows that use
// its layout; the edit icon's popover leads into the format editor, duplicating a built-in format first; and
// the per-format font override that changes every sample.
class PLM_EXPORT PLMCompileSectionLayoutsPane : public PLMSectionLayoutsViewDataSource,
                                                public PLMSectionLayoutsViewDelegate,
                                                public platform::PopoverDelegate,
                                                public PLMCompileSectionLayoutsPort {
public:
    explicit PLMCompileSectionLayoutsPane(PLMCompileDraftSheetHost& sheet);
    ~PLMCompileSectionLayoutsPane() override;

    // Puts the font override bar and the boxes into the holder's layout.
    void buildViews(QWidget& holder, QVBoxLayout& layout);
    PLMSectionLayoutsViewInterface* sectionLayoutsView() const { return m_view.get(); }

    // --- Boxes -----------------------------------------------------------------------------------------------

    const QVariantList& usedSectionLayoutPreviews() const { return m_previewCache.currentUsedSectionLayoutPreviews(); }
    // Emptied on every synchronisation and format reload, and for a format whose font override changes.
    PLMCompileSectionLayoutPreviewCache& previewCache() { return m_previewCache; }
    const PLMCompileSectionLayoutPreviewCache& previewCache() const { return m_previewCache; }
    // Built on first use with an engine of its own; empty without a current format.
    QVariantMap sectionLayoutsPreviewInfoForCurrentFormatAndFileType();
    QVariantMap sectionLayoutPreviewInfoForIdentifier(const QString& identifier) override;
    QVariantMap asIsPreviewInfo() const override;
    QVariantMap noSectionTypesPreviewInfo() const;
    QVariantMap noLayoutsAvailableMessagePreviewInfo() const;
    // The section types of the window's items in order, each once; all of the project's when none has one.
    QVariantList usedSectionTypes() const override;
    void updateUsedSectionLayoutPreviews();

    // --- Highlights ------------------------------------------------------------------------------------------

    void didSelectSectionLayoutAtIndex(qint64 index);
    // None (nullopt) or a list; a non-empty list counts only while the Contents tab shows.
    void showAttentionHighlightsForBinderDocuments(const std::optional<PLMBinderDocumentList>& items);
    const std::optional<PLMBinderDocumentList>& layoutHighlightedBinderDocuments() const { return m_highlighted; }
    bool drawsAttentionHighlightForBinderDocument(const PLMBinderDocumentPointer& item) const;
    // A selection in the contents table: no box selected, no highlights.
    void contentsSelectionDidChange();
    // Showing a tab: no box selected, no highlights, and the boxes take a selection only on the contents tab.
    void optionsTabDidChange(bool isContentsTab);

    // --- Editing a layout ------------------------------------------------------------------------------------

    QString assignedSectionTypesStringForSectionLayoutWithIdentifier(const QString& identifier) const;
    QString assignedSectionTypesStringForSectionLayoutWithIdentifier_inFormatWithIdentifier(
        const QString& identifier, const QString& formatIdentifier) const override;
    bool showOrHideEditSectionLayoutPopoverInView_forSectionWithIdentifier_name_delegate_editIconRect(QWidget* view,
        const QString& identifier, const QString& name, platform::PopoverDelegate* delegate,
        const QRectF& iconRect) override;
    void showEditSectionLayoutPopoverForSectionAtIndex_editIconRect(qint64 index, const QRectF& iconRect);
    // "Title" and "Description" for the popover or the alert.
    QVariantMap warningInfoForBuiltInFormatSectionLayoutWithName_isPopover(const QString& name, bool popover) const;
    void editSectionLayoutWithIdentifier_name_canShowUneditableWarning(
        QString identifier, const QString& name, bool canShowWarning) override;
    // The popover's button.
    void editSectionLayout();
    void editLayoutPopoverDidClose();
    platform::Popover* editSectionLayoutPopover() const { return m_popover.get(); }
    const QString& layoutIdentForEditPopover() const { return m_layoutIdentForEditPopover; }
    QPushButton* editSectionLayoutButton() const;
    QLabel* editSectionLayoutUsedByLabel() const;
    // Whether the duplicate warning shows in the popover, and its texts.
    bool showsDuplicateWarning() const;
    QString duplicateWarningTitle() const;
    QString duplicateWarningDescription() const;

    // --- Font override ---------------------------------------------------------------------------------------

    // The pop-up's selected index: 0 none, else the family of that item.
    void changeOverrideFontFace();
    void updateFontOverridePopUpSelection();
    void setShowsFontOverrideOptions(bool shows);
    QComboBox* fontOverridePopUp() const;
    QWidget* fontOverrideHolder() const;

    // --- The view's questions --------------------------------------------------------------------------------

    quint64 numberOfSectionsInSectionLayoutsView(PLMSectionLayoutsViewInterface& view) override;
    std::optional<platform::AttributedString> sectionLayoutsView_attributedStringForSection(
        PLMSectionLayoutsViewInterface& view, qint64 index) override;
    QString sectionLayoutsView_titleForSection(PLMSectionLayoutsViewInterface& view, qint64 index) override;
    quint64 sectionLayoutsView_pagePaddingForSection(PLMSectionLayoutsViewInterface& view, qint64 index) override;
    qint64 sectionLayoutsView_beforeSeparatorTypeForSection_customSeparatorString_parentheticalString(
        PLMSectionLayoutsViewInterface& view, qint64 index, QString* custom, QString* parenthetical) override;
    QString sectionLayoutsView_betweenCustomSeparatorTypeForSection(
        PLMSectionLayoutsViewInterface& view, qint64 index) override;
    void sectionLayoutsView_updateAttributedCustomSeparatorInText_atRange(
        PLMSectionLayoutsViewInterface& view, platform::MutableAttributedString& text, platform::Range range) override;
    qint64 sectionLayoutsView_flatBorderTypeForSection(PLMSectionLayoutsViewInterface& view, qint64 index) override;
    QColor sectionLayoutsView_backgroundColorForSection(PLMSectionLayoutsViewInterface& view, qint64 index) override;
    void sectionLayoutsViewSelectionDidChange(PLMSectionLayoutsViewInterface& view) override;
    void sectionLayoutsView_didDoubleClickSection(PLMSectionLayoutsViewInterface& view, qint64 index) override;
    bool sectionLayoutsView_showsEditIconForSection(PLMSectionLayoutsViewInterface& view, qint64 index) override;
    void sectionLayoutsView_didClickEditIconForSection_iconRect(
        PLMSectionLayoutsViewInterface& view, qint64 index, const QRectF& iconRect) override;
    void popoverDidClose(platform::Popover& popover) override;

private:
    QVariantMap entry(qint64 index) const;
    void buildPopoverView();
    void redrawContentRows();

    PLMCompileDraftSheetHost& m_sheet;
    std::unique_ptr<PLMSectionLayoutsViewInterface> m_view;
    PLMCompileSectionLayoutPreviewCache m_previewCache;
    std::optional<PLMBinderDocumentList> m_highlighted;
    QString m_layoutIdentForEditPopover;
    std::unique_ptr<platform::Popover> m_popover;
    platform::ObserverToken m_popoverClosed;
    // The edit icon whose click closed the transient popover (the click then only hides it).
    QString m_closedByClickIdentifier;
    QElapsedTimer m_closedByClickTimer;
    QPointer<QWidget> m_popoverView;
    QPointer<QPushButton> m_editButton;
    QPointer<QLabel> m_usedByLabel;
    QPointer<QWidget> m_duplicateHolder;
    QPointer<QLabel> m_duplicateTitleLabel;
    QPointer<QLabel> m_duplicateDescriptionLabel;
    QPointer<QWidget> m_fontOverrideHolder;
    QPointer<QComboBox> m_fontOverridePopUp;
    bool m_showsFontOverrideOptions = true;
};
