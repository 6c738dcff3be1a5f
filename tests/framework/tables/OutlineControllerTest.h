/*
 * Supplies the tree helpers and the fixture shared by the outline tests. Nodes are built with
 * nested calls, turned into text for comparison and looked up by title, so a test can name nodes
 * and expected trees in short strings. The fixture ties one view, one controller and one undo
 * manager together and fills them with the same small tree before a test starts.
 */
#pragma once

#include "framework/tables/JXOutlineController.h"
#include "platform/foundation/UndoManager.h"
#include "tests/platform/appkit/AppKitTestSupport.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace outlinetest {

inline JXBaseNodePointer named(const QString& title, const JXBaseNodeList& children = {})
{
    JXBaseNodePointer node = JXBaseNode::create();
    node->setTitle(title);
    for (const JXBaseNodePointer& child : children)
        node->addChild(child);
    return node;
}

// "title (child child ...)" for each node, nested.
inline QString describe(const JXBaseNodeList& nodes)
{
    QStringList parts;
    for (const JXBaseNodePointer& node : nodes)
        parts << (node->childCount() ? node->title() + u'(' + describe(node->children()) + u')' : node->title());
    return parts.join(u' ');
}

// Searches depth first and returns the first match, so titles should be unique in a tree that is
// searched. With two nodes of one title, the one higher up in the outline is found; with none the
// result is null.
inline JXBaseNodePointer find(const JXBaseNodeList& nodes, const QString& title)
{
    for (const JXBaseNodePointer& node : nodes) {
        if (node->title() == title)
            return node;
        if (JXBaseNodePointer found = find(node->children(), title))
            return found;
    }
    return nullptr;
}

// Lets the event's undo group close, as the next pass of the event loop does.
inline void nextEvent()
{
    // A handler may queue more work while it runs; the further passes leave room for that.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// An outline of P (A B C D) and Q (E) with an editable title column, its controller and undo manager.
class OutlineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.addTableColumn({QStringLiteral("title"), QStringLiteral("Title"), 200, 10, 1000, true});
        view.resize(400, 300);
        view.setAllowsMultipleSelection(true);
        controller.setOutlineView(&view);
        controller.setUndoManager(&undo);
        controller.setMainDragType(QStringLiteral("com.quorvane.plumener.pasteboard.test-node"));
        resetTree();
        view.show();
    }
    void resetTree()
    {
        controller.setContents(JXBaseNodeList {named(QStringLiteral("P"),
                                                   {named(QStringLiteral("A")), named(QStringLiteral("B")),
                                                       named(QStringLiteral("C")), named(QStringLiteral("D"))}),
            named(QStringLiteral("Q"), {named(QStringLiteral("E"))})});
        // Children have rows only under an expanded node. With both open the rows are P 0, A 1, B
        // 2, C 3, D 4, Q 5 and E 6, numbers the tests rely on.
        view.expandItem(node("P"));
        view.expandItem(node("Q"));
    }
    // Runs after the locals of the test body are gone and before the members below are destroyed,
    // so the controller is detached while the undo manager still exists.
    void TearDown() override { controller.setUndoManager(nullptr); }

    JXBaseNodePointer node(const char* title) const { return find(controller.contents(), QString::fromUtf8(title)); }
    QString tree() const { return describe(controller.contents()); }
    // Passes the nodes on in the order of the titles. A title that is not in the tree would add a
    // null node to the list.
    void select(const QList<const char*>& titles)
    {
        JXBaseNodeList nodes;
        for (const char* title : titles)
            nodes << node(title);
        controller.selectItems(nodes);
    }

    // Members are destroyed in reverse order: the controller first, then the view, and the undo
    // manager last.
    platform::UndoManager undo;
    platform::OutlineView view;
    JXOutlineController controller;
};

} // namespace outlinetest
