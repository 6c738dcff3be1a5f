/*
 * Puts a real PLMOutlinerView in a shown window and feeds it from plain Item values. Outliner's
 * constructor fills the items, builds the two columns, attaches the Controller as both data source
 * and delegate, and loads the rows last. The view then reads a row's text through objectValue,
 * where combined joins title and synopsis, and writes an edit back through setObjectValue, which
 * splits it at the divider again. Tests steer the delegate's answers through Controller's public
 * fields and read the results from the items.
 */
#pragma once

// An outliner view fed by a stand-in of the outliner's controller: rows of titles with synopses in the title
// column (one combined text) and a second text column "notes".
#include "app/outline/PLMOutlinerTextStorage.h"
#include "app/outline/PLMOutlinerView.h"
#include "platform/appkit/Cell.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace outlinerviewtest {

// The flag, not the text, decides whether a row has a synopsis: an empty synopsis with the flag
// set still gives a divider, and a synopsis with the flag clear is left out of the combined text.
struct Item {
    QString title;
    QString synopsis;
    bool hasSynopsis = false;
    QString notes;
};

inline platform::AttributedString combined(const Item& item)
{
    platform::MutableAttributedString text;
    text.replaceCharacters(platform::Range(0, 0), item.title);
    if (item.hasSynopsis) {
        text.replaceCharacters(platform::Range(text.length(), 0), QStringLiteral("\n") + item.synopsis);
        // Only this one line break carries the attribute. "Title" with "syn" becomes "Title\nsyn"
        // with the divider at range (5, 1).
        text.addAttribute(PLMTitleDivider, true, platform::Range(item.title.size(), 1));
    }
    return platform::AttributedString(text);
}

// The outliner's controller as the view sees it: rows of titles with synopses in the title column and a
// second text column "notes".
class Controller : public platform::OutlineViewDataSource, public PLMOutlinerViewDelegate {
public:
    std::vector<std::shared_ptr<Item>> items;
    std::optional<bool> customUndo;
    std::optional<bool> clearUndo;
    bool caretAtClick = false;
    // Row being edited, or -1 for none. It is set when the view prepares an edit and reset when
    // the edit ends.
    int editing = -1;
    int rowHeightRecalculations = 0;

    int numberOfChildrenOfItem(platform::OutlineView&, const platform::OutlineItem& item) override
    {
        // A null item stands for the root; rows have no children, so the outline is a flat list.
        return item ? 0 : int(items.size());
    }
    platform::OutlineItem child(platform::OutlineView&, int index, const platform::OutlineItem&) override
    {
        return items[size_t(index)];
    }
    bool isItemExpandable(platform::OutlineView&, const platform::OutlineItem&) override { return false; }
    QVariant objectValue(
        platform::OutlineView&, const platform::TableColumn* column, const platform::OutlineItem& item) override
    {
        const Item& row = *static_cast<Item*>(item.get());
        if (column && column->identifier == QLatin1String("notes"))
            return row.notes;
        // The look the outliner gives the two parts.
        const PLMOutlinerTextStorage text(combined(row));
        return QVariant::fromValue(text.attributedSubstring(platform::Range(0, text.length())));
    }
    // Rows with a synopsis, and the row being edited, show two lines.
    std::optional<double> heightOfRowByItem(platform::OutlineView& view, const platform::OutlineItem& item) override
    {
        // With editing at 1, row 1 gets 36 even without a synopsis, which leaves room for one
        // opened during the edit.
        const bool edited = editing >= 0 && view.rowForItem(item) == editing;
        return static_cast<Item*>(item.get())->hasSynopsis || edited ? 36.0 : 17.0;
    }
    void outlineView_isPreparingToEditColumn_row(JXRoundedSelectionOutlineView& view, int, int row) override
    {
        // Set before the reload, so that a height asked for during it already counts this row as
        // edited.
        editing = row;
        view.reloadData();
    }
    void textDidEndEditing(
        platform::OutlineView& view, const platform::TableColumn*, const platform::OutlineItem&) override
    {
        editing = -1;
        static_cast<PLMOutlinerView&>(view).reloadData();
    }
    void setObjectValue(platform::OutlineView&, const QVariant& value, const platform::TableColumn* column,
        const platform::OutlineItem& item) override
    {
        Item& row = *static_cast<Item*>(item.get());
        if (column && column->identifier == QLatin1String("notes")) {
            row.notes = value.toString();
            return;
        }
        const auto text = value.value<platform::AttributedString>();
        // For "Title\nsyn" the divider is (5, 1): the title is the first 5 characters and the
        // synopsis starts at 6. Without a divider the whole text is the title, plain line breaks
        // included.
        const platform::Range divider = PLMOutlinerView::rangeOfTitleDividerInAttributedTitleAndSynopsis(text);
        row.hasSynopsis = !divider.isNotFound();
        row.title = text.string().left(row.hasSynopsis ? divider.location : text.length());
        row.synopsis = row.hasSynopsis ? text.string().mid(divider.max()) : QString();
    }
    std::optional<bool> outlineView_shouldUseCustomUndoStackForColumn(PLMOutlinerView&, int) override
    {
        return customUndo;
    }
    std::optional<bool> outlineViewShouldClearUndoStack(PLMOutlinerView&) override { return clearUndo; }
    std::optional<bool> outlineView_shouldInsertCursorOnDoubleClickInColumn(
        JXRoundedSelectionOutlineView&, int) override
    {
        return caretAtClick;
    }
    bool titlesOnly() const override { return false; }
    QStringList identifiersForColumnsThatAllowRowResizing() const override { return {QStringLiteral("notes")}; }
    void recalculateRowHeights() override { ++rowHeightRecalculations; }
};

