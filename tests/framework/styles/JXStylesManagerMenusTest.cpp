/*
 * Tests the menus a styles manager builds: the list of styles to apply, the titles previewed in
 * each style's formatting, and the menu for choosing a style's shortcut. Most tests share a
 * fixture of four styles that differ in type, flags and colour, and compare the menu as plain text
 * or ask for the title attributes directly. The shortcut test uses its own manager with a
 * temporary styles file, because assigning a shortcut changes the styles. The last test opens a
 * real menu and measures the drawn pixels. Palette and user defaults are shared by the whole
 * process, so they are put back within the test that changes them.
 */
#include "framework/styles/JXStylesManager.h"

#include "framework/foundation/JXCommandIds.h"

#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/framework/styles/StyleTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::Menu;
using platform::MenuItem;
using namespace styletests;

namespace {

// Each item as "title|tag|key|uuid|enabled", separators as "-".
QStringList describeMenu(const Menu& menu)
{
    QStringList lines;
    for (const MenuItem* item : menu.items()) {
        if (item->isSeparator()) {
            lines.append(QStringLiteral("-"));
            continue;
        }
        // The represented object carries the style's UUID. Section headers have none and are
        // disabled, so they read like "Paragraph Styles|0|||off".
        lines.append(QStringList {item->title(), QString::number(item->tag()), item->shortcut().toString(),
            item->representedObject().toString(), item->isEnabled() ? QStringLiteral("on") : QStringLiteral("off")}
                         .join(u'|'));
    }
    return lines;
}

// The styles cover the cases the menus tell apart: both flags, size only, or none, with a
// readable, white or pale colour. The style objects stay reachable as members, so a test can alter
// one after the manager has it.
struct MenuFixture {
    JXStylesManager manager;
    JXStyleRef body = style("Body", JXStyleType::ParagraphAndCharacter, true, true,
        Attributes {{Font, font("DejaVu Serif", 12)}, {Color, QColor(Qt::darkGreen)}});
    JXStyleRef title
        = style("Title", JXStyleType::Paragraph, false, true, Attributes {{Font, font("DejaVu Sans", 28)}});
    JXStyleRef emphasis = style("Emph", JXStyleType::Character, false, false,
        Attributes {{Font, font("DejaVu Serif", 12, false, true)}, {Color, QColor(Qt::white)}});
    JXStyleRef pale = style("Pale", JXStyleType::Character, false, false,
        Attributes {{Font, font("DejaVu Serif", 12)}, {Color, QColor(230, 230, 230)}});

