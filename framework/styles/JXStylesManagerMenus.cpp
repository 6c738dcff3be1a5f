// The menus of styles every place that offers styles asks for, and the shortcut menus.

#include "JXStylesManager.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/foundation/images/JXImagePlmAppKitAdditions.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QIcon>
#include <QPixmap>

using platform::Attributes;

namespace stylesmenus {

// Held once for all managers and empty until set; setStylesPanelPresenter assigns through the
// returned reference.
std::function<void(JXStylesManager&)>& stylesPanelPresenter()
{
    static std::function<void(JXStylesManager&)> presenter;
    return presenter;
}

QFont menuFont()
{
    return platform::FontManager::systemFont(12);
}

// Compares the red, green and blue parts after conversion to RGB, so transparency plays no part.
// An invalid colour is not white.
bool isWhiteMenuColor(const QColor& color)
{
    return color.isValid() && color.toRgb().red() == 255 && color.toRgb().green() == 255
        && color.toRgb().blue() == 255;
}

// A colour of a light-on-dark title: white shows as the menu's text colour, others are fitted to it.
QColor darkMenuForeground(const QColor& color)
{
    return isWhiteMenuColor(color) ? platform::textColor() : JXColorAdditions::foregroundColorForTextColor(color, Qt::white);
}

QColor darkMenuBackground(const QColor& color)
{
    return isWhiteMenuColor(color) ? platform::textColor() : JXColorAdditions::backgroundColorForTextColor(color, Qt::white);
}

// The default branch covers ParagraphAndCharacter as well as any type value not known here, so
// every style gets an icon name.
QString styleIconName(const JXStyle& style, bool mini)
{
    switch (style.type()) {
    case JXStyleType::Character:
        return mini ? QStringLiteral("JXStyleCharacterMini") : QStringLiteral("JXStyleCharacter");
    case JXStyleType::Paragraph:
        return mini ? QStringLiteral("JXStyleParagraphMini") : QStringLiteral("JXStyleParagraph");
    default:
        return mini ? QStringLiteral("JXStyleCharacterAndParagraphMini") : QStringLiteral("JXStyleCharacterAndParagraph");
    }
}

} // namespace stylesmenus

using namespace stylesmenus;

// Lists what a menu title may take over from a style. The paragraph style is absent on purpose of
// layout: indents and spacing of body text have no place in a menu item, and the title gets a
// paragraph style of its own.
const QStringList& JXStylesManager::menuTitleAttributeNames()
{
    static const QStringList names {platform::FontAttributeName, platform::ForegroundColorAttributeName,
        platform::UnderlineStyleAttributeName, platform::BackgroundColorAttributeName, platform::LigatureAttributeName,
        platform::KernAttributeName, platform::StrokeWidthAttributeName, platform::StrokeColorAttributeName,
        platform::UnderlineColorAttributeName, platform::StrikethroughStyleAttributeName,
        platform::StrikethroughColorAttributeName, platform::ShadowAttributeName, platform::ObliquenessAttributeName,
        platform::ExpansionAttributeName};
    return names;
}

// The shortcut "1" gives Ctrl+Alt+1, which Qt shows with the Command key on macOS. An empty
// shortcut gives an empty sequence, which means no key.
QKeySequence JXStylesManager::keyEquivalentForShortcut(const QString& shortcut)
{
    if (shortcut.isEmpty())
        return {};
    return QKeySequence(QStringLiteral("Ctrl+Alt+") + shortcut);
}

void JXStylesManager::setStylesPanelPresenter(std::function<void(JXStylesManager&)> presenter)
{
    stylesPanelPresenter() = std::move(presenter);
}

bool JXStylesManager::hasStylesPanelPresenter()
{
    return bool(stylesPanelPresenter());
}

// Does nothing as long as no presenter is set; hasStylesPanelPresenter tells beforehand.
void JXStylesManager::showStylesPanel()
{
    if (stylesPanelPresenter())
        stylesPanelPresenter()(*this);
}

