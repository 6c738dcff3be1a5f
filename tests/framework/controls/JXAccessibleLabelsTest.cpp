// Pop-ups read by the label shown with them, not by the value they show: beside them in a row, in a form row, over
// them in a column; one named already keeps its name, one with no label still says its value, and one that assistive
// software asked about before the labels were given reads by its label afterwards.
#include "framework/controls/JXAccessibleLabels.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QComboBox* popUpShowing(QWidget* parent, const QString& value)
{
    auto* popUp = new QComboBox(parent);
    popUp->addItems({value, QStringLiteral("Other")});
    return popUp;
}

QString textOf(QWidget* widget, QAccessible::Text text)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(text) : QString();
}

} // namespace

TEST(AccessibleLabels, PopUpsReadByTheirLabelsAndNotByTheirValues)
{
    QWidget root;
    auto* column = new QVBoxLayout(&root);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Compile &for:"), &root));
    QComboBox* inRow = popUpShowing(&root, QStringLiteral("Print"));
    row->addWidget(inRow);
    column->addLayout(row);
    column->addWidget(new QLabel(QStringLiteral("Section Type"), &root));
    QComboBox* under = popUpShowing(&root, QStringLiteral("Determined by Section Layout"));
    column->addWidget(under);
    auto* formHolder = new QWidget(&root);
    auto* form = new QFormLayout(formHolder);
    QComboBox* inForm = popUpShowing(formHolder, QStringLiteral("None"));
    form->addRow(new QLabel(QStringLiteral("Font override:"), formHolder), inForm);
    column->addWidget(formHolder);
    QComboBox* named = popUpShowing(&root, QStringLiteral("Custom"));
    named->setAccessibleName(QStringLiteral("Separator"));
    column->addWidget(named);
    QComboBox* bare = popUpShowing(&root, QStringLiteral("Draft"));
    column->addWidget(bare);
    // Asked about before its label is given, as a bridge does when the pop-up is first shown.
    QComboBox* askedEarly = popUpShowing(&root, QStringLiteral("Novel"));
    auto* earlyRow = new QHBoxLayout;
    earlyRow->addWidget(new QLabel(QStringLiteral("Format:"), &root));
    earlyRow->addWidget(askedEarly);
    column->addLayout(earlyRow);
    ASSERT_EQ(textOf(askedEarly, QAccessible::Name), QStringLiteral("Novel")) << "Qt's own interface reads the value";

    jxNameControlsByTheirLabels(root);

    const struct {
        QComboBox* popUp;
        const char* name;
        const char* value;
    } cases[] = {
        {inRow, "Compile for", "Print"},
        {under, "Section Type", "Determined by Section Layout"},
        {inForm, "Font override", "None"},
        {named, "Separator", "Custom"},
        {bare, "Draft", "Draft"},
        {askedEarly, "Format", "Novel"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(each.popUp);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->role(), QAccessible::ComboBox);
        EXPECT_EQ(node->text(QAccessible::Name), QString::fromUtf8(each.name));
        EXPECT_EQ(node->text(QAccessible::Value), QString::fromUtf8(each.value));
        // Its list is still its child, and showing it is still its action.
        ASSERT_EQ(node->childCount(), 1);
        EXPECT_EQ(node->child(0)->object(), each.popUp->view());
        EXPECT_EQ(node->indexOfChild(node->child(0)), 0);
        ASSERT_TRUE(node->actionInterface());
        EXPECT_TRUE(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }
    // The value follows the choice; the name stays the label's.
    inRow->setCurrentIndex(1);
    EXPECT_EQ(textOf(inRow, QAccessible::Value), QStringLiteral("Other"));
    EXPECT_EQ(textOf(inRow, QAccessible::Name), QStringLiteral("Compile for"));
    // An editable pop-up reads its field's text as its value and has the field as a second child.
    under->setEditable(true);
    under->lineEdit()->setText(QStringLiteral("Typed"));
    QAccessibleInterface* editable = QAccessible::queryAccessibleInterface(under);
    EXPECT_EQ(editable->text(QAccessible::Value), QStringLiteral("Typed"));
    EXPECT_EQ(editable->text(QAccessible::Name), QStringLiteral("Section Type"));
    ASSERT_EQ(editable->childCount(), 2);
    EXPECT_EQ(editable->child(1)->object(), under->lineEdit());
}

// A help button reads by the label beside it, else as a help button; one with words keeps them.
TEST(AccessibleLabels, HelpButtonsReadByTheirLabelsOrAsHelp)
{
    QWidget root;
    auto* row = new QHBoxLayout(&root);
    row->addWidget(new QLabel(QStringLiteral("Separators"), &root));
    auto* labelled = new QToolButton(&root);
    labelled->setText(QStringLiteral("?"));
    row->addWidget(labelled);
    auto* help = new QPushButton(QStringLiteral("?"), &root);
    row->addWidget(help);
    auto* worded = new QToolButton(&root);
    worded->setText(QStringLiteral("Manage"));
    row->addWidget(worded);

    jxNameControlsByTheirLabels(root);

    EXPECT_EQ(textOf(labelled, QAccessible::Name), QStringLiteral("Separators"));
    EXPECT_EQ(textOf(help, QAccessible::Name), QStringLiteral("Help"));
    EXPECT_EQ(textOf(worded, QAccessible::Name), QStringLiteral("Manage"));
}
