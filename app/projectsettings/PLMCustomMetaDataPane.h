#pragma once

#include "app/PlumenerExport.h"
#include "app/controls/PLMColorWell.h"
#include "app/metadata/PLMProjectSettingsPane.h"

#include "platform/appkit/TableView.h"
#include "platform/appkit/ViewController.h"
#include "platform/foundation/IndexSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class QMimeData;

// The custom metadata page of the project settings sheet: the project's custom fields (add, remove,
// reorder, rename), each field's type and the type's options (wrapping, alignment and colour of text
// fields, the default of checkboxes, the choices of list fields, the format of date fields), and fields
// dragged in from another project's sheet. The page edits copies filled with defaults and two editing keys
// (the colour switch, the custom date switch); OK turns them into clean definitions, gives new fields their
// identifiers, and hands the list to the project, which drops the values that no longer fit.
class PLM_EXPORT PLMCustomMetaDataPane : public platform::ViewController,
                                         public PLMProjectSettingsPane,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate {
public:
    static inline const QString TitleColumn = QStringLiteral("TITLE");
    static inline const QString OptionNameColumn = QStringLiteral("ITEMNAME");
    // The last entry of the date format pop-up, after the types 0 to 8.
    static constexpr qint64 CustomDateFormatType = 9;
    // The description of the date format patterns (UTS #35).
    static QUrl dateFormatPatternsURL();

    PLMCustomMetaDataPane();
    ~PLMCustomMetaDataPane() override;

    // --- The working copies --------------------------------------------------------------------------------

    // A copy of the field with every key of the page, defaults where the field lacks one.
    static QVariantMap fieldCopyFromField(const QVariantMap& field);
    // Copies of the fields (the list already held changes nothing).
    void setMetaDataList(const QVariantList& fields);
    const QVariantList& metaDataList() const { return m_fields; }
    // The clean definitions for the project, in displayed order; fields without an identifier get one.
    QVariantList metaDataListForSaving() const;
    // A new identifier from the title, free among the fields made so far, the page's copies and the
    // outliner's built-in columns (compared lower-cased): the title without white space, lower-cased ("field"
    // when that holds no letter or digit), then with 1, 2 ... appended.
    QString uniqueIdentifierFromTitle_forNewMetaDataList(const QString& title, const QVariantList& made) const;
    // "Short" ... "Time" for the types 0 to 8; empty above.
    static QString descriptionForDateFormatType(qint64 type);

    // --- Commands ------------------------------------------------------------------------------------------

    // Ends the editing of a cell, keeping what was typed.
    void commitEditing();

    void addMetaDataField();
    void removeSelectedMetaDataFields();
    void addCustomMetaDataListItem();
    void removeCustomMetaDataListItem();
    void doubleClickMetaDataRow(int row, int column);
    void doubleClickMetaDataListRow(int row, int column);
    // Sets a key of the first selected field (a date format type also sets the custom date switch).
    void setValueOfSelectedField(const QString& key, const QVariant& value);
    QVariantMap selectedField() const;
    // The date format pop-up's titles: today's date in each format, with the format's description.
    void setUpMetaDataDatesList();
    void openCustomMetaDataDatesUnicodeLink();
    // Selects the field with the identifier, if there is one.
    void showFieldWithIdentifier(const QString& identifier);

    // Drags: the rows' field copies for another sheet and their positions for reordering here; a drop of
    // another sheet's fields at the row, without their identifiers (false: no fields of that type).
    void writeRowsToPasteboard(const platform::IndexSet& rows, QMimeData& data) const;
    bool acceptDroppedFields(const QMimeData& data, int row);

    void selectFieldRows(const platform::IndexSet& rows);
    platform::IndexSet selectedFieldRows() const;
    void selectOptionRows(const platform::IndexSet& rows);
    platform::IndexSet selectedOptionRows() const;

    // --- Pane of the sheet ---------------------------------------------------------------------------------

    QWidget* paneView() override { return view(); }
    void setProjectDocument(PLMProjectPort* document) override;
    void synchronizeWithMainDocument() override;
    void saveToMainDocument() override;
    QWidget* defaultFirstResponder() override;
    // The appearance changed: the dark preview of the colour shows only in the dark appearance.
    void updateDarkColorPreview();

    platform::TableView* fieldTableView() const { return m_fieldTable; }
    platform::TableView* optionTableView() const { return m_optionTable; }
    QComboBox* typePopUp() const { return m_typePopUp; }
    QComboBox* dateFormatPopUp() const { return m_datePopUp; }
    PLMColorWell* colorWell() const { return m_colorWell; }
    QCheckBox* colorSwitch() const { return m_colorSwitch; }
    QFrame* darkColorPreview() const { return m_darkPreview; }
    QLineEdit* customDateFormatField() const { return m_customDateField; }

    // --- Table protocols -----------------------------------------------------------------------------------

    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void setObjectValue(
        platform::TableView& view, const QVariant& value, const platform::TableColumn* column, int row) override;
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override;
    quint64 validateDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    bool acceptDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    bool shouldEditTableColumn(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void selectionDidChange(platform::TableView& view) override;
    bool keyDown(platform::TableView& view, const platform::Event& event) override;

protected:
    std::unique_ptr<QWidget> makeView() override;
    void viewDidLoad() override;

private:
    void reloadFields();
    void reloadOptions();
    void refreshEditors();
    QVariantList selectedFieldOptions() const;
    void setSelectedFieldOptions(const QVariantList& options);
    void moveRows(QVariantList& list, const platform::IndexSet& rows, int row);

    PLMProjectPort* m_document = nullptr;
    QVariantList m_fields;
    bool m_refreshing = false;

    QPointer<platform::TableView> m_fieldTable;
    QPointer<platform::TableView> m_optionTable;
    QPointer<QPushButton> m_removeFieldButton;
    QPointer<QComboBox> m_typePopUp;
    QPointer<QStackedWidget> m_editors;
    QPointer<QCheckBox> m_wrapsSwitch;
    QPointer<QComboBox> m_alignmentPopUp;
    QPointer<QCheckBox> m_colorSwitch;
    QPointer<PLMColorWell> m_colorWell;
    QPointer<QFrame> m_darkPreview;
    QPointer<QCheckBox> m_checkboxDefault;
    QPointer<QLineEdit> m_noneNameField;
    QPointer<QComboBox> m_datePopUp;
    QPointer<QLineEdit> m_customDateField;
    QPointer<QCheckBox> m_absoluteSwitch;
};
