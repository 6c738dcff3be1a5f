// Bringing the format bar's controls in step with its text view: enabled states, font, traits, alignment,
// header level, line height, the style name, the recent families and the menus that fill as they open.

#include "JXTextFormatBarController.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "framework/foundation/JXPopUpButtonFontAdditions.h"
#include "framework/foundation/desktop/JXViewAdditions.h"
#include "framework/styles/JXColorPickerButton.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/styles/JXTextFormatBar.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextListPopUp.h"
#include "framework/text/JXTextViewAdditions.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <cmath>

namespace jxtextformatbarrefresh {

// Rounds halves away from zero.
qint64 roundedTag(double value)
{
    return qint64(std::lround(value));
}

// Gives nullopt when there is no paragraph style, so that each caller can choose its own default
// for alignment, header level and line height.
std::optional<platform::ParagraphStyle> paragraphStyleIn(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    if (!value.canConvert<platform::ParagraphStyle>())
        return std::nullopt;
    return value.value<platform::ParagraphStyle>();
}

// Gives the first item with the tag, or -1 if there is none.
int indexOfTag(const QComboBox& popUp, qint64 tag)
{
    for (int index = 0; index < popUp.count(); ++index) {
        const QVariant value = popUp.itemData(index, JXTextFormatBarController::TagRole);
        // An item without a tag would read as 0 and be taken for an item really tagged 0, such as
        // the one looked up for a paragraph without a header level, so validity is checked first.
        if (value.isValid() && value.toLongLong() == tag)
            return index;
    }
    return -1;
}

// The attributes the bar shows: the typing attributes at an insertion point, else those of the selection's
// first character.
platform::Attributes shownAttributes(const platform::TextView& textView)
{
    const platform::Range selected = textView.selectedRange();
    const platform::TextStorage* storage = textView.textStorage();
    // The location test keeps the index within the storage; a selection that starts at or past the
    // end falls back to the typing attributes.
    if (selected.length == 0 || !storage || selected.location >= storage->length())
        return textView.typingAttributes();
    return storage->attributesAtIndex(selected.location);
}

// Stands in when no recent families are stored. At most five of them reach the menu, chosen in
// this order from those that are available.
const QStringList& defaultRecentFamilies()
{
    static const QStringList families {QStringLiteral("Helvetica"), QStringLiteral("Optima"), QStringLiteral("Times"),
        QStringLiteral("Cochin"), QStringLiteral("Courier"), QStringLiteral("Palatino"), QStringLiteral("Verdana"),
        QStringLiteral("Georgia"), QStringLiteral("Times New Roman"), QStringLiteral("Courier New"),
        QStringLiteral("Arial")};
    return families;
}

} // namespace jxtextformatbarrefresh

using namespace jxtextformatbarrefresh;

// The delegate's choice wins. Without one, the view with the keyboard focus in the bar's window is
// used. The result can be null, and callers have to check for it.
platform::TextView* JXTextFormatBarController::firstTextView() const
{
    if (m_delegate) {
        if (platform::TextView* textView
            = m_delegate->textViewForTextFormatBarController(const_cast<JXTextFormatBarController&>(*this)))
            return textView;
    }
    QWidget* window = m_view->window();
    // If the bar's view is itself the window, it has not been placed in one yet, so there is no
    // focus to ask for.
    if (!window || window == m_view.get())
        return nullptr;
    QWidget* focus = window->focusWidget();
    auto* textView = qobject_cast<platform::TextView*>(focus);
    if (!textView)
        return nullptr;
    // Every page of a multi-page layout edits through the first view.
    if (platform::LayoutManager* layoutManager = textView->layoutManager()) {
        if (platform::TextView* first = layoutManager->firstTextView())
            return first;
    }
    return textView;
}

// Accepts null and skips controls that are already in the wanted state, since this runs for nearly
// every control on each refresh.
void JXTextFormatBarController::setControlEnabled(QWidget* control, bool enabled)
{
    if (control && control->isEnabled() != enabled)
        control->setEnabled(enabled);
}

