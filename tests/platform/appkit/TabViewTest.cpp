// Tab views without tabs: items by identifier, selection and its handler.

#include "platform/appkit/TabView.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(TabView, SelectsItemsByIdentifier)
{
    platform::TabView tabs;
    auto* text = new QLabel(QStringLiteral("text"));
    auto* message = new QLabel(QStringLiteral("message"));
    tabs.addTabViewItem(QStringLiteral("TEXT"), text);
    tabs.addTabViewItem(QStringLiteral("MESSAGE"), message);
    QStringList selected;
    tabs.setDidSelectHandler([&](const QString& identifier) { selected.append(identifier); });

    EXPECT_EQ(tabs.selectedIdentifier(), QStringLiteral("TEXT"));
    EXPECT_TRUE(tabs.selectTabViewItemWithIdentifier(QStringLiteral("MESSAGE")));
    EXPECT_EQ(tabs.currentWidget(), message);
    // The same item again, and an unknown one, change nothing.
    EXPECT_TRUE(tabs.selectTabViewItemWithIdentifier(QStringLiteral("MESSAGE")));
    EXPECT_FALSE(tabs.selectTabViewItemWithIdentifier(QStringLiteral("LOADING")));
    EXPECT_EQ(tabs.selectedIdentifier(), QStringLiteral("MESSAGE"));
    EXPECT_EQ(selected, QStringList {QStringLiteral("MESSAGE")});

    // An item added again under its identifier replaces the old one.
    auto* other = new QLabel(QStringLiteral("other"));
    tabs.addTabViewItem(QStringLiteral("MESSAGE"), other);
    EXPECT_EQ(tabs.viewForIdentifier(QStringLiteral("MESSAGE")), other);
    EXPECT_EQ(tabs.count(), 2);
}
