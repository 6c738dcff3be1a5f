/*
 * Checks that a text view and the horizontal ruler of its scroll view keep in step both ways:
 * paragraph styles appear as ruler markers, and mouse drags on the ruler rewrite the styles.
 * Before each test the fixture shows a two-paragraph text with known indents and tabs. The tests
 * then compare the markers with that style, or send drags to the ruler and read the result back
 * from the text storage. Expected marker places start from the view's own indent origin, not from
 * fixed coordinates.
 */
#include "platform/appkit/RulerView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextTab.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using platform::ParagraphStyle;
using platform::RulerMarker;
using platform::RulerMarkerKind;
using platform::TextTab;

namespace {

class TextViewRulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scrollView.resize(600, 400);
        scrollView.show();
        textView = new platform::TextView();
        textView->resize(600, 100);
        scrollView.setDocumentView(textView);
        ParagraphStyle style;
        style.setFirstLineHeadIndent(20);
        style.setHeadIndent(10);
        // A negative tail indent counts back from the trailing edge of the container, so its
        // marker is expected at the container's right side less the padding less 30.
        style.setTailIndent(-30);
        style.setTabStops({TextTab(TextTab::Type::Left, 100), TextTab(TextTab::Type::Right, 200)});
        const platform::Attributes attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
        textView->setAttributedString(platform::AttributedString("One paragraph.\nAnother one.", attributes));
        textView->setFocus();
        textView->setRulerVisible(true);
        textView->setSelectedRange(platform::Range(2, 0));
        ruler = scrollView.horizontalRulerView();
    }

    ParagraphStyle styleAt(qsizetype index) const
    {
        // If no style is stored at the index, value() gives a default-constructed ParagraphStyle,
        // not an error.
        return textView->textStorage()->attribute(platform::ParagraphStyleAttributeName, index).value<ParagraphStyle>();
    }

    void drag(QPointF from, QPointF to)
    {
        for (auto [type, point] : {std::pair {QEvent::MouseButtonPress, from}, std::pair {QEvent::MouseMove, to},
                 std::pair {QEvent::MouseButtonRelease, to}}) {
            // Qt's buttons argument is the state after the event, so the release reports no button
            // held while the press and the move report the left one.
            QMouseEvent event(type, point, ruler->mapToGlobal(point), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(ruler, &event);
        }
        // Each drag is an event of its own: its undo group closes.
        QApplication::processEvents();
    }

    QPointF markerCentre(RulerMarkerKind kind) const
    {
        for (const RulerMarker& marker : ruler->markers()) {
            if (marker.kind == kind)
                return ruler->rectForMarker(marker).center();
        }
        // ASSERT macros need a function returning void, so this only records the failure; the test
        // goes on with the point (0, 0).
        ADD_FAILURE() << "no marker of the kind";
        return QPointF();
    }

    platform::ScrollView scrollView;
    platform::TextView* textView = nullptr;
    platform::RulerView* ruler = nullptr;
};

} // namespace

TEST_F(TextViewRulerTest, TheRulerShowsTheIndentsAndTabsOfTheParagraphAtTheSelection)
{
    ASSERT_TRUE(textView->isRulerVisible());
    ASSERT_EQ(textView->activeRuler(), ruler);
    const double origin = textView->rulerIndentOrigin();
    const double containerWidth = textView->textContainer()->size().width();
    const double padding = textView->textContainer()->lineFragmentPadding();
    const QList<RulerMarker>& markers = ruler->markers();
    // Three indents come first, then the two tabs in order of location. The checks below go by
    // position, so a new kind of marker would shift them.
    ASSERT_EQ(markers.size(), 5);
    EXPECT_EQ(markers.at(0).kind, RulerMarkerKind::FirstLineIndent);
    EXPECT_DOUBLE_EQ(markers.at(0).location, origin + 20);
    EXPECT_DOUBLE_EQ(markers.at(1).location, origin + 10);
    EXPECT_DOUBLE_EQ(markers.at(2).location, textView->textContainerOrigin().x() + containerWidth - padding - 30);
    EXPECT_EQ(markers.at(3).kind, RulerMarkerKind::LeftTab);
    EXPECT_EQ(markers.at(4).kind, RulerMarkerKind::RightTab);
    EXPECT_DOUBLE_EQ(markers.at(4).location, origin + 200);
    EXPECT_TRUE(markers.at(4).removable);
    EXPECT_DOUBLE_EQ(ruler->originOffset(), origin);

    textView->toggleRuler();
    EXPECT_FALSE(textView->isRulerVisible());
    EXPECT_EQ(textView->activeRuler(), nullptr);
}

TEST_F(TextViewRulerTest, DraggingMarkersChangesTheSelectedParagraphsAsOneUndoStep)
{
    // The selection covers both paragraphs.
    textView->setSelectedRange(platform::Range(0, textView->string().size()));
    const QPointF tab = markerCentre(RulerMarkerKind::LeftTab);
    drag(tab, tab + QPointF(50, 0));
    // The first paragraph with its newline fills indexes 0 to 14, so 0 and 20 sample one paragraph
    // each. The tab moves from 100 to 150 in both.
    for (qsizetype index : {0, 20}) {
        const QList<TextTab> tabs = styleAt(index).tabStops();
        ASSERT_EQ(tabs.size(), 2);
        EXPECT_NEAR(tabs.first().location(), 150, 0.01);
        EXPECT_EQ(tabs.first().tabStopType(), TextTab::Type::Left);
    }
    EXPECT_NEAR(ruler->markers().at(3).location, textView->rulerIndentOrigin() + 150, 0.01);

    const QPointF head = markerCentre(RulerMarkerKind::HeadIndent);
    drag(head, head + QPointF(30, 0));
    EXPECT_NEAR(styleAt(20).headIndent(), 40, 0.01);
    // Only the head indent goes back, from 40 to 10. The tab staying at 150 shows that the two
    // drags were separate undo steps.
    textView->undoManager()->undo();
    EXPECT_NEAR(styleAt(20).headIndent(), 10, 0.01);
    EXPECT_NEAR(styleAt(20).tabStops().first().location(), 150, 0.01);

    // Dragged off the ruler, a tab goes; a press in the marker band adds a left tab where it is let go.
    const QPointF right = markerCentre(RulerMarkerKind::RightTab);
    drag(right, right + QPointF(0, 60));
    EXPECT_EQ(styleAt(0).tabStops().size(), 1);
    // Pressed at 300 and let go 10 further on, the new tab lands at 310, after the one left at
    // 150, which is why last() finds it.
    const QPointF empty(ruler->rulerPositionForLocation(textView->rulerIndentOrigin() + 300), 4);
    drag(empty, empty + QPointF(10, 0));
    const QList<TextTab> tabs = styleAt(0).tabStops();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_NEAR(tabs.last().location(), 310, 0.01);
}

TEST_F(TextViewRulerTest, AViewThatDoesNotUseTheRulerLeavesIt)
{
    textView->setUsesRuler(false);
    EXPECT_EQ(ruler->clientView(), nullptr);
    textView->toggleRuler();
    EXPECT_TRUE(textView->isRulerVisible()); // unchanged: the view has no ruler to toggle
    textView->setEditable(false);
    textView->setUsesRuler(true);
    // This lookup also needs the markers to be back on the ruler, although the view is no longer
    // editable.
    const QPointF tab = markerCentre(RulerMarkerKind::LeftTab);
    drag(tab, tab + QPointF(50, 0));
    EXPECT_NEAR(styleAt(0).tabStops().first().location(), 100, 0.01); // not editable: nothing changes
}
