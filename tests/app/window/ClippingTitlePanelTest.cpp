// The panel that asks for a clipping's title shows its whole window title and the whole proposed title,
// however long the project's name and the date are.

#include "app/window/PLMClippingTitlePanel.h"
#include "app/window/PLMWindowItemCommands.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <gtest/gtest.h>

namespace {

// The width a line edit gives its text: inside its frame and text margins, less Qt's two-point margin on
// either side.
int textRoom(const QLineEdit& field)
{
    QStyleOptionFrame frame;
    frame.initFrom(&field);
    frame.rect = field.rect();
    frame.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &field);
    const QMargins margins = field.textMargins();
    return field.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &field).width() - margins.left()
        - margins.right() - 4;
}

} // namespace

TEST(ClippingTitlePanel, ShowsItsWholeWindowTitleAndProposedTitle)
{
    const QString today = PLMWindowItemCommands::defaultClippingTitle();
    struct Case {
        const char* name;
        QString panelTitle;
        QString defaultTitle;
    };
    const std::vector<Case> cases = {
        {"a short project name", QStringLiteral("New Clipping for Novel"), today},
        {"a long project name", QStringLiteral("New Clipping for The Clockmaker's Daughter and the Long Sweep"), today},
        {"a long proposed title", QStringLiteral("New Clipping for Sweep"),
            QStringLiteral("Clipping [Wednesday, September 29, 2027 at 11:45:59 PM Central European Summer Time]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PLMClippingTitlePanel panel(nullptr, c.panelTitle, c.defaultTitle);
        panel.show();
        QCoreApplication::processEvents();
        QLineEdit* field = panel.titleField();
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), c.defaultTitle);
        EXPECT_GE(textRoom(*field), field->fontMetrics().horizontalAdvance(c.defaultTitle));
        // The title bar holds the title beside the window manager's three buttons.
        EXPECT_GE(panel.width(), QFontMetrics(panel.font()).horizontalAdvance(c.panelTitle) + 3 * 24);
        panel.close();
    }
}