    MenuFixture()
    {
        body->setShortcut(QStringLiteral("3"));
        manager.setReadsStylesFromDisk(false);
        // The order is deliberately not the menu's: the expected menus list Body and Title, then
        // Emph and Pale.
        manager.setStyles({pale, body, emphasis, title});
    }
    // Shortens the long call to the five switches the tests vary. The caller's target is null and
    // mini icons are off throughout.
    std::unique_ptr<Menu> menu(
        bool paragraphOnly, bool noStyle, bool panel, bool shortcuts, bool previews, const QString& prefix = QString())
    {
        return manager
            .menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_paragraphStylesOnly_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts_allowFormattingPreviews(
                jxcommand::applyStyle, nullptr, false, prefix, paragraphOnly, noStyle, panel, shortcuts, previews);
    }
};

TEST(JXStylesManagerMenus, SectionsHeadersSeparatorsAndTheNoStyleItem)
{
    MenuFixture f;
    // Body applies to both paragraphs and characters but is listed once, among the paragraph
    // styles. With paragraph styles only, the single section has no header. Switching shortcuts
    // off clears Ctrl+Alt+3 from Body and also the No Style item's own key.
    const struct {
        bool paragraphOnly, noStyle, panel, shortcuts;
        QStringList expected;
    } cases[] = {
        {false, true, true, true,
            {"No Style|101|Ctrl+Alt+0||on", "-", "Paragraph Styles|0|||off", "Body|0|Ctrl+Alt+3|Body|on",
                "Title|0||Title|on", "-", "Character Styles|0|||off", "Emph|0||Emph|on", "Pale|0||Pale|on", "-",
                "Show Styles Panel|0|||on"}},
        {true, false, false, false, {"Body|0||Body|on", "Title|0||Title|on"}},
        {false, true, false, false,
            {"No Style|101|||on", "-", "Paragraph Styles|0|||off", "Body|0||Body|on", "Title|0||Title|on", "-",
                "Character Styles|0|||off", "Emph|0||Emph|on", "Pale|0||Pale|on"}},
    };
    for (const auto& c : cases) {
        const auto menu = f.menu(c.paragraphOnly, c.noStyle, c.panel, c.shortcuts, true);
        EXPECT_EQ(describeMenu(*menu), c.expected);
    }

    // Without styles, both section headers go as well, and a single separator stands between the
    // two remaining items.
    JXStylesManager empty;
    empty.setReadsStylesFromDisk(false);
    empty.setStyles({});
    const auto bare
        = empty
              .menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts(
                  jxcommand::applyStyle, nullptr, false, QString(), true, true, false);
    EXPECT_EQ(describeMenu(*bare), (QStringList {"No Style|101|||on", "-", "Show Styles Panel|0|||on"}));
    // The panel item targets the manager; the style items the caller's target.
    EXPECT_EQ(bare->itemAtIndex(2)->target(), &empty);
}

TEST(JXStylesManagerMenus, FormattedTitlesFollowTheStylesAndTheMenusAppearance)
{
    MenuFixture f;
    const auto menu = f.menu(false, false, false, true, true, QStringLiteral("Apply"));
    // The item is looked up by its full title, which shows that the prefix is joined to the name
    // with one space.
    const MenuItem* body = menu->itemWithTitle(QStringLiteral("Apply Body"));
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->hasFormattedTitle());
    // "Apply" is five characters and the space is the sixth, so the name starts at index 6.
    EXPECT_EQ(body->formattedTitleStart(), 6); // only the name after the prefix and its space
    EXPECT_EQ(body->titleColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(describe(body->font()), QStringLiteral("DejaVu Serif 12"));

    // Size 13 is used by none of the styles, so a result of 13 can only come from the default font
    // and 28 only from the style.
    const QFont defaultFont = font("DejaVu Sans", 13);
    const auto titleFont = [&](const JXStyleRef& style) {
        return describeFontIn(
            f.manager.menuTitleAttributesForStyle_defaultFont_usesLegacyDarkMenu(*style, defaultFont, false));
    };
    // A paragraph style with the size flag: the default font at the style's size; without it, the default.
    EXPECT_EQ(titleFont(f.title), QStringLiteral("DejaVu Sans 28"));
    // The manager holds this same style object, so the change takes effect without setting the
    // styles again.
    f.title->setAffectsFontSize(false);
    EXPECT_EQ(titleFont(f.title), QStringLiteral("DejaVu Sans 13"));
    // A character style without flags: its traits in the default font's family and size.
    EXPECT_EQ(titleFont(f.emphasis), QStringLiteral("DejaVu Sans 13 italic"));

    // Light menus drop text too pale to read; dark menus show white text in the menu's text colour.
    const auto colorOf = [&](const JXStyleRef& style) {
        return f.manager.menuTitleAttributesForStyle_defaultFont_usesLegacyDarkMenu(*style, defaultFont, false)
            .value(Color);
    };
    // The palette belongs to the whole application. The checks up to its restoration are EXPECTs,
    // which do not leave the test early, so that line is reached even when one fails.
    const QPalette saved = QApplication::palette();
    QPalette light = saved;
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    QApplication::setPalette(light);
    // A dropped colour means that the attribute is absent, which value() returns as an invalid
    // variant.
    EXPECT_FALSE(colorOf(f.pale).isValid());
    EXPECT_FALSE(colorOf(f.emphasis).isValid());
    QPalette dark = saved;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    QApplication::setPalette(dark);
    // The expected colour is asked for while the dark palette is active, since it depends on the
    // palette.
    EXPECT_EQ(colorOf(f.emphasis).value<QColor>(), platform::textColor());
    QApplication::setPalette(saved);

    // Turned off by the user: plain titles even where previews are allowed.
    platform::UserDefaults::standard().setObject(JXStylesManagerDisableFontPreviewInMenus, true);
    const auto plainMenu = f.menu(false, false, false, true, true);
    // The setting is removed before the items are checked, so the plain titles show that it is
    // applied while the menu is being built.
    platform::UserDefaults::standard().removeObject(JXStylesManagerDisableFontPreviewInMenus);
    for (const MenuItem* item : plainMenu->items())
        EXPECT_FALSE(item->hasFormattedTitle()) << item->title().toStdString();
}

// Keeps the styles file in a folder of the test.
class FolderDelegate : public JXStylesManagerDelegate {
public:
    QTemporaryDir folder;
    std::optional<QString> XMLFilepathForStylesManager(JXStylesManager&) override
    {
        return folder.filePath(QStringLiteral("styles.xml"));
    }
};

TEST(JXStylesManagerShortcuts, OneStylePerShortcutAndTheShortcutMenus)
{
    // Declared before the manager and so destroyed after it: the delegate and its folder last as
    // long as the manager that uses them.
    FolderDelegate delegate;
    JXStylesManager manager;
    manager.setReadsStylesFromDisk(false);
    manager.setDelegate(&delegate);
    JXStyleRef heading = style("H1", JXStyleType::Paragraph, false, false, Attributes {});
    heading->setName(QStringLiteral("Heading 1"));
    heading->setShortcut(QStringLiteral("4"));
    JXStyleRef quote = style("Q", JXStyleType::Paragraph, false, false, Attributes {});
    JXStyleRef nameless = style("N", JXStyleType::Character, false, false, Attributes {});
    // A style can lack a name and still hold a shortcut. The lookup then returns a null string,
    // and the menu below says "in Use" instead of naming the style.
    nameless->remove(JXStyleNameKey);
    nameless->setShortcut(QStringLiteral("7"));
    manager.setStyles({heading, quote, nameless});

    EXPECT_EQ(manager.nameOfStyleUsingShortcut(QStringLiteral("4")), QStringLiteral("Heading 1"));
    EXPECT_TRUE(manager.nameOfStyleUsingShortcut(QStringLiteral("7")).isNull());
    EXPECT_EQ(manager.shortcutsInUseInfo().value(QStringLiteral("7")), QString());

    // Giving 4 to Q takes it from Heading 1, so no two styles answer to the same key.
    manager.setShortcut_forStyleWithID(QStringLiteral("4"), QStringLiteral("Q"));
    EXPECT_FALSE(heading->hasShortcut());
    EXPECT_EQ(quote->shortcut(), QStringLiteral("4"));

    Menu menu;
    const platform::CommandId setShortcut {u"setShortcut"};
    manager.updateShortcutsMenu_withCurrentShortcut_action_target_tickSelectedItem(
        menu, QString(), setShortcut, nullptr, true);
    // "None" comes first, followed by the digits 1 to 9, so an item's index equals its digit.
    ASSERT_EQ(menu.numberOfItems(), 10);
    EXPECT_EQ(menu.itemAtIndex(0)->title(), QStringLiteral("None"));
    // An empty current shortcut means the style has none, so "None" is the item ticked.
    EXPECT_EQ(menu.itemAtIndex(0)->state(), platform::ControlState::On);
    EXPECT_EQ(menu.itemAtIndex(3)->title(), QStringLiteral("Ctrl+Alt+3"));
    EXPECT_EQ(menu.itemAtIndex(4)->title(), QStringLiteral("Ctrl+Alt+4 (Used by \"Q\")"));
    EXPECT_EQ(menu.itemAtIndex(7)->title(), QStringLiteral("Ctrl+Alt+7 (in Use)"));
    EXPECT_EQ(menu.itemAtIndex(7)->tag(), 7);
    // Built with the style's own shortcut as the current one: no suffix, and ticked.
    manager.updateShortcutsMenu_withCurrentShortcut_action_target_tickSelectedItem(
        menu, QStringLiteral("4"), setShortcut, nullptr, true);
    // The menu passed in is refilled, not added to, so index 4 is still the item for 4. The style
    // being edited is not reported as a rival for its own shortcut.
    EXPECT_EQ(menu.itemAtIndex(4)->title(), QStringLiteral("Ctrl+Alt+4"));
    EXPECT_EQ(menu.itemAtIndex(4)->state(), platform::ControlState::On);
    EXPECT_EQ(menu.itemAtIndex(0)->state(), platform::ControlState::Off);

    // Below 1 removes; a UUID nobody has still takes the shortcut from everyone.
    manager.setShortcut_forStyleWithID(QStringLiteral("0"), QStringLiteral("Q"));
    EXPECT_FALSE(quote->hasShortcut());
    manager.setShortcut_forStyleWithID(QStringLiteral("7"), QStringLiteral("unknown"));
    EXPECT_FALSE(nameless->hasShortcut());
}

} // namespace

