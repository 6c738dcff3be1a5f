/*
 * Shows a JXOutliningView in a real window and checks how it paints selected rows, when Escape
 * starts an edit and which focus changes its delegate hears about. Each test builds a Shown, whose
 * constructor fills the data source, puts two line edits above the view, waits for the window to
 * be exposed and then loads the rows. Painting is checked by grabbing the viewport and comparing
 * single pixels with blended colours. The data source doubles as the delegate and counts focus
 * calls, so the focus test compares that count before and after a change.
 */
#include "framework/tables/JXOutliningView.h"
#include "framework/foundation/JXColorAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Cell.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace outliningviewtest {

struct Entry {
    QString title;
};

class Entries : public platform::OutlineViewDataSource, public JXOutliningViewDelegate {
public:
    std::vector<std::shared_ptr<Entry>> entries;
    int focusChanges = 0;

    int numberOfChildrenOfItem(platform::OutlineView&, const platform::OutlineItem& item) override
    {
        // A null item stands for the root, so the outline is flat: the root has all the entries
        // and an entry has no children.
        return item ? 0 : int(entries.size());
    }
    platform::OutlineItem child(platform::OutlineView&, int index, const platform::OutlineItem&) override
    {
        return entries[size_t(index)];
    }
    bool isItemExpandable(platform::OutlineView&, const platform::OutlineItem&) override { return false; }
    QVariant objectValue(
        platform::OutlineView&, const platform::TableColumn*, const platform::OutlineItem& item) override
    {
        // The cast is unchecked; it holds because child() hands out nothing but Entry objects.
        return static_cast<Entry*>(item.get())->title;
    }
    void outlineView_didChangeFirstResponder_oldFirstResponder(JXOutliningView&, QWidget*, QWidget*) override
    {
        ++focusChanges;
    }
};

struct Shown {
    // Declared before the window so that it is destroyed after it: the view, a child of the
    // window, keeps using this object as data source and delegate until it goes.
    Entries entries;
    QWidget window;
    JXOutliningView* view = nullptr;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;

