#include "platform/appkit/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// The interface colours follow the desktop's theme: a new palette changes them at once.
TEST(SystemColors, FollowTheApplicationsPalette)
{
    const QPalette saved = QGuiApplication::palette();
    QPalette themed = saved;
    themed.setColor(QPalette::Active, QPalette::Text, QColor(200, 190, 180));
    themed.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 120, 250));
    QGuiApplication::setPalette(themed);
    EXPECT_EQ(platform::textColor(), QColor(200, 190, 180));
    EXPECT_EQ(platform::controlAccentColor(), QColor(10, 120, 250));
    EXPECT_EQ(platform::alternateSelectedControlColor(), QColor(10, 120, 250));
    QGuiApplication::setPalette(saved);
}

} // namespace