// Shows a value that the pop-up does not list, as an item tagged -2 at the top with a separator
// below it. There is at most one such item: if it is already there, just its title changes.
void JXTextFormatBarController::setCustomItem(QComboBox& popUp, const QString& title)
{
    const int custom = indexOfTag(popUp, -2);
    if (custom >= 0) {
        popUp.setItemText(custom, title);
    } else {
        // The separator goes in first, and the item inserted at 0 then pushes it down to 1.
        popUp.insertSeparator(0);
        popUp.insertItem(0, title);
        popUp.setItemData(0, qint64(-2), TagRole);
    }
    popUp.setCurrentIndex(0);
}

// Removes the item and then its separator, which has moved up to index 0. All later items move up
// by two, so an index found before this call is no longer valid.
void JXTextFormatBarController::removeCustomItem(QComboBox& popUp)
{
    if (indexOfTag(popUp, -2) != 0)
        return;
    popUp.removeItem(0);
    popUp.removeItem(0);
}

// Sets the enabled states on every call, because focus and editability can change while the text
// stays the same. The rest is skipped when the caller allows it and the attributes equal those of
// the last refresh.
void JXTextFormatBarController::updateControlsOnlyIfAttributesChanged(bool onlyIfChanged)
{
    // Nothing is touched while the bar is hidden or a colour popover is loading.
    if (!m_showsBar || m_foregroundColorButton->isLoadingPopover() || m_backgroundColorButton->isLoadingPopover())
        return;
    platform::TextView* textView = firstTextView();
    const bool canEditUnfocused = m_delegate && m_delegate->textFormatBarControllerCanEditUnfocussedTextView(*this);
    const bool listsAllowed
        = textView && JXTextViewAggregateText::canEditAggregateTextAttributesAtCurrentSelection(*textView);
    // The view must have the focus, unless the delegate allows editing without it, and must be
    // both rich text and editable. The later conditions build on this one, so wherever they hold
    // there is a text view.
    const bool active = m_enabled && textView && (ObjectFirstResponder::hasFirstResponder(textView) || canEditUnfocused)
        && textView->isRichText() && textView->isEditable();
    // Paragraph controls also need a view that uses the ruler.
    const bool ruler = active && textView->usesRuler();

    const bool fonts = active && !m_disablesFont;
    for (QWidget* control : {static_cast<QWidget*>(m_fontListPopUp), static_cast<QWidget*>(m_typefaceListPopUp),
             static_cast<QWidget*>(m_fontSizePopUp), static_cast<QWidget*>(m_showFontsButton)})
        setControlEnabled(control, fonts);
    const bool characters = active && !m_disablesCharacter;
    for (QWidget* control : {m_boldButton, m_italicButton, m_underlineButton})
        setControlEnabled(control, characters);
    const bool paragraphs = ruler && !m_disablesParagraph;
    for (QWidget* control : m_alignButtons)
        setControlEnabled(control, paragraphs);
    setControlEnabled(m_lineHeightPopUp, paragraphs);
    setControlEnabled(m_headerLevelPopUp, paragraphs);
    // A style can carry both kinds of formatting, so its controls need paragraph and character
    // changes to be allowed.
    const bool styles = paragraphs && !m_disablesCharacter;
    setControlEnabled(m_stylesPopUp, styles);
    setControlEnabled(m_stylesWithNamesPopUp, styles);
    for (JXColorPickerButton* button : {m_foregroundColorButton, m_backgroundColorButton}) {
        bool enabled = characters;
        if (enabled) {
            platform::MenuItemState item;
            // A colour button also depends on its own action: the view must answer it and have it
            // enabled at the moment.
            enabled = textView->answersCommand(button->action()) && textView->commandEnabled(button->action(), item);
        }
        setControlEnabled(button, enabled);
    }
    setControlEnabled(m_listsPopUp, paragraphs && listsAllowed);

    // Without a text view the style name is reset, while the other controls keep their last values
    // in a disabled state. Clearing the cache makes the next view start with a full refresh.
    if (!textView) {
        updateStyleNameWithTextView_attributes(nullptr, nullptr);
        m_currentAttribs.reset();
        return;
    }
    const platform::Attributes attributes = shownAttributes(*textView);
    if (onlyIfChanged && m_currentAttribs && *m_currentAttribs == attributes)
        return;
    m_currentAttribs = attributes;
    const QVariant fontValue = attributes.value(platform::FontAttributeName);
    const QFont font = JXFontAdditions::nonNilFontFromFont(
        fontValue.canConvert<QFont>() ? std::optional<QFont>(fontValue.value<QFont>()) : std::nullopt);

    // Family and face.
    updateRecentFontMenuItemWithCurrentFont(font);
    // Reads the family from the font pop-up, so it must come after the call above, which selects
    // the current family there.
    JXPopUpButtonFontAdditions::populateWithAvailableTypefacesForFontFamily(
        *m_typefaceListPopUp, m_fontListPopUp->currentText());
    JXPopUpButtonFontAdditions::selectTypefaceOfFont(*m_typefaceListPopUp, font);

    // Size: a listed whole size is selected, any other shows as the custom first item.
    const double size = font.pointSizeF();
    QString customSize;
    // Tests the first decimal. 12.5 gives 125, which leaves 5, so it is shown as "12.5"; 12 gives
    // 120, which leaves 0, and is looked up as a listed size.
    if (qint64(std::floor(size * 10)) % 10 != 0) {
        customSize = QString::asprintf("%.1f", size);
    } else {
        const int index = indexOfTag(*m_fontSizePopUp, qint64(size));
        if (index >= 0) {
            removeCustomItem(*m_fontSizePopUp);
            // Looked up again, because removing the custom item may have moved every index.
            m_fontSizePopUp->setCurrentIndex(indexOfTag(*m_fontSizePopUp, qint64(size)));
        } else {
            // A whole size that is not listed, such as 37, is shown without a decimal.
            customSize = QString::number(qint64(size));
        }
    }
    if (!customSize.isEmpty())
        setCustomItem(*m_fontSizePopUp, customSize);

    // Traits.
    const platform::FontTraitMask traits = platform::FontManager::traits(font);
    m_boldButton->setChecked(traits & platform::BoldFontMask);
    m_italicButton->setChecked(traits & platform::ItalicFontMask);
    m_underlineButton->setChecked(attributes.value(platform::UnderlineStyleAttributeName).toLongLong() != 0);

    // Alignment; natural follows the writing direction.
    const std::optional<platform::ParagraphStyle> paragraph = paragraphStyleIn(attributes);
    platform::TextAlignment alignment = paragraph ? paragraph->alignment() : platform::TextAlignment::Natural;
    if (alignment == platform::TextAlignment::Natural) {
        const bool rightToLeft
            = (paragraph && paragraph->baseWritingDirection() == platform::WritingDirection::RightToLeft)
            || textView->layoutDirection() == Qt::RightToLeft;
        alignment = rightToLeft ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    }
    // The order left, center, right, justified matches the tags that changeAlignment reads.
    // Natural has no button, which is why it was resolved to left or right above.
    m_alignButtons[0]->setChecked(alignment == platform::TextAlignment::Left);
    m_alignButtons[1]->setChecked(alignment == platform::TextAlignment::Center);
    m_alignButtons[2]->setChecked(alignment == platform::TextAlignment::Right);
    m_alignButtons[3]->setChecked(alignment == platform::TextAlignment::Justified);

    // Header level.
    const int headerIndex = indexOfTag(*m_headerLevelPopUp, paragraph ? qint64(paragraph->headerLevel()) : 0);
    // A level that the pop-up does not list leaves its selection as it was.
    if (headerIndex >= 0)
        m_headerLevelPopUp->setCurrentIndex(headerIndex);

    // Line height: the listed multiple nearest in tenths, else the custom first item.
    double multiple = paragraph ? paragraph->lineHeightMultiple() : 0;
    // A multiple of 0 means none is set, and is shown as single spacing. The negated test also
    // catches a value that is not a number.
    if (!(multiple > 0))
        multiple = 1.0;
    // Tags are in tenths, as in changeLineSpacing. 1.5 looks for 15, and 1.24 rounds to 12 and
    // selects 1.2 if that is listed.
    const int heightIndex = indexOfTag(*m_lineHeightPopUp, roundedTag(multiple * 10));
    if (heightIndex >= 0) {
        removeCustomItem(*m_lineHeightPopUp);
        m_lineHeightPopUp->setCurrentIndex(indexOfTag(*m_lineHeightPopUp, roundedTag(multiple * 10)));
    } else {
        QString title = QString::number(multiple, 'f', 2);
        // Trims trailing zeros and then the point: "1.70" becomes "1.7" and "2.00" becomes "2".
        // The test for a point stops the loop there, so "10.00" ends as "10" and not "1".
        while (title.contains(u'.') && (title.endsWith(u'0') || title.endsWith(u'.')))
            title.chop(1);
        setCustomItem(*m_lineHeightPopUp, title);
    }

    updateStyleNameWithTextView_attributes(textView, &attributes);
}