// Starts from the style's own attributes, fits their colours to a dark menu, settles the font by
// the style's flags, and last removes or replaces text colours that would be hard to read. The
// result always holds a font and a paragraph style.
Attributes JXStylesManager::menuTitleAttributesForStyle_defaultFont_usesLegacyDarkMenu(
    const JXStyle& style, const QFont& defaultFont, bool usesLegacyDarkMenu) const
{
    const bool dark = JXApplicationAdditions::usesDarkMode();
    const Attributes styleAttributes = style.attributes();
    // True for the pure Paragraph type only. Such a style contributes its font and nothing else;
    // ParagraphAndCharacter is handled like a character style.
    const bool paragraphStyle = style.type() == JXStyleType::Paragraph;
    Attributes title;
    for (const QString& name : menuTitleAttributeNames()) {
        if (paragraphStyle && name != platform::FontAttributeName)
            continue;
        const QVariant value = styleAttributes.value(name);
        if (value.isValid())
            title.insert(name, value);
    }
    if (dark && !paragraphStyle) {
        for (const QString& name : {platform::ForegroundColorAttributeName, platform::UnderlineColorAttributeName,
                 platform::StrikethroughColorAttributeName}) {
            if (title.contains(name))
                title.insert(name, darkMenuForeground(title.value<QColor>(name)));
        }
        if (title.contains(platform::BackgroundColorAttributeName))
            title.insert(platform::BackgroundColorAttributeName,
                darkMenuBackground(title.value<QColor>(platform::BackgroundColorAttributeName)));
        // Read from the style and not from the title, whose text colour has already been fitted
        // just above and would otherwise be fitted twice.
        const QColor ownForeground = styleAttributes.value<QColor>(platform::ForegroundColorAttributeName);
        const QColor lineColor = !ownForeground.isValid() || isWhiteMenuColor(ownForeground) ? platform::textColor()
                                                                                     : darkMenuForeground(ownForeground);
        for (const auto& [styleName, colorName] :
            {std::pair {platform::UnderlineStyleAttributeName, platform::UnderlineColorAttributeName},
                std::pair {platform::StrikethroughStyleAttributeName, platform::StrikethroughColorAttributeName}}) {
            // A line style of 0 means no line. A line without a colour of its own gets one that
            // goes with the text; a colour the style does set has been adapted already and is
            // kept.
            if (title.value(styleName).toLongLong() != 0 && !title.contains(colorName))
                title.insert(colorName, lineColor);
        }
    }

    // The font: the style's face and size where its flags say so, the menu's default otherwise.
    QFont styleFont = menuFont();
    if (title.contains(platform::FontAttributeName))
        styleFont = title.value<QFont>(platform::FontAttributeName);
    // A default font without a family counts as not given.
    const QFont baseFont = defaultFont.family().isEmpty() ? menuFont() : defaultFont;
    QFont font;
    // Take a style font of 18 points and a base font of 12. With both flags the style's font is
    // used at 18, and with affectsFont alone at 12. Without affectsFont, a Paragraph style uses
    // the base font, at 18 or 12 depending on the size flag, while other types start from the
    // style's font and change its family to the base one.
    if (style.affectsFont()) {
        font = style.affectsFontSize() ? styleFont
                                       : platform::FontManager::convertFontToSize(styleFont, baseFont.pointSizeF());
    } else if (paragraphStyle) {
        font = style.affectsFontSize() ? platform::FontManager::convertFontToSize(baseFont, styleFont.pointSizeF())
                                       : baseFont;
    } else {
        font = platform::FontManager::convertFontToFamily(styleFont, platform::FontManager::familyName(baseFont));
        if (!style.affectsFontSize())
            font = platform::FontManager::convertFontToSize(font, baseFont.pointSizeF());
    }
    title.insert(platform::FontAttributeName, font);

    // Text colours that would not show against the menu are left out or replaced.
    const QVariant foreground = title.value(platform::ForegroundColorAttributeName);
    // The 0.0 for a missing colour is only a filler, so the tests below also check that the colour
    // is valid.
    const double gray = foreground.isValid() ? JXColorAdditions::averageGray(foreground.value<QColor>()) : 0.0;
    // On a light menu a grey of 0.8 is dropped and one of 0.75 stays. In dark mode a grey of 0.2,
    // or no colour at all, becomes the menu's text colour. With the legacy dark menu on a light
    // desktop, a grey below 0.25 is dropped, which leaves the choice of colour to the menu.
    if (!dark && !usesLegacyDarkMenu) {
        if (foreground.isValid() && gray > 0.75)
            title.remove(platform::ForegroundColorAttributeName);
    } else if (dark) {
        if (!foreground.isValid() || gray < 0.25)
            title.insert(platform::ForegroundColorAttributeName, platform::textColor());
    } else if (foreground.isValid() && gray < 0.25) {
        title.remove(platform::ForegroundColorAttributeName);
    }

    platform::ParagraphStyle lines;
    // A common minimum height keeps titles in small fonts from crowding together; larger fonts may
    // still take more.
    lines.setMinimumLineHeight(22);
    title.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(lines));
    return title;
}