// The controller is declared before the window, so it is destroyed after it and outlives the view,
// which the window owns as a child.
struct Outliner {
    Controller controller;
    QWidget window;
    PLMOutlinerView* view = nullptr;

    explicit Outliner(std::vector<Item> rows)
    {
        for (Item& row : rows)
            controller.items.push_back(std::make_shared<Item>(std::move(row)));
        auto* layout = new QVBoxLayout(&window);
        view = new PLMOutlinerView(&window);
        layout->addWidget(view);
        view->setRootIsDecorated(false);
        view->setIndentation(0);
        // This has to be the attribute that combined sets, or the view would not recognise the
        // divider.
        view->setTitleDelimiterAttribute(PLMTitleDivider);
        platform::TableColumn title;
        title.identifier = PLMOutlinerView::titleColumnIdentifier;
        title.editable = true;
        title.width = 260;
        auto cell = std::make_shared<platform::TextFieldCell>();
        cell->setWraps(true);
        title.dataCell = cell;
        // Only the title column is made as a row-resizing column; the test of column widths relies
        // on the notes column being an ordinary one.
        view->addTableColumn(JXRowResizableTableColumn::make(title));
        platform::TableColumn notes;
        notes.identifier = QStringLiteral("notes");
        notes.editable = true;
        notes.width = 120;
        notes.dataCell = std::make_shared<platform::TextFieldCell>();
        view->addTableColumn(notes);
        view->setDataSource(&controller);
        view->setDelegate(&controller);
        window.resize(420, 300);
        window.show();
        // An ASSERT cannot be used in a constructor, so a failure here is recorded and the set-up
        // goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        view->reloadData();
    }

    platform::TextView* editor() const { return view->fieldEditor(false); }
    Item& item(int row) { return *controller.items[size_t(row)]; }
    // Edits the title of the row with the caret at the index.
    void edit(int row, qsizetype caret, int column = 0)
    {
        view->selectRowIndexes(platform::IndexSet {qsizetype(row)}, false);
        view->editColumn_row_withEvent_select(column, row, nullptr, false);
        // A failure leaves only this function; the calling test carries on.
        ASSERT_TRUE(view->isEditingWithFieldEditor());
        editor()->setSelectedRange(platform::Range(caret, 0));
    }
    bool hasDividerInEditor() const
    {
        return !PLMOutlinerView::rangeOfTitleDividerInAttributedTitleAndSynopsis(*editor()->textStorage()).isNotFound();
    }
};

} // namespace outlinerviewtest