    Shown(int count, bool editable, bool textCell)
    {
        for (int i = 0; i < count; ++i)
            entries.entries.push_back(std::make_shared<Entry>(Entry {QStringLiteral("Entry %1").arg(i)}));
        auto* layout = new QVBoxLayout(&window);
        first = new QLineEdit(&window);
        second = new QLineEdit(&window);
        view = new JXOutliningView(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(view);
        view->setHeaderHidden(true);
        view->setRootIsDecorated(false);
        view->setAllowsMultipleSelection(true);
        platform::TableColumn column;
        column.identifier = QStringLiteral("title");
        column.editable = editable;
        column.width = 280;
        // The plain Cell lets a test have an editable column whose cell is not a text cell.
        column.dataCell = textCell ? std::make_shared<platform::TextFieldCell>() : std::make_shared<platform::Cell>();
        view->addTableColumn(column);
        view->setDataSource(&entries);
        view->setDelegate(&entries);
        window.resize(320, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Focus starts outside the view, so a test that needs the view focused has to ask for it.
        first->setFocus();
        view->reloadData();
    }
    QImage picture() const
    {
        // Pending layout and repaint events run first, so the grab shows the state the test has
        // just set.
        QCoreApplication::processEvents();
        return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// Allows two levels of difference per channel, which absorbs rounding in blending and painting:
// 204 matches 202 to 206.
bool near(QRgb pixel, const QColor& expected)
{
    const QColor actual(pixel);
    return std::abs(actual.red() - expected.red()) <= 2 && std::abs(actual.green() - expected.green()) <= 2
        && std::abs(actual.blue() - expected.blue()) <= 2;
}

const QColor grey80 = QColor::fromRgbF(0.8f, 0.8f, 0.8f);
const QColor grey45 = QColor::fromRgbF(0.45f, 0.45f, 0.45f);

TEST(JXOutliningView, RowsDrawTheirSelectionWithLinesAtTheEndsOfARunAndNoBandWhileEdited)
{
    Shown shown(5, true, true);
    shown.view->selectRowIndexes(platform::IndexSet {1, 2, 3}, false);
    const QColor base = shown.view->backgroundColor();
    const QColor band = JXColorAdditions::blendedColor(grey80, 0.4, base);
    const QColor edge = JXColorAdditions::blendedColor(grey45, 0.2, base);
    QImage image = shown.picture();
    // Five pixels from the right edge the short titles do not reach, so the sample meets row
    // background alone.
    const int x = image.width() - 5;
    const auto top = [&](int row) { return shown.view->rectOfRow(row).top(); };
    // QRect::bottom() is top + height - 1, the last pixel line that still belongs to the row.
    const auto bottom = [&](int row) { return shown.view->rectOfRow(row).bottom(); };
    EXPECT_TRUE(near(image.pixel(x, top(1)), edge));
    EXPECT_TRUE(near(image.pixel(x, bottom(1)), band));
    EXPECT_TRUE(near(image.pixel(x, top(2)), band)) << "the middle row has neither line";
    EXPECT_TRUE(near(image.pixel(x, bottom(2)), band));
    EXPECT_TRUE(near(image.pixel(x, bottom(3)), edge));

    // Row 2 becomes a run of its own, so it should have a line at both ends, where before it had
    // neither.
    shown.view->selectRowIndexes(platform::IndexSet {2}, false);
    shown.view->editColumn_row_withEvent_select(0, 2, nullptr, true);
    ASSERT_TRUE(shown.view->isEditingWithFieldEditor());
    EXPECT_TRUE(shown.view->rowViewAtRow(2).isEditedRow());
    image = shown.picture();
    // The line colour depends on whether the view counts as focused during the edit, so the
    // expected colour is chosen from the state it reports.
    const QColor line = shown.view->isFocused()
        ? JXColorAdditions::blendedColor(platform::alternateSelectedControlColor(), 0.2, base)
        : edge;
    EXPECT_TRUE(near(image.pixel(x, top(2)), line)) << "the edited row keeps its lines";
    EXPECT_TRUE(near(image.pixel(x, bottom(2)), line));
    EXPECT_TRUE(near(image.pixel(x, top(2) + 8), base)) << "but no band";
}

TEST(JXOutliningView, EscapeEditsTheFirstEditableColumnWhateverItsCellOrBeeps)
{
    int beeps = 0;
    // The handler refers to a local counter, so the previous one has to be put back before this
    // function returns.
    const auto previous = platform::setBeepHandler([&] { ++beeps; });
    {
        Shown shown(2, true, false);
        shown.view->setFocus();
        QTest::keyClick(shown.view, Qt::Key_Escape);
        EXPECT_EQ(beeps, 1) << "nothing selected";
        shown.view->selectRowIndexes(platform::IndexSet {0}, false);
        QTest::keyClick(shown.view, Qt::Key_Escape);
        EXPECT_TRUE(shown.view->isEditingWithFieldEditor()) << "a column whose cell is not a text cell";
        QTest::keyClick(shown.view->fieldEditor(false), Qt::Key_Escape);
        EXPECT_FALSE(shown.view->isEditing()) << "Escape in the field editor ends the edit";
    }
    {
        Shown shown(2, false, true);
        shown.view->selectRowIndexes(platform::IndexSet {0}, false);
        shown.view->setFocus();
        QTest::keyClick(shown.view, Qt::Key_Escape);
        EXPECT_FALSE(shown.view->isEditing()) << "no editable column";
        // The counter runs on from the block above: still 1 means that Escape without an editable
        // column is silent.
        EXPECT_EQ(beeps, 1);
    }
    platform::setBeepHandler(previous);
}

TEST(JXOutliningView, OnlyFocusChangesThatTouchTheOutlineReachItsDelegate)
{
    Shown shown(2, true, true);
    // Focus moves between widgets are delivered within the active window, so it is activated
    // before the first move.
    QApplication::setActiveWindow(&shown.window);
    shown.first->setFocus();
    QCoreApplication::processEvents();
    // Read after the events have run, so focus calls caused by the setup are not counted against
    // the moves that follow.
    const int before = shown.entries.focusChanges;
    shown.second->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.entries.focusChanges, before) << "between two fields outside";
    shown.view->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.entries.focusChanges, before + 1);
}

} // namespace outliningviewtest
