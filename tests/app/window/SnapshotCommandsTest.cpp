// The snapshot commands of a project window: they take the binder's selection while the binder has the
// focus and the item the focused editor shows otherwise, reached through the responder chain.

#include "WindowTestSupport.h"

#include "platform/appkit/Responder.h"
#include "support/BeepCounter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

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

// The title panel's buttons send the project's closeTakeSnapshotWithTitlePanel with their tag: Cancel takes no
// snapshot, OK without a title beeps and keeps the panel, OK with one takes the snapshot under that title.
TEST_F(ProjectWindowTest, TheTitlePanelsButtonsSendTheProjectsCloseCommand)
{
    openWindow();
    selectInBinder({QStringLiteral("s3")});
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    QTRY_VERIFY(editor->currentBinderDocument() == item(QStringLiteral("s3")));
    editor->makeCurrentViewFirstResponder();
    QApplication::processEvents();
    ASSERT_FALSE(document->snapshotWillAffectSelection());
    const platform::CommandId close {u"closeTakeSnapshotWithTitlePanel"};
    ASSERT_TRUE(document->answersCommand(close));

    testtools::BeepCounter beeps;
    int shown = 0;
    bool keptWithoutTitle = false;
    // Each time the panel shows, once: first Cancel, then OK without and with a title.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* panel = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!panel || panel->objectName() != QStringLiteral("takeSnapshotWithTitlePanel"))
            return;
        auto* buttons = panel->findChild<QDialogButtonBox*>();
        auto* field = panel->findChild<QLineEdit*>();
        if (!buttons || !field)
            return;
        if (++shown == 1) {
            buttons->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        buttons->button(QDialogButtonBox::Ok)->click();
        keptWithoutTitle = panel->isVisible();
        field->setText(QStringLiteral("Milestone"));
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    driver.start(10);
    document->takeTitledSnapshotsOfSelection();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(snapshotCount(*document, item(QStringLiteral("s3"))), 0);
    EXPECT_EQ(beeps.count, 0);

    document->takeTitledSnapshotsOfSelection();
    driver.stop();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(keptWithoutTitle);
    EXPECT_EQ(beeps.count, 1);
    const PLMSnapshotList snapshots
        = document->snapshotsForBinderDocument_loadTextLazily(item(QStringLiteral("s3")), true);
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_EQ(snapshots[0].title, QStringLiteral("Milestone"));
    // With no panel up the command does nothing.
    QObject ok;
    ok.setProperty("tag", 1);
    document->runCommand(close, &ok);
    EXPECT_EQ(beeps.count, 1);
}
