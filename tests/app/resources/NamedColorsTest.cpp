/*
 * Reads the framework's colours through a list of function pointers, once with the light and once
 * with the dark appearance forced, and expects valid colours. It then checks that the forced dark
 * background differs from the one read without forcing, and looks up two toolbar colours by name
 * in the catalogue. The appearance comes from a callback set on NamedColorCatalog, which stays in
 * force after the call that sets it, so it has to be set back to nullptr after use.
 */
#include "app/shell/PlumenerMain.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "platform/appkit/NamedColorCatalog.h"

#include <gtest/gtest.h>

// The program's colour catalogue holds every named colour the framework asks for, in both appearances.
TEST(ProgramNamedColors, EveryNamedColorIsInTheCatalogue)
{
    // The catalogue is a resource of the program's library: make sure this test loads it.
    ASSERT_NE(reinterpret_cast<void*>(&plumenerMain), nullptr);
    // Stops the test at once, so that a missing plist is reported by itself and not once per
    // colour.
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/NamedColors.plist")));
    using namespace JXColorPlmAppKitAdditions;
    // The list is kept by hand: a colour function left out of it is not checked. The string serves
    // only the failure message.
    const std::pair<const char*, QColor (*)()> colors[] = {
        {"plumenerLabelColor", plumenerLabelColor},
        {"plumenerEmphasizedLabelColor", plumenerEmphasizedLabelColor},
        {"plumenerPlaceholderLabelColor", plumenerPlaceholderLabelColor},
        {"plumenerPlaceholderDocumentTitleColor", plumenerPlaceholderDocumentTitleColor},
        {"plumenerFadedPlaceholderDocumentTitleColor", plumenerFadedPlaceholderDocumentTitleColor},
        {"plumenerBuiltInElementTextColor", plumenerBuiltInElementTextColor},
        {"plumenerDisabledControlTextColor", plumenerDisabledControlTextColor},
        {"plumenerBackgroundColor", plumenerBackgroundColor},
        {"plumenerSourceListBackgroundColor", plumenerSourceListBackgroundColor},
        {"plumenerGridColor", plumenerGridColor},
        {"plumenerAttentionHighlightBackgroundColor", plumenerAttentionHighlightBackgroundColor},
        {"plumenerAttentionHighlightBorderColor", plumenerAttentionHighlightBorderColor},
        {"linkTextColor", linkTextColor},
        {"plumenerInvisiblesColor", plumenerInvisiblesColor},
        {"plumenerTableGroupTitleColor", plumenerTableGroupTitleColor},
        {"plumenerSemiBoldTitleColor", plumenerSemiBoldTitleColor},
        {"plumenerSplitViewLightDividerColor", plumenerSplitViewLightDividerColor},
        {"textAttributesEditorBackgroundColor", textAttributesEditorBackgroundColor},
        {"quorvnTextColor", quorvnTextColor},
    };
    for (bool dark : {false, true}) {
        platform::NamedColorCatalog::setDarkAppearanceTest([dark] { return dark; });
        for (const auto& [name, color] : colors)
            EXPECT_TRUE(color().isValid()) << name << (dark ? " (dark)" : " (light)");
    }
    platform::NamedColorCatalog::setDarkAppearanceTest(nullptr);
    // C++ does not fix which argument is evaluated first. The lambda therefore removes its
    // callback before it returns, and the left-hand colour is read without one in either order.
    EXPECT_NE(plumenerBackgroundColor(), [] {
        platform::NamedColorCatalog::setDarkAppearanceTest([] { return true; });
        const QColor dark = plumenerBackgroundColor();
        platform::NamedColorCatalog::setDarkAppearanceTest(nullptr);
        return dark;
    }());
    for (const char* name : {"ToolbarProgressBarColor", "ToolbarProgressBarOverflowColor"})
        EXPECT_TRUE(platform::NamedColorCatalog::main().contains(QString::fromLatin1(name))) << name;
}