// --- Style name
// --------------------------------------------------------------------------------------------------------

QString JXTextFormatBarController::shownStyleName() const
{
    return m_stylesWithNamesPopUp->text();
}

void JXTextFormatBarController::updateStyleNameWithTextView_attributes(
    platform::TextView* textView, const platform::Attributes* attributes)
{
    // The name appears in the named pop-up alone, so there is nothing to do while that is removed
    // or replaced by the compact button.
    if (!m_showsStylesButton || m_showsCompactStyles)
        return;
    // The cast gives null for a null view and for other kinds of text view. Without a manager no
    // style can be looked up, and the name falls back to "No Style".
    auto* baseView = dynamic_cast<JXBaseTextView*>(textView);
    JXStylesManager* manager = baseView ? baseView->stylesManager() : nullptr;
    const QString paragraphID = attributes ? attributes->value(JXParagraphStyleIDAttributeName).toString() : QString();
    const QString characterID = attributes ? attributes->value(JXCharacterStyleIDAttributeName).toString() : QString();
    QString name;
    QString image;
    const auto nameOf = [manager](const QString& uuid) {
        const JXStyleRef style = manager ? manager->styleWithID(uuid) : JXStyleRef();
        return style ? style->name() : QString();
    };
    if (!paragraphID.isEmpty()) {
        const JXStyleRef paragraphStyle = manager ? manager->styleWithID(paragraphID) : JXStyleRef();
        name = paragraphStyle ? paragraphStyle->name() : QString();
        // The type picks the image further down: 1 gives the character one, 0 the combined one and
        // anything else the paragraph one. An unknown paragraph style counts as 2.
        qint64 type = paragraphStyle ? paragraphStyle->type() : 2;
        bool characterOnly = false;
        if (!characterID.isEmpty()) {
            const QString characterName = nameOf(characterID);
            if (!name.isEmpty()) {
                if (!characterName.isEmpty()) {
                    // Styles called "Body" and "Strong" show as "Body + Strong", and the type is
                    // set to 0 to get the combined image.
                    name = QStringLiteral("%1 + %2").arg(name, characterName);
                    type = 0;
                }
            } else {
                // The paragraph style gave no name, so the character style stands alone, with its
                // own image.
                name = characterName;
                characterOnly = true;
            }
        }
        if (characterOnly || type == 1)
            image = QStringLiteral("FormatBar_StylesCharOnlyTemplate");
        else
            image = type == 0 ? QStringLiteral("FormatBar_StylesTemplate")
                              : QStringLiteral("FormatBar_StylesParaOnlyTemplate");
    } else if (!characterID.isEmpty()) {
        name = nameOf(characterID);
        image = QStringLiteral("FormatBar_StylesCharOnlyTemplate");
    }
    if (name.isEmpty())
        name = manager ? manager->noStyleName() : platform::localized("No Style");
    m_styleImageName = image;
    // The images' freedesktop stand-ins: a paragraph mark, a character mark, or both.
    QIcon icon;
    if (image == QLatin1String("FormatBar_StylesTemplate"))
        icon = QIcon::fromTheme(QStringLiteral("format-text-direction-ltr"));
    else if (image == QLatin1String("FormatBar_StylesParaOnlyTemplate"))
        icon = QIcon::fromTheme(QStringLiteral("format-justify-left"));
    else if (!image.isEmpty())
        icon = QIcon::fromTheme(QStringLiteral("format-text-italic"));
    m_stylesWithNamesPopUp->setIcon(icon);
    m_stylesWithNamesPopUp->setText(name);
}

