#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformats/PLMOptionsRecord.h"

#include "platform/appkit/TableView.h"

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>

class QMimeData;

// One of the metadata tab's two tables of key and value rows (the MultiMarkdown block's rows "key"/"data",
// the Fountain title page's "Key"/"Value"), kept in a list option of the window's project options: Return
// adds a row after the selection, Delete removes the selected rows, a double click edits a cell and, where
// the table allows it, pasted text of "key: value" lines becomes rows.
class PLM_EXPORT PLMCompileMetaDataTable : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    // Rows are reordered by dragging them inside their table under the drag type.
    PLMCompileMetaDataTable(
        QString optionKey, QString rowKey, QString rowValue, bool acceptsPastedText, QString dragType);
    ~PLMCompileMetaDataTable() override;

    // The record whose option holds the rows (asked every time: the window replaces its record on reset).
    std::function<PLMOptionsRecordPointer()> record;

    platform::TableView* makeTableView(
        QWidget* parent, const QString& name, const QString& keyTitle, const QString& valueTitle);
    platform::TableView* tableView() const { return m_tableView; }
    const QString& optionKey() const { return m_optionKey; }

    QVariantList rows() const;
    // Shows the option's rows again (not while the table itself is storing them).
    void reload();

    // An empty row after the selected one (or at the end), selected, its key being edited.
    void insertRow();
    void removeSelectedRows();
    void doubleClick(int row, int column);
    // Paste: the text's "key: value" lines become rows after the last selected row (or at the end); the first
    // of them is selected. A beep when there is no text or it holds no key line.
    bool canAcceptPasteFromData(const QMimeData* data) const;
    bool acceptPasteFromData(const QMimeData* data);
    bool acceptPaste();

    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void setObjectValue(
        platform::TableView& view, const QVariant& value, const platform::TableColumn* column, int row) override;
    bool keyDown(platform::TableView& view, const platform::Event& event) override;
    // Dragging rows: only inside the table, moved to the drop row and selected there.
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override;
    quint64 validateDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    bool acceptDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;

private:
    void setRows(const QVariantList& rows);
    int insertionIndexAfterSelection() const;

    QString m_optionKey;
    QString m_rowKey;
    QString m_rowValue;
    bool m_acceptsPastedText = false;
    QString m_dragType;
    bool m_writingRows = false;
    QPointer<platform::TableView> m_tableView;
};
