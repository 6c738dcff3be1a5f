// A tab marker dragged off the ruler: in a centring scroll view scrolling is off while the tab goes (and on
// again at once when the removal is refused); elsewhere the text is scrolled back to where it stood.
#include "app/textview/PLMTextView.h"
#include "framework/text/JXShadowedScrollView.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextTab.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Two hundred lines stand far taller than the 300-point scroll view the test makes, so there is
// room to scroll down and a position to lose.
PLMTextView* tabbedText()
{
    auto* view = new PLMTextView;
    view->setRichText(true);
    QString lines;
    for (int line = 0; line < 200; ++line)
        lines += QStringLiteral("Line\twith a tab %1\n").arg(line);
    view->setString(lines);
    platform::ParagraphStyle style;
    style.setTabStops({platform::TextTab(platform::TextTab::Type::Left, 100)});
    // The style goes over the whole text, so the line the caret is later put in has the stop at
    // 100 as well.
    view->textStorage()->addAttribute(
        platform::ParagraphStyleAttributeName, QVariant::fromValue(style), platform::Range(0, lines.size()));
    return view;
}

// The marker repeats the stop at 100 that tabbedText sets; with another number there would be no
// such stop to take out. The parameter decides whether the view may agree to the removal.
platform::RulerMarker tabMarker(bool removable)
{
    platform::RulerMarker marker;
    marker.kind = platform::RulerMarkerKind::LeftTab;
    marker.location = 100;
    marker.removable = removable;
    marker.representedObject = 100.0;
    return marker;
}

} // namespace

TEST(PLMTextViewRuler, RemovingATabMarkerKeepsTheTextWhereItStood)
{
    for (const bool centred : {true, false}) {
        SCOPED_TRACE(centred ? "centring" : "plain");
        JXShadowedScrollView scrollView;
        scrollView.resize(500, 300);
        PLMTextView* text = tabbedText();
        scrollView.setDocumentView(text);
        scrollView.setCentersContent(centred);
        scrollView.setHasHorizontalRuler(true);
        scrollView.show();
        QApplication::processEvents();
        text->setSelectedRange(platform::Range(text->string().indexOf(QStringLiteral("tab 150")), 0));
        text->scrollRangeToVisible(text->selectedRange());
        QApplication::processEvents();
        const QPointF before = text->visibleRectInViewCoordinates().topLeft();
        // At the top of the text a jump to (0, 0) would change nothing, so the final comparison
        // needs a position below it.
        ASSERT_GT(before.y(), 0);
        platform::RulerView& ruler = *scrollView.horizontalRulerView();

        // Refused: scrolling stays on.
        EXPECT_FALSE(text->rulerViewShouldRemoveMarker(ruler, tabMarker(false)));
        EXPECT_FALSE(scrollView.disableScrolling());

        ASSERT_TRUE(text->rulerViewShouldRemoveMarker(ruler, tabMarker(true)));
        EXPECT_EQ(scrollView.disableScrolling(), centred);
        if (!centred)
            text->scrollToPointValAfterDelay(QPointF(0, 0)); // the jump the new layout would make
        // In the plain case the delayed jump is still waiting here. The events processed next give
        // it its chance to run, and the text must end at its old place all the same.
        text->rulerViewDidRemoveMarker(ruler, tabMarker(true));
        QApplication::processEvents();
        EXPECT_FALSE(scrollView.disableScrolling());
        EXPECT_EQ(text->visibleRectInViewCoordinates().topLeft(), before);
        EXPECT_TRUE(text->textStorage()
                        ->attribute(platform::ParagraphStyleAttributeName, text->selectedRange().location)
                        .value<platform::ParagraphStyle>()
                        .tabStops()
                        .isEmpty());
    }
}
