#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include "app/compileformateditor/PLMRowDraggingTableWidget.h"
#include <QPlainTextEdit>
#include <QPointer>
#include <QVariantList>
#include <memory>
#include <optional>

class QMimeData;

// The "Metadata" pane: the fields written in the metadata block at the top of a MultiMarkdown or Pandoc
// document. One row stands for the project's own fields; it is moved like the others but not edited.
class PLM_EXPORT PLMCompileFormatMetadataPane : public PLMCompileFormatOptionsPane {
public:
    enum Column { KeyColumn = 0, DataColumn };

    explicit PLMCompileFormatMetadataPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatMetadataPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override;
    void commitEditing() override;

    // The working copy; setting the same rows again does nothing.
    const QVariantList& multiMarkdownMetaData() const { return m_rows; }
    void setMultiMarkdownMetaData(const std::optional<QVariantList>& rows);
    // Adds an empty row after the selection (at the end without one) and starts editing its field name.
    void insertMMDMetaData();
    // Delete: removes the selected rows; a beep (and nothing removed) without a selection or when the first
    // selected row is the one that stands for the project's own metadata.
    bool deleteSelectedMetaData();
    // Starts editing the clicked cell; the placeholder row beeps instead.
    void doubleClickMultiMarkdownMetaData(int row, int column);
    PLMRowDraggingTableWidget* metaDataTableView() const { return m_table; }
    // A drag in the table: the rows go before the row, the project's row with them as any other, and stay
    // selected.
    void moveMetaDataRows(const QList<int>& rows, int beforeRow);
    // The value of the one selected field as plain text in the fixed-pitch font, for values of several lines;
    // it completes placeholder tags. Without one selected field, or on the project's row, it is disabled.
    QPlainTextEdit* metaDataTextView() const { return m_textView; }
    void updateMetaDataTextView();
    // Pasted text ("Key: value" lines, at most 1 MB) becomes rows after the last selected row; a beep when
    // it gives none.
    bool acceptPasteFromData(const QMimeData* data);

private:
    void reloadRows();
    static bool isPlaceholder(const QVariant& row);

    QVariantList m_rows;
    int singleSelectedRow() const;

    QPointer<PLMRowDraggingTableWidget> m_table;
    QPointer<QPlainTextEdit> m_textView;
    bool m_reloading = false;
};
