// The snapshot commands of a project window: they take the binder's selection while the binder has the
// focus and the item the focused editor shows otherwise, reached through the responder chain.

#include "WindowTestSupport.h"

#include "platform/appkit/Responder.h"

namespace {

qsizetype snapshotCount(PLMMainDocument& document, const PLMBinderDocumentPointer& item)
{
    return document.snapshotsForBinderDocument_loadTextLazily(item, true).size();
}

} // namespace

TEST_F(ProjectWindowTest, SnapshotCommandsTakeTheSelectionOrTheFocusedEditorsItem)
{
    openWindow();
    selectInBinder({QStringLiteral("s1"), QStringLiteral("s2")});
    binder().setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(document->snapshotWillAffectSelection());
    EXPECT_EQ(platform::ResponderChain::targetForAction(platform::CommandId {u"takeSnapshotsOfSelection"}),
        static_cast<platform::Responder*>(document.get()));
    platform::MenuItemState state;
    EXPECT_TRUE(platform::ResponderChain::validate(platform::CommandId {u"takeSnapshotsOfSelection"}, nullptr, state));
    platform::ResponderChain::sendAction(platform::CommandId {u"takeSnapshotsOfSelection"}, nullptr);
    EXPECT_EQ(snapshotCount(*document, item(QStringLiteral("s1"))), 1);
    EXPECT_EQ(snapshotCount(*document, item(QStringLiteral("s2"))), 1);
    // Both are busy for a second: nothing to snapshot now.
    EXPECT_FALSE(platform::ResponderChain::validate(platform::CommandId {u"takeSnapshotsOfSelection"}, nullptr, state));

    // From the editor: its item only, titled; a cancelled title panel takes nothing.
    selectInBinder({QStringLiteral("s3")});
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    QTRY_VERIFY(editor->currentBinderDocument() == item(QStringLiteral("s3")));
    editor->makeCurrentViewFirstResponder();
    QApplication::processEvents();
    ASSERT_FALSE(document->snapshotWillAffectSelection());
    QStringList answers {QString(), QStringLiteral("Milestone")};
    const auto previous = PLMProjectSnapshots::setSnapshotTitlePresenter([&](QWidget*) -> std::optional<QString> {
        const QString answer = answers.takeFirst();
        return answer.isEmpty() ? std::nullopt : std::optional<QString>(answer);
    });
    document->takeTitledSnapshotsOfSelection();
    EXPECT_EQ(snapshotCount(*document, item(QStringLiteral("s3"))), 0);
    document->takeTitledSnapshotsOfSelection();
    PLMProjectSnapshots::setSnapshotTitlePresenter(previous);
    const PLMSnapshotList snapshots
        = document->snapshotsForBinderDocument_loadTextLazily(item(QStringLiteral("s3")), true);
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_EQ(snapshots[0].title, QStringLiteral("Milestone"));
    EXPECT_EQ(snapshotCount(*document, item(QStringLiteral("s1"))), 1);
}