// --- Recent families
// ---------------------------------------------------------------------------------------------------

void JXTextFormatBarController::updateRecentFontMenuItemWithCurrentFont(const std::optional<QFont>& font)
{
    const QString family = font ? platform::FontManager::familyName(*font) : QString();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // An absent key and a stored empty list both read as an empty list here. The check below tells
    // them apart, so the defaults replace just the absent one.
    QStringList recent = defaults.stringArrayForKey(JXFormatBarRecentFontsKey);
    if (!defaults.objectForKey(JXFormatBarRecentFontsKey).isValid())
        recent = defaultRecentFamilies();
    QStringList list;
    for (const QString& name : recent) {
        if (list.size() >= 5)
            break;
        // Repeated and unavailable families are dropped, and do not use up one of the five places.
        if (!list.contains(name) && platform::FontManager::isFamilyAvailable(name))
            list.append(name);
    }
    int current = 0;
    if (!family.isEmpty()) {
        // A family already in the list is selected where it stands, so the menu does not reorder
        // itself. A new one goes in front and pushes out the fifth: Georgia added to Helvetica,
        // Optima, Times, Cochin, Courier gives Georgia, Helvetica, Optima, Times, Cochin.
        current = int(list.indexOf(family));
        if (current < 0) {
            if (list.size() >= 5)
                list.removeLast();
            list.prepend(family);
            current = 0;
        }
    }
    // Written just when something changed or nothing was stored yet, because this runs on each
    // full refresh.
    if (list != recent || !defaults.objectForKey(JXFormatBarRecentFontsKey).isValid())
        defaults.setObject(JXFormatBarRecentFontsKey, list);

    // The block above "Show Fonts...", ended by a separator tagged -24.
    const int blockEnd = indexOfTag(*m_fontListPopUp, -24);
    // Each removal moves the next item up to 0, so the block goes item by item, separator
    // included. Without a block the end is -1 and the loop does not run.
    for (int index = 0; index <= blockEnd; ++index)
        m_fontListPopUp->removeItem(0);
    if (!list.isEmpty()) {
        m_fontListPopUp->insertSeparator(0);
        m_fontListPopUp->setItemData(0, qint64(-24), TagRole);
        // The separator is in already, and the names are inserted backwards at 0, so they end up
        // above it in list order. Its tag lets the next call find the end of the block.
        for (qsizetype index = list.size() - 1; index >= 0; --index)
            m_fontListPopUp->insertItem(0, list.at(index));
    }
    // The block starts at index 0, so a position in the list is also the position in the pop-up.
    if (m_fontListPopUp->count() > current)
        m_fontListPopUp->setCurrentIndex(current);
}