// Builds the menu from the top down: the item for no style, the paragraph styles, the character
// styles, and the item for the panel. Each group is optional, and the caller owns the menu
// returned. The shorter overloads below all end up here.
std::unique_ptr<platform::Menu> JXStylesManager::
    menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_paragraphStylesOnly_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts_allowFormattingPreviews_checkForLegacyDarkMenus(
        const platform::CommandId& action, platform::Responder* target, bool useMiniIcons, const QString& titlePrefix,
        bool paragraphStylesOnly, bool includeDefaultStyle, bool includePanelOption, bool allowKeyboardShortcuts,
        bool allowFormattingPreviews, bool checkForLegacyDarkMenus)
{
    auto menu = std::make_unique<platform::Menu>();
    // Both the caller and the user's setting must allow previews; either one can turn them off.
    const bool previews
        = allowFormattingPreviews && !platform::UserDefaults::standard().boolForKey(JXStylesManagerDisableFontPreviewInMenus);
    QFont defaultFont = menuFont();
    if (previews && m_delegate) {
        // Titles that do not bring their own font then appear in the font of the text being
        // edited. Without a delegate, or without a font among its defaults, the menu font stays.
        if (const std::optional<Attributes> defaults
            = m_delegate->defaultAttributesForStylesManager_textView(*this, firstTextView());
            defaults && defaults->contains(platform::FontAttributeName))
            defaultFont = defaults->value<QFont>(platform::FontAttributeName);
    }
    // Menus of this desktop are never drawn in the old style of dark menus.
    const bool legacyDark = false;
    Q_UNUSED(checkForLegacyDarkMenus);

    if (includeDefaultStyle) {
        platform::MenuItem* none = menu->addItem(noStyleName(), action);
        none->setTarget(target);
        // This item has no style and so no UUID; the action has to recognise it by its tag.
        none->setTag(JXNoStyleMenuItemTag);
        // The digit 0 stands for no style, which fits the shortcuts menu, where styles can have 1
        // to 9.
        if (allowKeyboardShortcuts)
            none->setKeyEquivalent(keyEquivalentForShortcut(QStringLiteral("0")));
    }

    const auto addStyleItem = [&](const JXStyleRef& style) {
        const QString title = titlePrefix.isEmpty() ? style->name() : titlePrefix + u' ' + style->name();
        platform::MenuItem* item = menu->addItem(title, action);
        item->setTarget(target);
        // The UUID is what the action gets to find the style again. The title would not do, since
        // it may carry a prefix.
        item->setRepresentedObject(style->uuid());
        const platform::Image image = JXImagePlmAppKitAdditions::imageFromPlmAppKitNamed(styleIconName(*style, useMiniIcons));
        if (!image.isNull())
            item->setImage(image);
        if (allowKeyboardShortcuts && !style->shortcut().isEmpty())
            item->setKeyEquivalent(keyEquivalentForShortcut(style->shortcut()));
        // A style without attributes has nothing to preview and keeps a plain title.
        if (previews && style->hasAttributes()) {
            const Attributes attributes = menuTitleAttributesForStyle_defaultFont_usesLegacyDarkMenu(*style, defaultFont, legacyDark);
            QFont font = attributes.value<QFont>(platform::FontAttributeName);
            // The menu item takes a font and a colour, not a set of attributes, so underline and
            // strike-out are carried over as flags of the font. The colours of those lines are not
            // passed on.
            font.setUnderline(attributes.value(platform::UnderlineStyleAttributeName).toLongLong() != 0);
            font.setStrikeOut(attributes.value(platform::StrikethroughStyleAttributeName).toLongLong() != 0);
            item->setHasFormattedTitle(true);
            // The prefix stays unformatted: with "Apply" the title reads "Apply Verse" and the
            // formatting starts at 6, after five letters and the space.
            item->setFormattedTitleStart(titlePrefix.isEmpty() ? 0 : int(titlePrefix.size()) + 1);
            item->setFont(font);
            item->setTitleColor(attributes.value<QColor>(platform::ForegroundColorAttributeName));
        }
    };

    const JXStyleList& paragraphStyles = sortedParagraphStyles();
    if (!paragraphStyles.isEmpty()) {
        // A separator is added only when something stands above it, so the menu never opens with
        // one.
        if (menu->numberOfItems() > 0)
            menu->addSeparatorItem();
        // The heading serves to tell the two groups apart and is needless when paragraph styles
        // are the only group. It is disabled so that it cannot be chosen.
        if (!paragraphStylesOnly)
            menu->addItem(platform::localized("Paragraph Styles"))->setEnabled(false);
        for (const JXStyleRef& style : paragraphStyles)
            addStyleItem(style);
    }
    const JXStyleList& characterStyles = sortedCharacterStyles();
    if (!paragraphStylesOnly && !characterStyles.isEmpty()) {
        if (menu->numberOfItems() > 0)
            menu->addSeparatorItem();
        menu->addItem(platform::localized("Character Styles"))->setEnabled(false);
        for (const JXStyleRef& style : characterStyles)
            addStyleItem(style);
    }
    if (includePanelOption) {
        // Looks at the last item too, so that two separators never follow each other.
        if (menu->numberOfItems() > 0 && !menu->itemAtIndex(menu->numberOfItems() - 1)->isSeparator())
            menu->addSeparatorItem();
        // Goes to this manager with a command of its own, not to the caller's target and action.
        menu->addItem(platform::localized("Show Styles Panel"), jxcommand::showStylesPanel)->setTarget(this);
    }
    return menu;
}

