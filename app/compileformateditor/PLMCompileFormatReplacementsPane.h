#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <QPointer>
#include <QTableWidget>
#include <QVariantList>
#include <memory>
#include <optional>

class QMimeData;
class QUrl;

// The "Replacements" pane: find-and-replace rules kept with the format, applied while compiling.
class PLM_EXPORT PLMCompileFormatReplacementsPane : public PLMCompileFormatOptionsPane {
public:
    // The columns and the row key of each; column 0 shows "ignore" inverted (ticked: the rule is used).
    enum Column { UseColumn = 0, FindColumn, ReplaceColumn, RegExColumn, CaseSensitiveColumn, WholeWordColumn };
    static QString keyForColumn(int column);

    explicit PLMCompileFormatReplacementsPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatReplacementsPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override;
    void commitEditing() override;

    const QVariantList& replacements() const { return m_replacements; }
    void setReplacements(const std::optional<QVariantList>& rows);
    void insertReplacement();
    void doubleClickReplacements(int row, int column);
    // A check box of the table was clicked (its own row already changed); with the Option key its state goes
    // to several rows.
    void changeReplacementCheckbox(int row, int column, bool on);
    QTableWidget* replacementsTableView() const { return m_table; }

    // Copy and paste use the compile window's row payloads: a property list of rows and their XML as text.
    void copySelectionToData(QMimeData& data) const;
    // Inserts the rows after the last selected row (or at the end); a beep when nothing can be read.
    bool acceptPasteFromData(const QMimeData* data);
    // Text files of replacements (UTF-8, at most 1 MB each) dropped on a row go in above it; false with a
    // beep when no file held any.
    bool acceptDropOfFiles(const QList<QUrl>& files, int row);
    // Dragging rows: each row goes out as a property list of the type the compile window and every format
    // editor take (PLMCompileReplacementsExternalDragType); within the table the rows move.
    static inline const QString InternalDragType
        = QStringLiteral("com.quorvane.plumener.compile.pboard.format-replacements-internal-drag");
    bool writeRowsToData(const QList<int>& rows, QMimeData& data) const;
    // Whether a drop of the data is taken: rows of the external type, or files that hold replacements.
    bool canAcceptDrop(const QMimeData* data) const;
    // A drop on a row goes in above it (-1: at the end); rows from this table move, others are copied in and
    // selected. False when the data holds neither rows nor files.
    bool acceptDrop(const QMimeData* data, int row, bool fromThisTable);
    // Only the row keys of the table, with the value types they take.
    static QVariantList sanitizedRows(const QVariantList& rows);

private:
    void reloadRows();
    void insertRows(const QVariantList& rows, int at);
    void setCell(int row, int column);

    QVariantList m_replacements;
    QPointer<QTableWidget> m_table;
    bool m_reloading = false;
};
