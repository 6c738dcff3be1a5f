#pragma once

#include "app/PlumenerExport.h"
#include "app/compileviews/PLMCompileSheetRows.h"

#include "platform/appkit/TableView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

class QMimeData;

// Pasteboard and drag types of the compile window's tables (the replacement rows' are PLMCompileSheetRows.h's).
inline const QString PLMCompileProjectFormatDragType
    = QStringLiteral("com.quorvane.plumener.pasteboard.compile-project-format");

// The replacements tab of the compile window: the project's replacement rows in a table (apply, replace,
// with, regular expression, case, whole word), with Return and Delete, copy and paste of rows (an archive
// and their XML), rows dragged inside or between windows and text files of rows dropped in.
class PLM_EXPORT PLMCompileReplacementsPane : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    // The table's columns, in order.
    static inline const QStringList ColumnIdentifiers {QStringLiteral("ignore"), QStringLiteral("variable"),
        QStringLiteral("replacement"), QStringLiteral("regEx"), QStringLiteral("caseSensitive"),
        QStringLiteral("wholeWord")};

    PLMCompileReplacementsPane();
    ~PLMCompileReplacementsPane() override;

    // The table (made on the first call, owned by its parent).
    platform::TableView* makeTableView(QWidget* parent);
    platform::TableView* tableView() const { return m_tableView; }

    // The rows. Setting the list already held does nothing; every change is told to changed.
    QVariantList replacements() const;
    void setReplacements(const QVariantList& rows);
    std::function<void()> changed;
    // Which modifier keys count as held (the Option key is Alt).
    std::function<quint64()> modifierFlags;

    // A new empty row after the selected one (or at the end), editing its replace text.
    void insertReplacement();
    // Delete: the selected rows go; a beep when none is selected.
    void removeSelectedReplacements();
    // A check box's new state: with the Option key it goes to the selected rows when the row is one of two or
    // more selected, else to every row. Column 0 shows the inverse of "ignore".
    void changeReplacementCheckbox(int row, int column, bool on);
    void doubleClickReplacements(int row, int column);

    // Copy and paste through the given data (the clipboard's in the window).
    bool canCopySelection() const;
    void copySelectionToData(QMimeData& data) const;
    void copySelection() const;
    bool canAcceptPasteFromData(const QMimeData* data) const;
    // Inserts the rows after the last selected row (or at the end) and selects them; a beep when nothing can
    // be read.
    bool acceptPasteFromData(const QMimeData* data);
    bool acceptPaste();

    // Rows of an archive: nothing unless it is a list of rows holding only lists, dictionaries, strings and
    // numbers.
    static std::optional<QVariantList> replacementRowsFromArchive(const QByteArray& archive);
    static QByteArray archiveWithReplacementRows(const QVariantList& rows);
    // The rows as their XML element "Replacements", pretty-printed; empty for no rows.
    static QString replacementsXMLString(const QVariantList& rows);
    // The rows of text that is such an element; nothing when it is not.
    static std::optional<QVariantList> replacementsFromXMLString(const QString& text);

    // Drag and drop (the table's data source answers).
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override;
    quint64 validateDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    bool acceptDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;

    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void setObjectValue(
        platform::TableView& view, const QVariant& value, const platform::TableColumn* column, int row) override;
    bool keyDown(platform::TableView& view, const platform::Event& event) override;
    bool drawCell(platform::TableView& view, QPainter& painter, const QStyleOptionViewItem& option,
        const platform::TableColumn* column, int row) override;

private:
    void insertRows(const QList<QVariantMap>& rows, int at);
    void rowsChanged();
    int insertionIndexAfterSelection() const;

    QList<QVariantMap> m_rows;
    QPointer<platform::TableView> m_tableView;
};
