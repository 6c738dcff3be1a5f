#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformateditor/PLMCompileFormatEditorPane.h"
#include "app/compileformats/PLMOptionsRecord.h"

#include "framework/styles/JXTextFormatBarController.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "platform/foundation/Range.h"

#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

class PLMCompileFormatPaneHost;
class PLMCompileFormatTextView;
class PLMOptionsController;
class PLMSectionLayoutsTableModel;
class QComboBox;
class QLabel;
class QStackedWidget;
class QTabBar;
class QMimeData;
class QTableView;

namespace platform {
class Responder;
class Popover;
class ScrollView;
} // namespace platform

// The "Section Layouts" pane of the format editor: the format's layouts in a table (add, duplicate, rename,
// reorder by dragging, delete, which parts of an item each includes) and, beside it, the options of the
// selected layout; its first sub-tab is the layout's sample text, whose elements are formatted in place.
class PLM_EXPORT PLMCompileFormatSectionLayoutsPane : public PLMCompileFormatEditorPane,
                                                      public JXBaseTextViewDelegate,
                                                      public JXFormattingChangingTextViewDelegate,
                                                      public JXTextFormatBarControllerDelegate {
public:
    // The table's columns: the name, then the five include check boxes.
    enum Column { NameColumn = 0, TitlesColumn, MetaDataColumn, SynopsesColumn, NotesColumn, TextColumn };
    static const QStringList& includeKeys();
    // The element names of the sample and the layout key of each, in the same order.
    static const QStringList& sectionLayoutTextElementNames();
    static const QStringList& sectionLayoutTextElementAttributeKeys();
    // The drag type of rows moved within the table.
    static QString internalDragType();

    explicit PLMCompileFormatSectionLayoutsPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatSectionLayoutsPane() override;

    QString identifier() const override { return QStringLiteral("SECTIONLAYOUTS"); }
    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override;
    void fileTypeDidChange() override;
    void commitEditing() override;
    void paneDidShow() override;

    // --- Layouts --------------------------------------------------------------------------------------------

    QVariantList sectionLayouts() const;
    void setSectionLayouts(const QVariantList& layouts);
    QList<int> selectedRows() const;
    int selectedRow() const;
    void selectRows(const QList<int>& rows);
    std::optional<QVariantMap> selectedSectionLayout() const;
    // The selected layout as a record: controls of the layout's options bind to it by "selection.<key>", and
    // their edits go into the layout.
    PLMOptionsController& layoutController() const { return *m_layoutController; }
    void setValueOfSelectedSectionLayout(const QString& key, const QVariant& value);
    bool selectLayoutWithIdentifier(const QString& identifier);
    void insertNewSectionLayout();
    void deleteSectionLayout();
    // Renaming in place: an empty name is refused.
    bool renameSectionLayout(int row, const QString& name);
    // A click on an include box: with the Option key the column changes in all rows (or the selected ones).
    void updateSectionLayoutOptions(int row, int column, bool on);
    // Moves the rows (dragged within the table) before the row given.
    void moveSectionLayouts(const QList<int>& rows, int beforeRow);
    // The layout row selected last in either layouts table (-1 after the default separators took the focus):
    // the tab shown next selects it.
    int selectedSectionLayoutRow() const { return m_selectedLayoutRow; }
    void setSelectedSectionLayoutRow(int row) { m_selectedLayoutRow = row; }
    int selectedSectionLayoutTab() const { return m_selectedTab; }
    void setSelectedSectionLayoutTab(int tab);
    void updateSectionLayoutOptionsAvailability();
    void updateAffectedSectionTypesLabel();
    void updateUsedSectionLayoutsFromCurrentContents();
    const std::optional<QStringList>& usedSectionLayoutIdentifiers() const { return m_used; }
    static bool someSectionLayoutsHaveAssignments(const QVariantList& layouts, const std::optional<QStringList>& used);
    // The name cell's font: bold for used layouts and thin for the others while only some are used.
    QFont nameFontForRow(int row) const;

    // --- The formatting sample --------------------------------------------------------------------------------

    void reloadSectionLayoutTextViewAndControls_resetWindowUndo(bool reloadControls, bool resetWindowUndo);
    bool mainTextAndNotesAreEditable() const;
    bool formattingTextRangeForSectionLayoutIsEditable(platform::Range range) const;
    void textView_didChangeAttributes_forFormatValue(
        JXFormattingChangingTextView& textView, const platform::Attributes& attributes, const QVariant& value) override;
    platform::UndoManager* undoManagerForTextView(platform::TextView& textView) override;
    void textViewDidChangeSelection(platform::TextView& textView, const QList<platform::Range>& oldRanges) override;
    // The layout's prefix or suffix text was typed.
    void textDidChange(platform::TextView& textView) override;
    JXBaseTextView* sectionLayoutPrefixTextView() const;
    JXBaseTextView* sectionLayoutSuffixTextView() const;
    void updateCurrentEbookSectionLayoutNotesAndTextOverrideType();
    quint64 ebookSectionLayoutNotesAndTextOverrideType() const { return m_ebookOverrideType; }
    void changeEbookSectionLayoutNotesAndTextOverrideType(qint64 tag);
    // One font for every element of the selected layout, undone in one step ("Change Formatting").
    void updateSelectedSectionLayoutOptionsWithFont(const std::optional<QFont>& font);
    // The Font panel's change and Paste Font while the layouts table has the focus (beep without a layout or,
    // for the paste, without a copied font).
    QFont fontOfSelectedSectionLayout() const;
    void changeFontOfSelectedSectionLayout();
    void pasteFontIntoSelectedSectionLayout();
    // Replaces the selected layout's settings, keeping its name, identifier and CSS class name.
    void setSelectedSectionLayoutOptions(const QVariantMap& layout);
    // Copy and paste of a layout's settings as the format file writes layouts (our own XML, never an
    // archive): the reader takes at most 1 MB holding exactly one layout.
    static inline const QString SectionLayoutPasteboardType
        = QStringLiteral("com.quorvane.plumener.pboard.compile-section-layouts");
    static QByteArray sectionLayoutPayload(const QVariantMap& layout);
    static std::optional<QVariantMap> sectionLayoutFromPayload(const QByteArray& payload);
    bool copySelectedSectionLayoutToData(QMimeData& data) const;
    // Gives the selected layout the pasted settings (undoable); a beep when the data holds no layout.
    bool pasteSectionLayoutFromData(const QMimeData* data);

    platform::TextView* textViewForTextFormatBarController(JXTextFormatBarController& controller) override;
    // The samples list the format's own styles in their style menus.
    JXStylesManager* stylesManagerForTextView(JXBaseTextView& textView) override;
    // The sample's contextual menu offers formatting only, and "Header Level" in the outputs whose HTML
    // takes one.
    std::optional<bool> contextualMenuOnlyShowsFormattingOptionsForTextView(JXBaseTextView& textView) override;
    QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_isTextTable(
        JXBaseTextView& textView, bool isTextTable) override;
    // E-books get "Reset to Default Paragraph Formatting" after the item tagged 101; every bar gets "Edit
    // Styles...".
    void textFormatBarController_willShowStylesMenu_forStylesManager(
        JXTextFormatBarController& controller, platform::Menu& menu, JXStylesManager* manager) override;
    // The format's e-book base attributes over the paragraphs of the text view's selection.
    void resetElementToBaseParagraphFormatting(platform::TextView* textView);
    // Asks for one font for every element of the selected layout.
    void chooseFontForSelectedSectionLayout();
    bool textFormatBarControllerCanEditUnfocussedTextView(JXTextFormatBarController& controller) override;

    QTableView* tableView() const;
    PLMCompileFormatTextView* sampleTextView() const;
    JXTextFormatBarController* formatBarController() const { return m_formatBar.get(); }
    JXTextFormatBarController* sectionTextFormatBarController(bool prefix) const
    {
        return prefix ? m_prefixFormatBar.get() : m_suffixFormatBar.get();
    }
    QLabel* assignedTypesLabel() const;
    QWidget* noSectionLayoutsMessageView() const;
    QWidget* sectionLayoutsOptionsHolder() const;
    QComboBox* ebookOverridePopUp() const;
    platform::Popover* shownPopover() const;
    // The table's least width shows the option columns and the layouts' names.
    void fitTableToLayoutNames();
    // The measurement units of the sample's ruler.
    void setRulerUnits(const QString& units);
    QString rulerUnits() const;
    void showSectionLayoutOverridePopover();
    // The selected layout's page padding, bookmark, e-book and heading options; 22 points taller for
    // MultiMarkdown types, which add the heading options.
    void showSectionLayoutOptionsPopover();
    void showAssignSectionTypesHelpPopover();
    platform::Popover* sectionLayoutOptionsPopover() const { return m_optionsPopover.get(); }

private:
    void selectionDidChange();
    void refreshRows();
    void registerLayoutUndo(const QVariantMap& layout, int row);
    void showSelectedLayoutInRecord();
    std::unique_ptr<QWidget> makeTitleOptionsTab();
    std::unique_ptr<QWidget> makeSettingsTab();
    std::unique_ptr<QWidget> makeNewPagesTab();
    std::unique_ptr<QWidget> makeSectionTextTab(bool prefix);
    void showSelectedLayoutSectionTexts();

    PLMCompileFormatPaneHost& m_editor;
    std::unique_ptr<PLMSectionLayoutsTableModel> m_model;
    PLMOptionsRecordPointer m_layoutRecord;
    std::unique_ptr<PLMOptionsController> m_layoutController;
    bool m_showingLayoutInRecord = false;
    bool m_loadingSectionTexts = false;
    QPointer<JXBaseTextView> m_prefixView;
    QPointer<JXBaseTextView> m_suffixView;
    std::unique_ptr<JXTextFormatBarController> m_formatBar;
    std::unique_ptr<platform::Responder> m_tableFontResponder;
    // The format bars of the prefix and suffix text views.
    std::unique_ptr<JXTextFormatBarController> m_prefixFormatBar;
    std::unique_ptr<JXTextFormatBarController> m_suffixFormatBar;
    std::unique_ptr<platform::Popover> m_overridePopover;
    std::unique_ptr<platform::Popover> m_optionsPopover;
    std::unique_ptr<platform::Popover> m_helpPopover;
    std::optional<QStringList> m_used;
    int m_selectedTab = 0;
    int m_selectedLayoutRow = -1;
    quint64 m_ebookOverrideType = 0;
    bool m_reloading = false;
    QPointer<QTableView> m_table;
    QPointer<PLMCompileFormatTextView> m_sample;
    QPointer<QLabel> m_assignedLabel;
    QPointer<QWidget> m_noLayoutsMessage;
    QPointer<QWidget> m_optionsHolder;
    QPointer<QWidget> m_optionsContainer;
    QPointer<QTabBar> m_tabBar;
    QPointer<QStackedWidget> m_subTabs;
    QPointer<QComboBox> m_ebookOverridePopUp;
    QPointer<QWidget> m_overrideView;
    QPointer<QWidget> m_optionsPopoverView;
    QPointer<QWidget> m_headingOptions;
    int m_optionsPopoverHeight = 0;
    QPointer<platform::ScrollView> m_sampleScrollView;
    QString m_rulerUnits;
};
