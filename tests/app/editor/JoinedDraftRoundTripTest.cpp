// A whole draft of thousands of items edited as one joined text on a real project: typing, deleting and
// undoing it all leaves every item's file as it was, and an edit at the boundary of two items reaches only
// the item it lies in.
#include "EditorPaneTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UndoManager.h"

#include "support/RangePrinting.h"

#include <QElapsedTimer>
#include <QKeyEvent>

using platform::Range;

namespace {

constexpr int ItemCount = 5000;

class JoinedDraftRoundTrip : public StandInPaneTest<> {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Draft.plum")));
        for (int i = 0; i < ItemCount; ++i) {
            builder.add(builder.draft, PLMBinderDocument::TextType, QStringLiteral("Scene %1").arg(i),
                QStringLiteral("Scene %1 has a few words of its own.\nAnd a second paragraph.").arg(i));
        }
        builder.write();
        ASSERT_NO_FATAL_FAILURE(openPane(builder.path));
        pane->view()->show();
        before = contentFiles();
        ASSERT_EQ(before.size(), ItemCount);

        pane->setEditorGroupsViewMode(1);
        pane->setBinderDocuments({document->binderController()->draftFolder()});
        QElapsedTimer timer;
        timer.start();
        while (pane->isLoadingAggregateText() && timer.elapsed() < 120000)
            QCoreApplication::processEvents();
        ASSERT_FALSE(pane->isLoadingAggregateText());
        ASSERT_TRUE(pane->aggregateTextStorage());
        ASSERT_EQ(pane->aggregateTextStorage()->numberOfComponents(), ItemCount);
        view().setFocus();
    }

    PLMTextView& view() { return *pane->writingTextEditor()->textView(); }
    JXAggregateTextStorage& joined() { return *pane->aggregateTextStorage(); }

    void key(Qt::Key code, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&view(), &press);
        QCoreApplication::sendEvent(&view(), &release);
    }
    void typeAt(qsizetype location, const QString& text)
    {
        view().setSelectedRange(Range(location, 0));
        for (const QChar character : text) {
            if (character == u'\b')
                key(Qt::Key_Backspace, QString());
            else
                key(character == u' ' ? Qt::Key_Space : Qt::Key_E, QString(character));
        }
    }
    // The main text file of every text item, by title.
    QMap<QString, QByteArray> contentFiles() const
    {
        QMap<QString, QByteArray> files;
        for (const PLMBinderDocumentPointer& candidate : document->allTextBinderDocuments())
            files.insert(candidate->title(), documenttest::readBytes(document->filePathForBinderDocument(candidate)));
        return files;
    }
    QStringList changedFiles() const
    {
        QStringList changed;
        const QMap<QString, QByteArray> after = contentFiles();
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.value(it.key()) != it.value())
                changed.append(it.key());
        }
        return changed;
    }
    void save()
    {
        ASSERT_TRUE(document->saveDocument(nullptr));
        ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    }
    QString itemText(int index) const
    {
        return document->mainTextStorageForBinderDocument(document->allTextBinderDocuments().at(index))->string();
    }

    QMap<QString, QByteArray> before;
};

TEST_F(JoinedDraftRoundTrip, TypingDeletingAndUndoingAllLeavesEveryFileAsItWas)
{
    // 2,000 characters typed, every tenth one taken back, at the start, in the middle and at the end of the
    // joined text and at the very start of an item's text.
    QString burst;
    for (int i = 0; i < 500; ++i)
        burst += i % 10 == 9 ? QChar(u'\b') : i % 6 == 5 ? QChar(u' ') : QChar(u'e');
    const QString original = joined().string();
    const QList<qsizetype> places {0, ItemCount / 2, ItemCount - 1, 1234};
    for (const qsizetype index : places) {
        const Range text = joined().rangeOfTextStorageForComponentAtIndex(index);
        typeAt(index == 1234 ? text.location : text.location + text.length / 2, burst);
    }
    EXPECT_NE(joined().string(), original);
    EXPECT_EQ(joined().string().size(), original.size() + 4 * (450 - 50));
    for (const qsizetype index : places) {
        EXPECT_EQ(joined().attributedSubstring(joined().rangeOfTextStorageForComponentAtIndex(index)),
            *joined().textStorageForComponentAtIndex(index))
            << index;
    }
    save();
    EXPECT_EQ(changedFiles().size(), places.size());

    platform::UndoManager* undo = pane->aggregateTextUndoManager();
    ASSERT_TRUE(undo);
    for (int guard = 0; undo->canUndo() && guard < 10000; ++guard)
        undo->undo();
    EXPECT_FALSE(undo->canUndo());
    EXPECT_EQ(joined().string(), original);
    save();
    EXPECT_EQ(changedFiles(), QStringList());
}

TEST_F(JoinedDraftRoundTrip, AnEditAtAnItemBoundaryChangesOnlyThatItem)
{
    const qsizetype index = 2500;
    const QString previous = itemText(index - 1);
    const QString next = itemText(index);
    // At the start of an item's text: that item; at the end of the one before it: that one.
    typeAt(joined().rangeOfTextStorageForComponentAtIndex(index).location, QStringLiteral("e"));
    EXPECT_EQ(itemText(index), QStringLiteral("e") + next);
    EXPECT_EQ(itemText(index - 1), previous);
    save();
    EXPECT_EQ(changedFiles(), QStringList {QStringLiteral("Scene %1").arg(index)});

    typeAt(joined().rangeOfTextStorageForComponentAtIndex(index - 1).max(), QStringLiteral("e"));
    EXPECT_EQ(itemText(index - 1), previous + QStringLiteral("e"));
    EXPECT_EQ(itemText(index), QStringLiteral("e") + next);
    save();
    EXPECT_EQ(changedFiles(),
        (QStringList {QStringLiteral("Scene %1").arg(index - 1), QStringLiteral("Scene %1").arg(index)}));

    // Deleting the first character of an item's text, and the last of the one before.
    typeAt(joined().rangeOfTextStorageForComponentAtIndex(index).location + 1, QStringLiteral("\b"));
    typeAt(joined().rangeOfTextStorageForComponentAtIndex(index - 1).max(), QStringLiteral("\b"));
    EXPECT_EQ(itemText(index), next);
    EXPECT_EQ(itemText(index - 1), previous);
    save();
    EXPECT_EQ(changedFiles(), QStringList());
}

} // namespace
