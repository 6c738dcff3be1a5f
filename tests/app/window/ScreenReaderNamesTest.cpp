// The project window as a screen reader sees it: the tree of accessible interfaces that the AT-SPI bridge
// hands on, walked from the window. Every control a user can reach has a name, and the drawn views (binder,
// corkboard, outliner, the inspector's card) offer their items with names too.
#include "InspectorWindowTest.h"

#include "app/inspector/PLMInspectorViewController.h"
#include "app/outline/PLMOutlinerView.h"
#include "app/ports/PLMBinderOutlineDocumentPort.h"
#include "framework/corkboard/JXCorkboardView.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "framework/notes/JXTextCommentsView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

QString describeNode(QAccessibleInterface* node)
{
    QObject* object = node->object();
    QString text = QStringLiteral("role %1").arg(int(node->role()));
    if (object)
        text += QStringLiteral(" %1 \"%2\"")
                    .arg(QString::fromLatin1(object->metaObject()->className()), object->objectName());
    for (QAccessibleInterface* parent = node->parent(); parent; parent = parent->parent())
        if (QObject* owner = parent->object()) {
            text += QStringLiteral(" in %1").arg(QString::fromLatin1(owner->metaObject()->className()));
            break;
        }
    return text;
}

// A control a screen reader lets the user reach: one that takes the focus, or a button, box, field or list
// (the format bar's buttons take no focus, yet a reader's review lands on them and clicks them).
bool isReachableControl(QAccessibleInterface* node)
{
    const QAccessible::State state = node->state();
    if (state.invisible || state.offscreen)
        return false;
    switch (node->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::PageTabList:
        return node->object() != nullptr;
    default:
        return state.focusable && node->object() != nullptr;
    }
}

// The reachable controls without a name, walking down from node.
void collectNamelessControls(QAccessibleInterface* node, int depth, QStringList& nameless, int& reachable)
{
    if (!node || !node->isValid() || depth > 40 || node->state().invisible)
        return;
    if (isReachableControl(node)) {
        ++reachable;
        if (node->text(QAccessible::Name).trimmed().isEmpty())
            nameless << describeNode(node);
    }
    for (int i = 0; i < node->childCount(); ++i)
        collectNamelessControls(node->child(i), depth + 1, nameless, reachable);
}

// The items a drawn view offers (cells, rows, cards), and the ones among them without a name.
struct NamedItems {
    int count = 0;
    QStringList nameless;
};

NamedItems namedChildrenOf(QWidget* view, const std::function<bool(QAccessibleInterface*)>& isItem)
{
    NamedItems items;
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(view);
    if (!node)
        return items;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || !isItem(child))
            continue;
        ++items.count;
        if (child->text(QAccessible::Name).trimmed().isEmpty())
            items.nameless << QStringLiteral("item %1 (role %2)").arg(i).arg(int(child->role()));
    }
    return items;
}

// The rows of an item view through its table interface: each row's first cell (the title) has a name.
NamedItems namedRowsOf(QWidget* view, int rowCount)
{
    NamedItems items;
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = node ? node->tableInterface() : nullptr;
    if (!table)
        return items;
    for (int row = 0; row < rowCount; ++row) {
        QAccessibleInterface* cell = table->cellAt(row, 0);
        if (!cell)
            continue;
        ++items.count;
        if (cell->text(QAccessible::Name).trimmed().isEmpty())
            items.nameless << QStringLiteral("row %1").arg(row);
    }
    return items;
}

template <typename View> View* shownViewOf(QWidget* window)
{
    for (View* view : window->findChildren<View*>())
        if (view->isVisible())
            return view;
    return nullptr;
}

class ScreenReaderNamesTest : public InspectorWindowTest {
protected:
    PLMDocumentViewController& pane() const { return *controller->mainDocumentViewController(); }

    void expectEveryReachableControlNamed(const char* state)
    {
        QCoreApplication::processEvents();
        QStringList nameless;
        int reachable = 0;
        collectNamelessControls(QAccessible::queryAccessibleInterface(controller->window()), 0, nameless, reachable);
        EXPECT_GT(reachable, 10) << state;
        EXPECT_TRUE(nameless.isEmpty()) << state << ": " << reachable << " reachable, without a name:\n"
                                        << nameless.join(QLatin1Char('\n')).toStdString();
        // The widgets that take the keyboard focus, and the buttons, boxes, fields and lists (the format bar's
        // Bold or its font size take no focus), are the ones the walk must have met.
        int controls = 0;
        for (QWidget* widget : controller->window()->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget)
                || qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
                || qobject_cast<QAbstractItemView*>(widget);
            if (!widget->isVisible() || (!control && !(widget->focusPolicy() & Qt::TabFocus)))
                continue;
            ++controls;
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
            ASSERT_TRUE(node) << widget->metaObject()->className();
            EXPECT_FALSE(node->text(QAccessible::Name).trimmed().isEmpty())
                << state << ": " << describeNode(node).toStdString();
        }
        EXPECT_GT(controls, 30) << state;
    }
};

} // namespace

