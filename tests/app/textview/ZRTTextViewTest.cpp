// The writing view: settings of the whole text kept on the first view of a layout manager, the records of
// each change, the annotation colour notice and the current-line highlight.
#include "app/textview/PLMTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextContainer.h"

#include "support/RangePrinting.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using platform::Range;

namespace {

// Two pages: two views on two containers of one layout manager.
struct TwoPages {
    std::shared_ptr<JXTextStorage> storage = std::make_shared<JXTextStorage>();
    std::shared_ptr<JXLayoutManager> manager = std::make_shared<JXLayoutManager>();
    std::shared_ptr<platform::TextContainer> firstContainer
        = std::make_shared<platform::TextContainer>(QSizeF(300, 200));
    std::shared_ptr<platform::TextContainer> secondContainer
        = std::make_shared<platform::TextContainer>(QSizeF(300, 200));
    // The views are declared last, so they are destroyed first, before the containers, the layout
    // manager and the storage they work on.
    std::unique_ptr<PLMTextView> first;
    std::unique_ptr<PLMTextView> second;

    TwoPages()
    {
        // Both containers are in the layout manager before a view is made on either, and their
        // order there decides which view is the first one: the view on firstContainer answers for
        // the whole text.
        storage->addLayoutManager(manager);
        manager->addTextContainer(firstContainer);
        manager->addTextContainer(secondContainer);
        first = std::make_unique<PLMTextView>(firstContainer);
        second = std::make_unique<PLMTextView>(secondContainer);
    }
    // The body of a destructor runs before the members go, so the manager leaves the storage while
    // both views still exist.
    ~TwoPages() { storage->removeLayoutManager(manager.get()); }
};

} // namespace

TEST(ZRTTextView, SettingsOfTheWholeTextLiveOnTheFirstViewWhicheverViewIsAsked)
{
    TwoPages pages;
    ASSERT_TRUE(pages.first->isFirstTextView());
    ASSERT_FALSE(pages.second->isFirstTextView());
    ASSERT_EQ(pages.second->firstTextView(), pages.first.get());

    // Every setting is written through the second view, so the loop below passes for the first
    // view only if the write was passed on to it.
    pages.second->setHighlightsCurrentLine(true);
    pages.second->setTextFocusMode(2);
    pages.second->setTypewriterScrollingPosition(3);
    pages.second->setFootnoteMarker(QStringLiteral("*"));
    pages.second->setAutoCapitalizesI(false);
    // A record pairs the range before the change with the range after it: (1, 2) to (1, 0) is a
    // deletion of two characters at index 1.
    pages.second->addObjectToEditedTextRanges({Range(1, 2), Range(1, 0)});

    for (PLMTextView* view : {pages.first.get(), pages.second.get()}) {
        EXPECT_TRUE(view->highlightsCurrentLine());
        EXPECT_EQ(view->textFocusMode(), 2);
        EXPECT_EQ(view->typewriterScrollingPosition(), 3u);
        EXPECT_EQ(view->footnoteMarker(), QStringLiteral("*"));
        EXPECT_FALSE(view->autoCapitalizesI());
        EXPECT_EQ(view->editedTextRanges().size(), 1);
    }
    // The second page's view keeps nothing of its own: removing it from the layout manager shows its
    // untouched defaults.
    pages.manager->removeTextContainerAtIndex(1);
    EXPECT_FALSE(pages.second->highlightsCurrentLine());
    EXPECT_EQ(pages.second->textFocusMode(), 0);
    EXPECT_TRUE(pages.second->editedTextRanges().isEmpty());
}

TEST(ZRTTextView, AnnotationColourNoticeOnlyForARealChange)
{
    TwoPages pages;
    int posted = 0;
    const void* object = nullptr;
    // Observing with a null object takes the notice from whichever view posts it, so the test can
    // check that the first view is named although the second one was set.
    auto token = platform::observe(
        JXTextViewAnnotationColorDidChangeNotifcation, nullptr, [&](const platform::Notification& notification) {
            ++posted;
            object = notification.object;
        });
    pages.second->setAnnotationColor(Qt::blue);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(object, static_cast<const void*>(pages.first.get()));
    // The colour is shared, so the same blue given to the other view is no change and the count
    // stays at 1.
    pages.first->setAnnotationColor(Qt::blue);
    EXPECT_EQ(posted, 1);
    // An invalid colour stands for the default: reading it back gives the red, and setting it a
    // second time posts nothing.
    pages.first->setAnnotationColor(QColor());
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(pages.second->annotationColor(), ZRTTextView::redAnnotationColor());
    pages.first->setAnnotationColor(QColor());
    EXPECT_EQ(posted, 2);
}

