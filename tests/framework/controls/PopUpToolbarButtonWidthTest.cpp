// A capsule pull-down of the toolbar without an image shows its whole title beside its arrow, however long.

#include "framework/controls/JXPopUpToolbarItem.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

TEST(PopUpToolbarButtonWidth, AButtonWithoutAnImageIsAsWideAsItsTitleAndArrow)
{
    for (const QString& title :
        {QStringLiteral("Search"), QStringLiteral("Insert"), QStringLiteral("A much longer title")}) {
        SCOPED_TRACE(title.toStdString());
        const std::unique_ptr<JXPopUpToolbarItem> item = JXPopUpToolbarItem::asCapsule(QStringLiteral("item"));
        item->setLabel(title);
        JXPopUpToolbarButton* button = item->button();
        ASSERT_TRUE(button);
        button->resize(button->sizeHint());
        // The title's room ends 5 points before the arrow.
        const double room = button->arrowRect().left() - 5 - 3;
        EXPECT_GE(room, button->fontMetrics().horizontalAdvance(title));

        EXPECT_GE(button->height(), 27);
    }
}