// --- Menus that fill as they open
// --------------------------------------------------------------------------------------

void JXTextFormatBarController::fillStylesMenu(QToolButton* popUp)
{
    platform::Menu* menu = stylesMenu(popUp);
    // Emptied before the manager is checked, so a view without styles gets an empty menu and not
    // the items of an earlier one.
    menu->removeAllItems();
    auto* textView = dynamic_cast<JXBaseTextView*>(firstTextView());
    JXStylesManager* manager = textView ? textView->stylesManager() : nullptr;
    if (!manager)
        return;
    std::unique_ptr<platform::Menu> styles
        = manager
              ->menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts(
                  jxcommand::applyStyle, manager, true, QString(), true, !m_usesSimplifiedLayout, false);
    const platform::Attributes attributes = shownAttributes(*textView);
    const QString paragraphID = attributes.value(JXParagraphStyleIDAttributeName).toString();
    const QString characterID = attributes.value(JXCharacterStyleIDAttributeName).toString();
    for (platform::MenuItem* item : styles->items()) {
        // The manager's menu is a temporary that is destroyed at the end of this method, together
        // with what it owns, so copies go into the lasting menu.
        platform::MenuItem* copy = JXMenuAdditions::copyOfItem(*item);
        copy->setEnabled(item->isEnabled());
        // Just the items that apply a style through this manager get a tick. Others, such as a
        // panel option, are copied without a change of state.
        if (copy->actionName() == jxcommand::applyStyle && copy->target() == manager) {
            const QVariant represented = copy->representedObject();
            bool on = false;
            // An item without an identifier stands for no style, and is ticked when the text has
            // neither a paragraph nor a character style. Otherwise either identifier may match, so
            // two items can be ticked at once.
            if (!represented.isValid() || represented.toString().isEmpty())
                on = paragraphID.isEmpty() && characterID.isEmpty();
            else
                on = represented.toString() == paragraphID || represented.toString() == characterID;
            copy->setState(on ? platform::ControlState::On : platform::ControlState::Off);
        }
        menu->addItem(copy);
    }
    // The delegate comes last, so it gets the complete menu with its ticks and can still change
    // it.
    if (m_delegate)
        m_delegate->textFormatBarController_willShowStylesMenu_forStylesManager(*this, *menu, manager);
}