TEST_F(ScreenReaderNamesTest, EveryControlAndEveryItemOfTheDrawnViewsHasAName)
{
    openWindow();
    pane().setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_TRUE(waitUntil([&] {
        auto* inspector = dynamic_cast<PLMInspectorViewController*>(controller->inspector());
        return inspector && inspector->binderDocument() == item(QStringLiteral("s1"));
    }));
    expectEveryReachableControlNamed("a text in the editor");

    const NamedItems binderItems = namedRowsOf(&binder(), binder().numberOfRows());
    EXPECT_EQ(binderItems.count, binder().numberOfRows());
    EXPECT_TRUE(binderItems.nameless.isEmpty())
        << "binder: " << binderItems.nameless.join(QStringLiteral(", ")).toStdString();

    JXIndexCardView* card = dynamic_cast<PLMInspectorViewController*>(controller->inspector())->indexCardView();
    ASSERT_TRUE(card && card->isVisible());
    QAccessibleInterface* title = QAccessible::queryAccessibleInterface(card->textField());
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->text(QAccessible::Name).isEmpty()) << "the card's title field";
    QAccessibleInterface* synopsis = QAccessible::queryAccessibleInterface(card->textView());
    ASSERT_TRUE(synopsis);
    EXPECT_FALSE(synopsis->text(QAccessible::Name).isEmpty()) << "the card's synopsis";

    // The comments pane beside the text, with a comment in it.
    platform::TextView* text = pane().inspectedTextView();
    ASSERT_TRUE(text);
    inspector()->changeTab(4);
    text->setSelectedRange(platform::Range(0, 5));
    inspector()->commentsView()->addCommentAtSelection();
    ASSERT_EQ(inspector()->commentsView()->numberOfComments(), 1);
    expectEveryReachableControlNamed("the comments pane with a comment");

    // A binder row renamed in place: its field is named by what it edits.
    binder().setFocus(Qt::OtherFocusReason);
    binder().editColumn(0, row(QStringLiteral("s1")));
    ASSERT_TRUE(waitUntil([&] { return binder().isEditing(); }));
    expectEveryReachableControlNamed("a binder row being renamed");
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !binder().isEditing(); }));
    EXPECT_EQ(item(QStringLiteral("s1"))->title(), QStringLiteral("s1"));

    pane().setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane().setEditorViewMode(2);
    JXCorkboardView* board = shownViewOf<JXCorkboardView>(controller->window());
    ASSERT_TRUE(board);
    const NamedItems cards
        = namedChildrenOf(board, [](QAccessibleInterface* node) { return node->role() == QAccessible::ListItem; });
    EXPECT_EQ(cards.count, board->numberOfCards());
    EXPECT_TRUE(cards.nameless.isEmpty()) << cards.nameless.join(QStringLiteral(", ")).toStdString();
    expectEveryReachableControlNamed("the corkboard");

    pane().setEditorViewMode(3);
    PLMOutlinerView* outliner = shownViewOf<PLMOutlinerView>(controller->window());
    ASSERT_TRUE(outliner);
    const NamedItems rows = namedRowsOf(outliner, outliner->numberOfRows());
    EXPECT_EQ(rows.count, outliner->numberOfRows());
    EXPECT_TRUE(rows.nameless.isEmpty()) << "outliner: " << rows.nameless.join(QStringLiteral(", ")).toStdString();
    expectEveryReachableControlNamed("the outliner");
}

// An untitled item's row reads as the greyed placeholder the binder shows in place of its title.
TEST_F(ScreenReaderNamesTest, AnUntitledRowReadsAsItsPlaceholder)
{
    openWindow();
    document->setTitleOfBinderDocumentWithUniqueID_newTitle(uuids.value(QStringLiteral("s2")), QString());
    ASSERT_TRUE(item(QStringLiteral("s2"))->title().isEmpty());
    const std::optional<platform::AttributedString> placeholder
        = controller->binderController()
              ->outlineDocument()
              ->emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
                  *item(QStringLiteral("s2")), std::nullopt, QColor(), false);
    ASSERT_TRUE(placeholder && !placeholder->string().trimmed().isEmpty());
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&binder());
    ASSERT_TRUE(node && node->tableInterface());
    QAccessibleInterface* cell = node->tableInterface()->cellAt(row(QStringLiteral("s2")), 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(QAccessible::Name), placeholder->string().simplified());
    QAccessibleInterface* titled = node->tableInterface()->cellAt(row(QStringLiteral("s3")), 0);
    ASSERT_TRUE(titled);
    EXPECT_EQ(titled->text(QAccessible::Name), QStringLiteral("s3"));
}

// On the editor's corkboard a card reads by its title and synopsis as an index card, and focusing it through the
// accessibility interface selects it.
TEST_F(ScreenReaderNamesTest, FocusingACardOfTheCorkboardSelectsIt)
{
    openWindow();
    document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(
        uuids.value(QStringLiteral("s2")), QStringLiteral("Arrival"));
    pane().setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane().setEditorViewMode(2);
    JXCorkboardView* board = shownViewOf<JXCorkboardView>(controller->window());
    ASSERT_TRUE(board);
    ASSERT_GE(board->numberOfCards(), 2);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(board);
    ASSERT_TRUE(list);
    QAccessibleInterface* card = list->child(1);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->text(QAccessible::Name), QStringLiteral("s2: Arrival"));
    EXPECT_EQ(card->text(QAccessible::Description), QStringLiteral("index card"));
    ASSERT_TRUE(card->actionInterface());
    card->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(board->selectedCardIndexes(), platform::IndexSet {1});
    EXPECT_EQ(titlesOf(pane().selectedItems()), QStringList {QStringLiteral("s2")});
}
