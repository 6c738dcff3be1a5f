// The collections sidebar tests that need a display, run on an Xvfb display of their own: they pass and their pictures
// are drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, CollectionsSidebarOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CollectionsSidebarTest.TheSidebarsPagesOnADisplay"),
        {QStringLiteral("sidebar-binder-light.png"), QStringLiteral("sidebar-hoisted-light.png"),
            QStringLiteral("sidebar-collection-light.png"), QStringLiteral("sidebar-binder-dark.png"),
            QStringLiteral("sidebar-hoisted-dark.png"), QStringLiteral("sidebar-collection-dark.png")}));
}

TEST(DisplayRun, CollectionTabsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CollectionTabsOnDisplayTest.*"),
        {QStringLiteral("collection-tabs-before.png"), QStringLiteral("collection-tabs-after-drag.png"),
            QStringLiteral("collection-tabs-recoloured.png")}));
}
