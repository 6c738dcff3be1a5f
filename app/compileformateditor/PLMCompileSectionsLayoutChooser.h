#pragma once

#include "app/PlumenerExport.h"
#include "app/compileviews/JXSectionLayoutsView.h"
#include "app/controls/PLMCompileSheetEditors.h"
#include "app/controls/PLMSectionLayoutsViewInterface.h"

#include "platform/appkit/Popover.h"

#include <QFont>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

class QLabel;
class QSplitter;
class QWidget;

// The compile window's page that gives the project's section types their section layouts: the types on the
// left, one box per layout of the format (and the As-Is box) on the right. Choosing types and then a box, or
// a layout from the types' contextual menu, assigns it; nothing reaches the format's settings before
// "Save & Close". From a box the format editor opens on its layout; when the editor closes the chooser comes
// back with its assignments (less those to layouts that went) and the edited layout's types selected.
class PLM_EXPORT PLMCompileSectionsLayoutChooser : public PLMCompileSectionsLayoutChooserInterface,
                                                   public PLMSectionLayoutsViewDataSource,
                                                   public PLMSectionLayoutsViewDelegate,
                                                   public platform::PopoverDelegate {
public:
    static inline const QString AsIs = QStringLiteral("AS-IS");

    PLMCompileSectionsLayoutChooser();
    ~PLMCompileSectionsLayoutChooser() override;

    // Makes every compile window use this chooser.
    static void install();

    // --- What the compile window calls ---------------------------------------------------------------------------

    void setCompileDraftSheetController(PLMCompileDraftSheetPort* controller) override;
    QWidget* view() override;
    QWidget* defaultFirstResponder() override;
    void setFormatName(const QString& name) override;
    void setSeparatorsFont(const std::optional<QFont>& font) override;
    void updateWithSectionLayoutsMap(const QVariantList& map) override;
    void willOpenFormatEditorForSectionLayoutWithIdentifier(const QString& identifier) override;
    void didReopenAfterClosingFormatEditor() override;
    void formatEditorDidRemoveAllSectionLayouts() override;
    void selectSectionLayoutWithIdentifier(const QString& identifier);

    // --- Commands ----------------------------------------------------------------------------------------------

    void saveLayoutsMap();
    void cancel();
    void toggleShowUnusedSectionTypes();
    void showHelpPopover();
    void assignSelectedLayoutsFromMenu(const QString& layoutIdentifier);

    // --- State -------------------------------------------------------------------------------------------------

    const QString& formatName() const { return m_formatName; }
    const QMap<QString, QString>& sectionLayoutsMap() const { return m_sectionLayoutsMap; }
    const QVariantList& sectionLayoutPreviews() const { return m_sectionLayoutPreviews; }
    // The rows of the type list ("Identifier", "Name").
    const QVariantList& sectionTypeRows() const { return m_sectionTypeRows; }
    QStringList selectedSectionTypeIdentifiersInTable() const;
    void selectSectionTypeRows(const QList<int>& rows);
    QString sectionLayoutsLabelText() const;
    JXSectionLayoutsView& layoutsView() const { return *m_layoutsView; }
    QListWidget* sectionTypesTableView() const { return m_sectionTypesTableView; }
    QMenu* tableContextualMenu() const { return m_tableContextualMenu; }
    QPushButton* toggleUnusedTypesButton() const { return m_toggleUnusedTypesButton; }
    QPushButton* saveButton() const { return m_saveButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    platform::Popover* helpPopover() const { return m_helpPopover.get(); }
    // The per-project default that shows the types no included document uses.
    QString showUnusedPreferenceName() const;
    bool showsUnusedSectionTypes() const;
    // The selection's layouts, each once, in first-seen order ("AS-IS" for types without one).
    QStringList allUniqueLayoutIdentifierForCurrentSelection() const;
    // Marks the contextual menu's items for the selection.
    void menuNeedsUpdate();
    void updateSelectedLayoutForCurrentTypeSelection();

    // --- The layouts view's questions ------------------------------------------------------------------------------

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
    void sectionLayoutsViewSelectionDidChange(PLMSectionLayoutsViewInterface& view) override;
    bool sectionLayoutsView_showsEditIconForSection(PLMSectionLayoutsViewInterface& view, qint64 index) override;
    void sectionLayoutsView_didClickEditIconForSection_iconRect(
        PLMSectionLayoutsViewInterface& view, qint64 index, const QRectF& iconRect) override;
    void sectionLayoutsView_didDoubleClickSection(PLMSectionLayoutsViewInterface& view, qint64 index) override;
    void popoverWillClose(platform::Popover& popover) override;

private:
    void buildView();
    void updateSectionTypesList();
    void updatePreviews();
    void updateTableContextualMenu();
    void updateToggleShowUnusedSectionTypesButton();
    void showEditSectionLayoutPopoverForSectionAtIndex_editIconRect(qint64 index, const QRectF& iconRect);
    void viewWillAppear();
    QVariantMap preview(qint64 index) const;
    QString layoutForType(const QString& typeIdentifier) const;

    QMap<QString, QString> m_sectionLayoutsMap;
    bool m_ignoreSectionLayoutChange = false;
    PLMCompileDraftSheetPort* m_compileDraftSheetController = nullptr;
    QString m_formatName;
    std::optional<QFont> m_separatorsFont;
    QVariantList m_sectionTypeRows;
    QVariantList m_sectionLayoutPreviews;
    std::optional<QString> m_editedSectionLayoutIdentifier;
    std::optional<QStringList> m_selectedSectionTypeIdentifiers;
    std::optional<QMap<QString, QString>> m_cachedLayoutsMap;

    // The page; owned here until the compile window's layout takes it, then by whichever goes first.
    std::unique_ptr<QWidget> m_view;
    std::unique_ptr<JXSectionLayoutsView> m_layoutsView;
    QPointer<QSplitter> m_splitView;
    QPointer<QListWidget> m_sectionTypesTableView;
    QPointer<QMenu> m_tableContextualMenu;
    QPointer<QLabel> m_formatNameLabel;
    QPointer<QLabel> m_sectionLayoutsLabel;
    QPointer<QPushButton> m_toggleUnusedTypesButton;
    QPointer<QPushButton> m_helpButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_saveButton;
    std::unique_ptr<platform::Popover> m_helpPopover;
    bool m_updatingTypeList = false;
};
