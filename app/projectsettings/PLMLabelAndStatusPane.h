#pragma once

#include "app/PlumenerExport.h"
#include "app/metadata/PLMProjectSettingsPane.h"
#include "framework/controls/JXDNDArrayController.h"

#include "platform/appkit/Image.h"
#include "platform/appkit/TableView.h"
#include "platform/appkit/ViewController.h"
#include "platform/foundation/IndexSet.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariantList>

class QMimeData;

// The label page or the status page of the project settings sheet: the project's title of the field and
// its list of entries (names, label colours, order, and the entry new items receive), edited on copies that
// reach the project only on OK. Entries are copied and pasted through the general pasteboard and dragged
// between two projects' sheets; a dragged label whose name the project already has may recolour that label
// instead of being added (the user is asked once per drop). Every entry added in one opening takes the next
// value of a counter that starts at the project's next free tag, so no tag is handed out twice.
class PLM_EXPORT PLMLabelAndStatusPane : public platform::ViewController,
                                         public PLMProjectSettingsPane,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate {
public:
    enum class Kind { Labels, Statuses };
    // Columns: the label table has both, the status table the name only.
    static inline const QString ColorColumn = QStringLiteral("COLOR");
    static inline const QString NameColumn = QStringLiteral("STRING");

    explicit PLMLabelAndStatusPane(Kind kind);
    ~PLMLabelAndStatusPane() override;
    Kind kind() const { return m_kind; }
    bool isLabelPane() const { return m_kind == Kind::Labels; }

    // --- The working copies --------------------------------------------------------------------------------

    // A copy of every entry (the list already held changes nothing).
    void setList(const QVariantList& entries);
    const QVariantList& list() const { return m_entries.arrangedObjects(); }
    QString title() const;
    void setTitle(const QString& title);
    qint64 defaultTag() const { return m_defaultTag; }
    void setDefaultTag(qint64 tag);
    // The tag the next added entry takes.
    qint64 nextTag() const { return m_nextTag; }
    void setNextTag(qint64 tag) { m_nextTag = tag; }
    // 1 for an empty list, else one above the largest tag (taken as at least 0).
    qint64 calculateNextTag() const;

    // --- Commands ------------------------------------------------------------------------------------------

    // Ends the editing of a cell, keeping what was typed.
    void commitEditing();

    // A new entry after the first selected row (at the end without one), selected and being named; a label
    // takes the default colour for the list's size.
    void addEntry();
    // The selected entry's tag becomes the default (the no-entry row too); beeps without a selection.
    void makeDefault();
    // The remove button: the selected entries, unless one of them is the no-entry.
    bool canRemoveSelectedEntries() const;
    void removeSelectedEntries();
    // The Delete key: the selected entries, whatever they are.
    void deleteSelectedEntries();
    // A double click on a cell (row or column -1 outside them): names the entry, or in the colour column
    // shows its colour in the shared colour panel.
    void doubleClickRow(int row, int column);
    // The shared colour panel's colour: the first selected label takes it.
    void changeColor(const QColor& color);

    // Copy and paste through the general pasteboard (beeping when they cannot).
    bool tableViewCanCopySelection() const;
    void copySelectionFromTableView();
    bool tableViewCanAcceptPaste() const;
    void acceptPasteInTableView();

    // Drags: the rows' entries for another sheet and their positions for reordering here; a drop of another
    // sheet's entries at the row (false: the data holds none of this table's type).
    void writeRowsToPasteboard(const platform::IndexSet& rows, QMimeData& data) const;
    bool acceptDroppedEntries(const QMimeData& data, int row);
    void moveRows_toRow(const platform::IndexSet& rows, int row);

    // The label chip of a row: a circle of the colour in a 16 x 16 image, outlined unless the application
    // shows the dark appearance; the image "no-label" for an entry without colour.
    platform::Image iconForLabelAtIndex(qsizetype index) const;
    static platform::Image iconForLabel(const QVariantMap& label);

    void selectRows(const platform::IndexSet& rows);
    platform::IndexSet selectedRows() const;

    // --- Pane of the sheet ---------------------------------------------------------------------------------

    QWidget* paneView() override { return view(); }
    void setProjectDocument(PLMProjectPort* document) override { m_document = document; }
    void synchronizeWithMainDocument() override;
    // Title, list, then the default tag (-1 when its entry is gone).
    void saveToMainDocument() override;
    QWidget* defaultFirstResponder() override;

    platform::TableView* tableView() const { return m_tableView; }
    QLineEdit* titleField() const { return m_titleField; }
    QPushButton* removeButton() const { return m_removeButton; }
    QPushButton* makeDefaultButton() const { return m_makeDefaultButton; }
    void updateButtons();

    // --- Table protocols (the pane registers copy, paste and, for labels, the colour panel's colour) ---------

    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void setObjectValue(
        platform::TableView& view, const QVariant& value, const platform::TableColumn* column, int row) override;
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override;
    quint64 validateDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    bool acceptDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    bool drawCell(platform::TableView& view, QPainter& painter, const QStyleOptionViewItem& option,
        const platform::TableColumn* column, int row) override;
    bool shouldEditTableColumn(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void selectionDidChange(platform::TableView& view) override;
    bool keyDown(platform::TableView& view, const platform::Event& event) override;

protected:
    std::unique_ptr<QWidget> makeView() override;
    void viewDidLoad() override;

private:
    const QString& nameKey() const;
    const QString& tagKey() const;
    qint64 tagAt(qsizetype row) const;
    QString internalType() const;
    QString globalType() const;
    QString copyPasteType() const;
    QByteArray dataForEntries(const QVariantList& entries) const;
    QVariantList entriesFromData(const QByteArray& data) const;
    void reload();
    void editNameAtRow(int row);
    void insertEntries(const QVariantList& entries, int row, const platform::IndexSet& alsoSelect = {});

    Kind m_kind;
    PLMProjectPort* m_document = nullptr;
    // The entries, reordered by drags in their own table through the list controller.
    JXDNDArrayController m_entries;
    QString m_title;
    qint64 m_defaultTag = -1;
    qint64 m_nextTag = 0;
    QPointer<QLineEdit> m_titleField;
    QPointer<platform::TableView> m_tableView;
    QPointer<QPushButton> m_removeButton;
    QPointer<QPushButton> m_makeDefaultButton;
};
