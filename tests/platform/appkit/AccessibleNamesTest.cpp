// Controls named by their tool tips for screen readers: an icon button without text is read as its tip,
// follows the tip, and keeps a name given to it.
#include "platform/appkit/AccessibleNames.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString accessibleNameOf(QWidget& widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&widget);
    return node ? node->text(QAccessible::Name) : QString();
}

} // namespace

TEST(AccessibleNames, ToolTipsNameTheControlsThatHaveNoName)
{
    QWidget bar;
    auto* bold = new QToolButton(&bar);
    bold->setIcon(QIcon::fromTheme(QStringLiteral("format-text-bold")));
    bold->setToolTip(QStringLiteral("Bold"));
    auto* lists = new QToolButton(&bar);
    lists->setToolTip(QStringLiteral("<b>Lists</b> and bullets"));
    EXPECT_EQ(accessibleNameOf(*bold), QStringLiteral("Bold"));
    EXPECT_EQ(accessibleNameOf(*lists), QStringLiteral("Lists and bullets")) << "a rich tip is read as its text";

    // The name follows the tip; one given by the program stays whatever the tip says.
    bold->setToolTip(QStringLiteral("Bold (Ctrl+B)"));
    EXPECT_EQ(accessibleNameOf(*bold), QStringLiteral("Bold (Ctrl+B)"));
    bold->setAccessibleName(QStringLiteral("Strong"));
    bold->setToolTip(QStringLiteral("Bold"));
    EXPECT_EQ(accessibleNameOf(*bold), QStringLiteral("Strong"));
    // A tip taken away takes its name along.
    lists->setToolTip(QString());
    EXPECT_TRUE(accessibleNameOf(*lists).isEmpty());
}
