#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMScriptSettingsPort.h"
#include "app/script/PLMProjectScriptFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTableWidget>
#include <QVariantMap>

#include <memory>
#include <optional>

// The script format conversion sheet: every element of an old format is mapped to an element of a new format
// (or to general text) and the project's items are reformatted paragraph by paragraph; the element scope of
// the project's auto-complete entries follows the mapping. The conversion cannot be undone.
//
// One per project, made on first use and kept; every opening prepares it anew. Main thread only.
class PLM_EXPORT PLMConvertScriptSheetController final : public QObject {
public:
    // A mapping entry: the old element's title and its position in the new list.
    static inline const QString OldElementTitleKey = QStringLiteral("OldElementTitle");
    static inline const QString NewElementIndexKey = QStringLiteral("NewElementIndex");

    explicit PLMConvertScriptSheetController(PLMScriptSettingsProjectPort& project);
    ~PLMConvertScriptSheetController() override;

    QDialog* window();
    // Fills both pop-ups and lists; the old format is a file path, "SCREENPLAY_DEFAULT", or empty for a plain
    // conversion from the current format. The old file is read here, so it may go once this returns.
    void prepareSheetWithOldScriptFile(const QString& oldFormat);
    void prepareSheet() { prepareSheetWithOldScriptFile(QString()); }
    // Prepares and shows the sheet on the project window.
    void orderFrontWithOldScriptFile(const QString& oldFormat);

    void setShowsConvertSelectedOnlyButton(bool shows);
    bool showsConvertSelectedOnlyButton() const { return m_showsConvertSelectedOnly; }
    void setConvertsSelectedOnly(bool on);
    void setIgnoresNonScriptDocuments(bool on);

    // "CURRENT", "OLD", "SCREENPLAY_DEFAULT" or a format file's name.
    PLMScriptSettings scriptSettingsFromFile(const QString& identifier) const;
    void updateOldFormatWithScriptFile(const QString& identifier);
    void updateNewFormatWithScriptFile(const QString& identifier);
    // The pop-ups' choices, by item index.
    void changeOldFormat(int index);
    void changeNewFormat(int index);
    QComboBox* oldFormatPopUpButton() const { return m_oldPopUp; }
    QComboBox* newFormatPopUpButton() const { return m_newPopUp; }

    qint64 newElementIDForOldElementID(qint64 oldTag) const;
    void setNewElementIndex_forOldElementAtIndex(qint64 newIndex, qsizetype oldIndex);
    void convertScriptFormatOfBinderDocument(const PLMBinderDocumentPointer& item);
    // Asks first; OK converts the items and the completions and closes the sheet.
    void convert();
    void cancel();

    const QList<QVariantMap>& oldFormatElements() const { return m_oldFormatElements; }
    const QList<QVariantMap>& newFormatElements() const { return m_newFormatElements; }
    const PLMScriptSettings& oldScriptSettings() const { return m_oldScriptSettings; }
    const PLMScriptSettings& newScriptSettings() const { return m_newScriptSettings; }

private:
    void windowDidLoad();
    void fillPopUp(QComboBox* popUp, const QString& firstTitle, const QString& firstIdentifier);
    void refreshMappingTable();
    void endSheet();

    PLMScriptSettingsProjectPort& m_project;
    std::unique_ptr<QDialog> m_window;
    QPointer<QComboBox> m_oldPopUp;
    QPointer<QComboBox> m_newPopUp;
    QPointer<QCheckBox> m_ignoreNonScriptDocsButton;
    QPointer<QCheckBox> m_convertSelectedOnlyButton;
    QPointer<QTableWidget> m_mappingTable;
    bool m_showsConvertSelectedOnly = true;
    PLMScriptSettings m_oldScriptSettings;
    PLMScriptSettings m_newScriptSettings;
    QList<QVariantMap> m_oldFormatElements;
    QList<QVariantMap> m_newFormatElements;
    QString m_oldScriptFilepath;
    // The old format as read when the sheet was prepared (its file may be a temporary copy, gone since).
    std::optional<PLMScriptSettings> m_preparedOldSettings;
    bool m_refreshing = false;
};
