// The text editor's scroll view fits its text view to the text: whether the scroller shows is decided on the
// text laid out (showing it changes the view's width and drops the layout; an estimate of the text not yet
// laid out must not then flip the answer, again and again), a text changed by its owner rather than by
// typing (a joined text gathered while loading) grows the view, and a long text shown in place of a short one
// is laid out once, for the width the scroller it needs leaves.
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts the resizes of a widget.
class ResizeCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++count;
        return false;
    }
};

// Paragraphs of long lines: few lines for their many characters.
QString paragraphs(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("word ").repeated(200) + QLatin1Char('\n');
    return text;
}

} // namespace

TEST(TextEditorScrollView, TheViewFitsItsTextAndSettles)
{
    PLMTextEditorController editor;
    // Three thousand characters in lines of about 250: they fit, though not at a usual line's length.
    auto storage = std::make_shared<JXTextStorage>(platform::AttributedString(paragraphs(3)));
    storage->addLayoutManager(editor.sharedLayoutManager());
    PLMTextEditorScrollView* scroll = editor.textScrollView();
    PLMTextView* view = editor.textView();
    scroll->resize(1600, 600);
    scroll->show();
    QScrollBar* scroller = scroll->verticalScrollBar();
    QTest::qWait(100);

    ResizeCounter resizes;
    view->installEventFilter(&resizes);
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(2);
    }
    EXPECT_EQ(resizes.count, 0) << "the view kept being resized while nothing changed";
    EXPECT_FALSE(scroller->isVisible());
    EXPECT_EQ(view->width(), scroll->viewport()->width());
    EXPECT_EQ(view->height(), scroll->viewport()->height());

    // The owner puts twenty times the text in: the view grows to it without anyone typing.
    storage->replaceCharacters(platform::Range(0, storage->length()), paragraphs(60));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->height() > 5 * scroll->height(); }, 5000))
        << "the view stayed " << view->height() << " points tall";
    EXPECT_TRUE(QTest::qWaitFor([&] { return scroller->isVisible(); }, 5000));
    view->removeEventFilter(&resizes);
    storage->removeLayoutManager(editor.layoutManager());
}

// A long text put in place of a short one that fitted (a joined draft after its first item was shown) is laid
// out once, for the width the scroller it needs leaves: the scroller comes as the view grows, not on a later
// turn of the event loop after every line was broken for the wider view.
TEST(TextEditorScrollView, ALongTextInPlaceOfAShortOneIsLaidOutOnceForTheScrollersWidth)
{
    PLMTextEditorController editor;
    auto storage = std::make_shared<JXTextStorage>(platform::AttributedString(QStringLiteral("A first scene.\n")));
    storage->addLayoutManager(editor.sharedLayoutManager());
    PLMTextEditorScrollView* scroll = editor.textScrollView();
    PLMTextView* view = editor.textView();
    scroll->resize(800, 600);
    scroll->show();
    QScrollBar* scroller = scroll->verticalScrollBar();
    QTest::qWait(100);
    ASSERT_FALSE(scroller->isVisible());

    constexpr int Paragraphs = 3000; // more than an edit places, more characters than a few pages
    QString text;
    for (int i = 0; i < Paragraphs; ++i)
        text += QStringLiteral("The harbour lay quiet under a grey morning light, paragraph %1.\n").arg(i);
    JXLayoutManager& layout = *editor.layoutManager();
    const quint64 before = layout.paragraphLayoutCount();
    storage->replaceCharacters(platform::Range(0, storage->length()), text);
    scroll->fitDocumentView();
    EXPECT_TRUE(scroller->isVisibleTo(scroll));
    EXPECT_EQ(view->width(), scroll->viewport()->width());
    EXPECT_EQ(layout.firstUnlaidCharacterIndex(), storage->length());
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(2);
    }
    EXPECT_TRUE(scroller->isVisible());
    EXPECT_EQ(view->width(), scroll->viewport()->width());
    EXPECT_GE(view->height(), Paragraphs * 10);
    // Only the first screenful, which tells that the text is taller than the view, is broken for both widths.
    EXPECT_LE(layout.paragraphLayoutCount() - before, quint64(Paragraphs + 100)) << "lines were broken twice";
    storage->removeLayoutManager(editor.layoutManager());
}