void JXTextFormatBarController::tickListsMenu()
{
    platform::TextView* textView = firstTextView();
    std::shared_ptr<platform::TextList> list;
    if (textView) {
        const std::optional<platform::ParagraphStyle> paragraph
            = paragraphStyleIn(JXTextViewAdditions::currentAttributes(*textView));
        // Nested lists run from outer to inner, so the last one is the list directly around the
        // text.
        if (paragraph && !paragraph->textLists().isEmpty())
            list = paragraph->textLists().last();
    }
    const QList<platform::MenuItem*> items = m_listsMenu->items();
    // The loop stops one short, so the last item is left without a tick of its own.
    for (int index = 0; index + 1 < items.size(); ++index) {
        platform::MenuItem* item = items.at(index);
        if (item->isSeparator())
            continue;
        const QVariantList format = item->representedObject().toList();
        bool on = false;
        if (list) {
            // A list item carries a pair of marker format and options, and both must match. Lists
            // with the same marker but different options are told apart.
            on = format.size() == 2 && format.at(0).toString() == list->markerFormat()
                && format.at(1).toLongLong() == qint64(list->listOptions());
        } else {
            // Outside a list, the items that carry no such pair are ticked, as they stand for no
            // list.
            on = !item->representedObject().isValid() || format.size() != 2;
        }
        item->setState(on ? platform::ControlState::On : platform::ControlState::Off);
    }
}

void JXTextFormatBarController::updatePopUpColors()
{
    // Dark mode uses white at a quarter opacity, which lets the bar show through. Light mode uses
    // an opaque grey, slightly darker for bar style 1.
    QColor color;
    if (JXViewAdditions::usesDarkMode(m_view.get()))
        color = QColor::fromRgbF(1, 1, 1, 0.25f);
    else
        color = formatBarStyle() == 1 ? QColor::fromRgbF(0.91f, 0.91f, 0.91f) : QColor::fromRgbF(0.97f, 0.97f, 0.97f);
    for (QWidget* popUp : {static_cast<QWidget*>(m_stylesWithNamesPopUp), static_cast<QWidget*>(m_fontListPopUp),
             static_cast<QWidget*>(m_typefaceListPopUp), static_cast<QWidget*>(m_fontSizePopUp),
             static_cast<QWidget*>(m_lineHeightPopUp), static_cast<QWidget*>(m_headerLevelPopUp)}) {
        // The colour is given both as a property and as the palette's button colour, so the two
        // should be changed together.
        popUp->setProperty("popUpBackgroundColor", color);
        QPalette palette = popUp->palette();
        palette.setColor(QPalette::Button, color);
        popUp->setPalette(palette);
    }
}