TEST(JXStylesManagerMenus, PreviewedTitlesShowWholeInTheOpenMenu)
{
    // A title in a font larger than the menu's is drawn whole, not elided ("Hea…g 1"): the ink of each
    // previewed title spans its width in its font.
    MenuFixture f;
    // At 24 points this title is far wider than it would be in the menu's own font, which is where
    // a width taken from the wrong font shows.
    JXStyleRef heading
        = style("Heading 1", JXStyleType::Paragraph, false, true, Attributes {{Font, font("DejaVu Sans", 24)}});
    f.manager.setStyles({f.pale, f.body, f.emphasis, f.title, heading});
    std::unique_ptr<Menu> menu = f.menu(false, true, false, true, true);
    menu->popup(QPoint(10, 10));
    // The rows have their final geometry and can be grabbed only once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    const QImage shot = menu->grab().toImage();
    const QString pictures = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
    if (!pictures.isEmpty())
        shot.save(QDir(pictures).filePath(QStringLiteral("style-menu.png")));
    // Item geometry is in logical units and the picture in device pixels, so every coordinate is
    // multiplied by this ratio before a pixel is read.
    const qreal scale = shot.devicePixelRatio();
    for (MenuItem* item : menu->items()) {
        if (item->isSeparator() || item->font() == menu->font() || item->title() == QStringLiteral("Body"))
            continue;
        SCOPED_TRACE(item->title().toStdString());
        const QRect row = menu->actionGeometry(item);
        // Takes the row's background from a point near its right edge, halfway down, away from the
        // start of the title.
        const QColor ground = shot.pixelColor(QPoint(int((row.right() - 2) * scale), int(row.center().y() * scale)));
        // Judges by the difference in lightness, on a scale of 0 to 255. On a ground of 255 a
        // pixel counts as ink below 215, so faint smoothing at the edges of letters is ignored.
        const auto isInk
            = [&ground](const QColor& pixel) { return std::abs(pixel.lightness() - ground.lightness()) > 40; };
        // The span of ink right of the check and icon column, against the title drawn whole in its font.
        const auto inkSpan = [&isInk](const QImage& image, const QRect& area) {
            int first = -1;
            int last = -1;
            for (int x = area.left(); x <= area.right(); ++x) {
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    if (isInk(image.pixelColor(QPoint(x, y)))) {
                        first = first < 0 ? x : first;
                        last = x;
                        break;
                    }
                }
            }
            return first < 0 ? 0 : last - first + 1;
        };
        const int shown = inkSpan(shot,
            QRect(QPoint(int((row.left() + 24) * scale), int((row.top() + 2) * scale)),
                QPoint(int((row.right() - 2) * scale), int((row.bottom() - 2) * scale))));
        // Fills whatever the item's font leaves open from the menu's font.
        const QFont titleFont = item->font().resolve(menu->font());
        // The 8 extra pixels leave room for letters that reach past their advance width.
        QImage whole(QFontMetrics(titleFont).horizontalAdvance(item->title()) + 8, row.height(), QImage::Format_RGB32);
        whole.fill(ground);
        {
            // The inner block ends the painter before the image is measured.
            QPainter painter(&whole);
            painter.setFont(titleFont);
            painter.setPen(Qt::black);
            painter.drawText(whole.rect(), Qt::AlignVCenter | Qt::AlignLeft, item->title());
        }
        // Measured at scale 1, hence the multiplication below. The limit allows 3 pixels plus 3
        // percent: for a wanted width of 120, a shown width of 114 passes (11700 against 11640),
        // while an elided title of about 108 fails with 11100.
        const int wanted = inkSpan(whole, whole.rect());
        // An elided title spans less: "Hea…g 1" about nine tenths of "Heading 1".
        EXPECT_GE((shown + 3) * 100, int(wanted * scale) * 97) << shown << " of " << wanted;
    }
    menu->close();
}