TEST(ZRTTextView, EachChangeRecordsItsRangesWhileItIsReported)
{
    PLMTextView view;
    view.resize(400, 300);
    view.setString(QStringLiteral("Hello world"));
    QList<QList<ZRTEditRecord>> reported;
    // The records are read inside the notification because they exist only while the change is
    // being reported; the last line of the test finds them empty again.
    auto token = platform::observe(platform::TextDidChangeNotification, &view,
        [&](const platform::Notification&) { reported.append(view.editedTextRanges()); });

    view.setSelectedRange(Range(5, 0));
    view.insertText(QStringLiteral(","));
    view.setSelectedRange(Range(0, 5));
    view.insertText(QStringLiteral("Hi"));
    // A change without a replacement string keeps the text, so both records have equal ranges
    // before and after. In "Hi, world" they cover "Hi" and "wor".
    ASSERT_TRUE(view.shouldChangeTextInRanges({Range(0, 2), Range(4, 3)}, std::nullopt));
    view.didChangeText();
    // Two words replaced at once: the second replacement stands where the first one moved it.
    view.setSelectedRanges({Range(0, 2), Range(4, 5)}, platform::SelectionAffinity::Downstream, false);
    // "Hi" and "world" each become "X". The first replacement shortens the text by one, so the
    // second, made at 4 in the old text, stands at 3 in the new one.
    view.insertText(QStringLiteral("X"));
    EXPECT_EQ(view.string(), QStringLiteral("X, X"));
    view.undoManager()->undo();

    // Four edits report once each; undo may report more than once, so the count is a lower bound
    // and every report from index 4 on is held to the same rule.
    ASSERT_GE(reported.size(), 5);
    EXPECT_EQ(reported[0], (QList<ZRTEditRecord> {{Range(5, 0), Range(5, 1)}}));
    EXPECT_EQ(reported[1], (QList<ZRTEditRecord> {{Range(0, 5), Range(0, 2)}}));
    EXPECT_EQ(reported[2], (QList<ZRTEditRecord> {{Range(0, 2), Range(0, 2)}, {Range(4, 3), Range(4, 3)}}));
    EXPECT_EQ(reported[3], (QList<ZRTEditRecord> {{Range(0, 2), Range(0, 1)}, {Range(4, 5), Range(3, 1)}}));
    // Undo changes the text without the change protocol: no records, the selection tells what changed.
    for (qsizetype i = 4; i < reported.size(); ++i)
        EXPECT_TRUE(reported[i].isEmpty());
    EXPECT_TRUE(view.editedTextRanges().isEmpty());
}

TEST(ZRTTextView, CurrentLineHighlightSpansTheViewAtTheCaretLineOnly)
{
    PLMTextView view;
    view.resize(400, 300);
    view.setTextContainerInset(QSizeF(10, 10));
    view.setString(QStringLiteral("First line\nSecond line\nThird line"));
    view.setHighlightsCurrentLine(true);
    // "Second line" starts at index 11, so the caret at 15 is four characters into it.
    view.setSelectedRange(Range(15, 0));
    const QRectF line = view.highlightedLineRect();
    ASSERT_FALSE(line.isNull());
    // The highlight ignores the container inset sideways and covers the full 400 points of the
    // view, while its height position does follow the inset: the first line starts at 10.
    EXPECT_DOUBLE_EQ(line.x(), 0);
    EXPECT_DOUBLE_EQ(line.width(), 400);
    view.setSelectedRange(Range(0, 0));
    const QRectF firstLine = view.highlightedLineRect();
    EXPECT_LT(firstLine.y(), line.y());
    EXPECT_DOUBLE_EQ(firstLine.y(), 10);
    // With characters selected there is no caret line, and the answer is a null rectangle.
    view.setSelectedRange(Range(2, 5));
    EXPECT_TRUE(view.highlightedLineRect().isNull());
    // The derived colour lies between the caret's and the background's; its border is darker on white.
    const QColor fill = view.effectiveCurrentLineHighlightColor();
    EXPECT_GT(fill.lightnessF(), 0.5);
    EXPECT_LT(view.currentLineHighlightBorderColor().lightnessF(), fill.lightnessF());
    // With a light caret on a dark background the relation turns round, and the border must be
    // lighter than the fill.
    view.setBackgroundColor(Qt::black);
    view.setInsertionPointColor(Qt::white);
    EXPECT_GT(
        view.currentLineHighlightBorderColor().lightnessF(), view.effectiveCurrentLineHighlightColor().lightnessF());
}