// The same menu with the check for legacy dark menus turned off.
std::unique_ptr<platform::Menu> JXStylesManager::
    menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_paragraphStylesOnly_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts_allowFormattingPreviews(
        const platform::CommandId& action, platform::Responder* target, bool useMiniIcons, const QString& titlePrefix,
        bool paragraphStylesOnly, bool includeDefaultStyle, bool includePanelOption, bool allowKeyboardShortcuts,
        bool allowFormattingPreviews)
{
    return menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_paragraphStylesOnly_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts_allowFormattingPreviews_checkForLegacyDarkMenus(
        action, target, useMiniIcons, titlePrefix, paragraphStylesOnly, includeDefaultStyle, includePanelOption,
        allowKeyboardShortcuts, allowFormattingPreviews, false);
}

// Offers both kinds of style and allows previews, which the user's setting can still turn off.
std::unique_ptr<platform::Menu> JXStylesManager::
    menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts_checkForLegacyDarkMenus(
        const platform::CommandId& action, platform::Responder* target, bool useMiniIcons, const QString& titlePrefix,
        bool includeDefaultStyle, bool includePanelOption, bool allowKeyboardShortcuts, bool checkForLegacyDarkMenus)
{
    return menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_paragraphStylesOnly_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts_allowFormattingPreviews_checkForLegacyDarkMenus(
        action, target, useMiniIcons, titlePrefix, false, includeDefaultStyle, includePanelOption,
        allowKeyboardShortcuts, true, checkForLegacyDarkMenus);
}

std::unique_ptr<platform::Menu> JXStylesManager::
    menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts(
        const platform::CommandId& action, platform::Responder* target, bool useMiniIcons, const QString& titlePrefix,
        bool includeDefaultStyle, bool includePanelOption, bool allowKeyboardShortcuts)
{
    return menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts_checkForLegacyDarkMenus(
        action, target, useMiniIcons, titlePrefix, includeDefaultStyle, includePanelOption, allowKeyboardShortcuts,
        false);
}

// Empties the menu and fills it anew, so it can be called each time the menu is about to be shown.
// The tag of an item is its digit, with 0 for none, and that is how the action learns what was
// chosen.
void JXStylesManager::updateShortcutsMenu_withCurrentShortcut_action_target_tickSelectedItem(platform::Menu& menu,
    const QString& currentShortcut, const platform::CommandId& action, platform::Responder* target, bool tick) const
{
    menu.removeAllItems();
    // toInt gives 0 for an empty text or one that is not a number, so in those cases "None" gets
    // the tick.
    const int current = currentShortcut.toInt();
    platform::MenuItem* none = menu.addItem(platform::localized("None"), action);
    none->setTarget(target);
    none->setTag(0);
    if (tick && current == 0)
        none->setState(platform::ControlState::On);
    const QMap<QString, QString> inUse = shortcutsInUseInfo();
    for (int number = 1; number <= 9; ++number) {
        const QString digit = QString::number(number);
        QString suffix;
        // The current shortcut is not marked as in use, since it belongs to the style being
        // edited. For other digits the note names the style that holds them, or just says that
        // they are taken when that style has no name; the item can be chosen all the same.
        if (number != current && inUse.contains(digit)) {
            const QString name = inUse.value(digit);
            suffix = name.isEmpty() ? platform::localized(" (in Use)")
                                    : platform::localized(" (Used by \"%1\")").arg(name);
        }
        const QString title = keyEquivalentForShortcut(digit).toString(QKeySequence::NativeText) + suffix;
        platform::MenuItem* item = menu.addItem(title, action);
        item->setTarget(target);
        item->setTag(number);
        if (tick && number == current)
            item->setState(platform::ControlState::On);
    }
}
