/*
 * Checks that a choice in the shared font panel reaches the focused widget and changes only the
 * chosen part of its fonts. A choose call sends the changeFont command; the receiver passes its
 * font to convertFont, which applies the latest change. The receiver therefore needs an active
 * window and the focus first. The panel is one object for all tests, so what one test sets stays
 * for the next.
 */
#include "platform/appkit/FontPanel.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

namespace {

// Gives a font of the family at that index, or of the last family when fewer are installed: with
// two families, index 2 yields the second. Fonts for different indexes may thus share a family. If
// the family has no matching font, the user font of that size is used.
QFont installedFont(int index, double size, platform::FontTraitMask traits = 0)
{
    const QStringList families = platform::FontManager::availableFontFamilies();
    const QString family = families.at(std::min<qsizetype>(index, families.size() - 1));
    return platform::FontManager::fontWithFamily(family, traits, 5, size)
        .value_or(platform::FontManager::userFont(size));
}

// A focused widget that answers the panel's command.
class FontTaker : public QWidget, public platform::Responder {
public:
    QFont font;
    int changes = 0;
    FontTaker()
    {
        // The sender is cast unchecked, so this command may only be sent by the font panel.
        commands().add(platform::command::changeFont, [this](QObject* sender) {
            font = static_cast<platform::FontPanel*>(sender)->convertFont(font);
            ++changes;
        });
    }
};

} // namespace

// Each user change converts only its own part of a font: family keeps size, size keeps family.
TEST(FontPanel, ConvertFontAppliesOnlyTheLastChange)
{
    QWidget window;
    auto* taker = new FontTaker;
    taker->setParent(&window);
    taker->setFocusPolicy(Qt::StrongFocus);
    taker->font = installedFont(0, 12);
    window.show();
    window.activateWindow();
    taker->setFocus();
    // Lets the activation and focus change take effect; the panel's command goes to the widget
    // that has the focus.
    QCoreApplication::processEvents();

    platform::FontPanel& panel = platform::FontPanel::shared();
    panel.setPanelFont(taker->font, false);
    // Showing a font in the panel is not a user's change, so conversion must hand back a font
    // unchanged, even one unlike the panel's.
    EXPECT_EQ(panel.convertFont(installedFont(1, 30)), installedFont(1, 30));
    panel.chooseSize(20);
    EXPECT_EQ(taker->changes, 1);
    EXPECT_DOUBLE_EQ(taker->font.pointSizeF(), 20);
    const QFont other = installedFont(1, 9);
    EXPECT_EQ(platform::FontManager::familyName(panel.convertFont(other)), platform::FontManager::familyName(other));

    const QString family = platform::FontManager::familyName(installedFont(2, 12));
    panel.chooseFamily(family);
    EXPECT_EQ(platform::FontManager::familyName(taker->font), family);
    EXPECT_DOUBLE_EQ(taker->font.pointSizeF(), 20);
    // The size chosen earlier must not linger: after a family choice this font keeps its 9 points
    // instead of getting 20.
    EXPECT_DOUBLE_EQ(panel.convertFont(other).pointSizeF(), 9);
}

// A text view without a command of its own converts the fonts of its selection.
TEST(FontPanel, FocusedTextViewConvertsItsSelection)
{
    QWidget window;
    auto* view = new platform::TextView(&window);
    view->setAttributedString(platform::AttributedString(
        QStringLiteral("Sized text"), platform::Attributes {{platform::FontAttributeName, installedFont(0, 12)}}));
    window.show();
    window.activateWindow();
    view->setFocus();
    QCoreApplication::processEvents();
    // Covers "Sized", positions 0 to 4. Position 6 lies in "text" and must keep its 12 points.
    view->setSelectedRange(platform::Range(0, 5));
    platform::FontPanel::shared().chooseSize(31);
    EXPECT_DOUBLE_EQ(view->textStorage()->attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 31);
    EXPECT_DOUBLE_EQ(view->textStorage()->attribute(platform::FontAttributeName, 6).value<QFont>().pointSizeF(), 12);
}

TEST(FontPanel, AccessorySlotModesAndCollections)
{
    platform::FontPanel& panel = platform::FontPanel::shared();
    QWidget accessory;
    panel.setAccessoryView(&accessory);
    EXPECT_EQ(accessory.parentWidget(), panel.window());
    panel.setModes(platform::FontPanelFaceModeMask | platform::FontPanelSizeModeMask);
    panel.orderFront();
    EXPECT_TRUE(panel.isVisible());
    // Has to happen before the test ends: the accessory is on the stack, while the shared panel
    // lives on and would otherwise keep it as a child.
    panel.setAccessoryView(nullptr);
    EXPECT_EQ(accessory.parentWidget(), nullptr);

    panel.chooseCollection(1);
    const QStringList fixed = panel.shownFamilies();
    for (const QString& family : fixed)
        EXPECT_TRUE(platform::FontManager::isFixedPitch(*platform::FontManager::fontWithFamily(family, 0, 5, 12)))
            << family.toStdString();
    // Guards against a collection that filters nothing; it relies on at least one installed family
    // not being fixed pitch.
    EXPECT_LT(fixed.size(), platform::FontManager::availableFontFamilies().size());
    // Leaves the shared panel without the fixed-pitch filter for whatever uses it next.
    panel.chooseCollection(0);
    panel.close();
    EXPECT_FALSE(panel.isVisible());
}
