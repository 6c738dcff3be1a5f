// The Copy Special commands put the joined selection's HTML on the clipboard as plain text.
#include "framework/text/formatting/FormattingFixture.h"

#include "platform/appkit/Beep.h"
#include "platform/text/AttributeNames.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace htmlcopycommandstest {

using platform::Range;

TEST(HTMLCopyCommands, SelectedRangesJoinedWithLineFeeds)
{
    FormattingFixture fixture;
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(12);
    fixture.setText(
        platform::AttributedString(QStringLiteral("one & two three"), {{platform::FontAttributeName, font}}));
    fixture.view->setSelectedRanges({Range(0, 9), Range(10, 5)}, platform::SelectionAffinity::Downstream, false);
    const struct {
        const char* action;
        QString clipboard;
    } cases[] = {
        {"copyAsBasicHTMLUsingP", QStringLiteral("<p>one &amp; two</p>\n<p>three</p>")},
        {"copyAsBasicHTMLUsingBr", QStringLiteral("one &amp; two\n<br>\nthree")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(fixture.view->handlesAction(QLatin1String(c.action)));
        fixture.view->performAction(QLatin1String(c.action), nullptr);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard) << c.action;
    }
    fixture.view->performAction(QStringLiteral("copyAsHTML"), nullptr);
    const QString html = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(html.contains(QStringLiteral(">one &amp; two</p>"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<body")));

    // Nothing selected: nothing is copied.
    int beeps = 0;
    auto previous = platform::setBeepHandler([&] { ++beeps; });
    fixture.view->setSelectedRange(Range(3, 0));
    fixture.view->performAction(QStringLiteral("copyAsBasicHTMLUsingP"), nullptr);
    platform::setBeepHandler(previous);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), html);
    EXPECT_EQ(beeps, 1);
}

} // namespace htmlcopycommandstest
