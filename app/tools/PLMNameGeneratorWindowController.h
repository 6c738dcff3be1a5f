#pragma once

#include "app/PlumenerExport.h"
#include "app/tools/PLMNameGenerator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QWidget>
#include <memory>

// The name generator's window: the generated names on the left, the options and the table of name lists
// (with their include boxes) on the right. Every option is kept in the user defaults as it changes.
class PLM_EXPORT PLMNameGeneratorWindowController : public QObject {
    Q_OBJECT
public:
    PLMNameGeneratorWindowController();
    ~PLMNameGeneratorWindowController() override;

    static PLMNameGeneratorWindowController& sharedInstance();
    void showWindow();
    QWidget* window() const { return m_window.get(); }

    PLMNameGenerator::Settings settings() const;
    void generateNames();
    // Imports the CSV file as a custom list of the type; answers whether a list was written.
    bool importNameList(const QString& csvPath, const QString& listName, qint64 type, bool sorted);
    void addNameList(); // asks for the file and the list's options
    void deleteNameList();
    void reloadTable();
    // The include box of a row changed; allLists stands for the Option key (all on or none).
    void setRowIncluded(int row, bool included, bool allLists = false);
    // A custom list's title edited in the table; false (with the alert when writing failed) when unchanged.
    bool renameNameList(int row, const QString& title);
    // Option-click on the include column's header: none when the first list is included, else all.
    void includeAllListsOrNone();
    static QIcon iconForListType(qint64 type);

    QPlainTextEdit& resultsView() const { return *m_results; }
    QTableWidget& table() const { return *m_table; }
    const QList<PLMNameGenerator::ListInfo>& lists() const { return m_lists; }
    QLineEdit& forenameSearchField() const { return *m_forenameSearch; }
    QLineEdit& surnameSearchField() const { return *m_surnameSearch; }

private:
    void buildWindow();
    void storeOptions();
    void tableItemChanged(QTableWidgetItem* item);

    std::unique_ptr<QWidget> m_window;
    QPointer<QPlainTextEdit> m_results;
    QPointer<QTableWidget> m_table;
    QPointer<QSpinBox> m_numberOfNames;
    QPointer<QComboBox> m_gender;
    QPointer<QSpinBox> m_numberOfForenames;
    QPointer<QDoubleSpinBox> m_obscurity;
    QPointer<QCheckBox> m_alliteration;
    QPointer<QCheckBox> m_doubleBarrelled;
    QPointer<QCheckBox> m_initials;
    QPointer<QLineEdit> m_forenameSearch;
    QPointer<QComboBox> m_forenameSearchType;
    QPointer<QLineEdit> m_surnameSearch;
    QPointer<QComboBox> m_surnameSearchType;
    QPointer<QPushButton> m_deleteButton;
    QList<PLMNameGenerator::ListInfo> m_lists;
    bool m_loading = false;
};
