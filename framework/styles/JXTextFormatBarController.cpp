// The format bar controller: its controls, showing the bar above a content view, its modes and the
// notifications it follows.

#include "JXTextFormatBarController.h"

#include "framework/controls/JXColoredPopUpButton.h"
#include "framework/controls/JXRoundedToggleButton.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXPopUpButtonFontAdditions.h"
#include "framework/styles/JXColorPickerButton.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/styles/JXTextFormatBar.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextListPopUp.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QToolButton>

JXTextFormatBarControllerDelegate::~JXTextFormatBarControllerDelegate() = default;

platform::TextView* JXTextFormatBarControllerDelegate::textViewForTextFormatBarController(JXTextFormatBarController&)
{
    return nullptr;
}

bool JXTextFormatBarControllerDelegate::textFormatBarControllerCanEditUnfocussedTextView(JXTextFormatBarController&)
{
    return false;
}

void JXTextFormatBarControllerDelegate::textFormatBarController_willShowStylesMenu_forStylesManager(
    JXTextFormatBarController&, platform::Menu&, JXStylesManager*)
{
}

namespace jxtextformatbarcontroller {

constexpr int BarHeight = 30;

// Makes a button that leaves the keyboard focus in the text view when clicked. The fallback text
// appears when the icon theme lacks the icon: without "format-text-bold" the button reads "B".
QToolButton* toggleButton(QWidget* parent, const QString& iconName, const QString& fallback, const QString& tip)
{
    auto* button = new JXRoundedToggleButton(parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tip);
    const QIcon icon = QIcon::fromTheme(iconName);
    if (icon.isNull())
        button->setText(fallback);
    else
        button->setIcon(icon);
    return button;
}

QComboBox* popUp(QWidget* parent)
{
    auto* combo = new JXColoredPopUpButton(parent);
    combo->setFocusPolicy(Qt::NoFocus);
    combo->setMaxVisibleItems(24);
    return combo;
}

// Titles may be localized, so code should tell items apart by the tag and not by the text. The new
// item is the last one, hence count less one.
void addTaggedItem(QComboBox& combo, const QString& title, qint64 tag)
{
    combo.addItem(title);
    combo.setItemData(combo.count() - 1, tag, JXTextFormatBarController::TagRole);
}

// The menu opens on the press itself, so the button has no separate click action; the choices are
// handled by the menu's items.
QToolButton* pullDown(QWidget* parent, platform::Menu* menu, bool colored = false)
{
    QToolButton* button = colored ? new JXColoredPullDownButton(parent) : new QToolButton(parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(menu);
    return button;
}

} // namespace jxtextformatbarcontroller

using namespace jxtextformatbarcontroller;

// The two parent widgets come first because loadInterface puts each control into one of them: the
// bar for controls in use, m_offBar for those kept out of it. The observers and commands follow,
// since their handlers reach for the controls.
JXTextFormatBarController::JXTextFormatBarController()
    : m_view(std::make_unique<JXTextFormatBar>())
    , m_offBar(std::make_unique<QWidget>())
{
    loadInterface();
    observeNotifications();
    registerCommands();
}

JXTextFormatBarController::~JXTextFormatBarController()
{
    // The handlers capture this controller, so they must be gone before its members are.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_contentView)
        m_contentView->removeEventFilter(this);
    // The bar goes with the members, after the pointers its filter compares with: the filter ends first.
    if (m_view)
        m_view->removeEventFilter(this);
    // A bar still shown leaves the content view as it found it.
    if (m_showsBar && m_contentView)
        hideBar();
    // The bar may still have a parent that isn't the content view, such as a full-screen holder.
    // It is detached before the unique pointer deletes it.
    if (m_view && m_view->parentWidget())
        m_view->setParent(nullptr);
}

// --- Loading the interface
// ---------------------------------------------------------------------------------------------

void JXTextFormatBarController::makeControls()
{
    // Controls are children of this inner view, not of m_view. Being its child is what
    // isControlInBar takes as being in the bar.
    QWidget* bar = m_formatBarView;
    m_namedStylesMenu = new platform::Menu(QString(), bar);
    m_compactStylesMenu = new platform::Menu(QString(), bar);
    m_stylesWithNamesPopUp = pullDown(bar, m_namedStylesMenu, true);
    m_stylesWithNamesPopUp->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_stylesWithNamesPopUp->setToolTip(platform::localized("Styles"));
    m_stylesWithNamesPopUp->setGeometry(5, 5, 200, 20);
    // The compact pop-up starts outside the bar, so the wide one with names is the initial choice.
    // Both are built once and differ in width, 40 against 200, which the show-fonts button's
    // position relies on.
    m_stylesPopUp = pullDown(m_offBar.get(), m_compactStylesMenu, true);
    m_stylesPopUp->setToolTip(platform::localized("Styles"));
    const QIcon stylesIcon = QIcon::fromTheme(QStringLiteral("format-text-code"));
    if (stylesIcon.isNull())
        m_stylesPopUp->setText(QStringLiteral("\u00b6"));
    else
        m_stylesPopUp->setIcon(stylesIcon);
    m_stylesPopUp->setGeometry(5, 7, 40, 16);

    // Named by their tips for screen readers too (the pop-ups show only their choice).
    m_fontListPopUp = popUp(bar);
    m_fontListPopUp->setToolTip(platform::localized("Font"));
    m_fontListPopUp->setGeometry(210, 5, 130, 20);
    m_typefaceListPopUp = popUp(bar);
    m_typefaceListPopUp->setToolTip(platform::localized("Typeface"));
    m_typefaceListPopUp->setGeometry(342, 5, 90, 20);
    m_fontSizePopUp = popUp(bar);
    m_fontSizePopUp->setToolTip(platform::localized("Font Size"));
    m_fontSizePopUp->setGeometry(434, 5, 52, 20);
    // The tag is the point size itself. The separator below takes an index of its own without a
    // tag, so an item's index doesn't lead to its size, and "Other..." carries -1, which no size
    // uses.
    for (int size : {8, 9, 10, 11, 12, 13, 14, 16, 18, 24, 36, 48, 64, 72, 96, 144, 288})
        addTaggedItem(*m_fontSizePopUp, QString::number(size), size);
    m_fontSizePopUp->insertSeparator(m_fontSizePopUp->count());
    addTaggedItem(*m_fontSizePopUp, platform::localized("Other..."), -1);

    m_boldButton
        = toggleButton(bar, QStringLiteral("format-text-bold"), QStringLiteral("B"), platform::localized("Bold"));
    m_boldButton->setProperty("tag", qint64(2));
    m_boldButton->setGeometry(492, 6, 24, 19);
    m_italicButton
        = toggleButton(bar, QStringLiteral("format-text-italic"), QStringLiteral("I"), platform::localized("Italic"));
    m_italicButton->setProperty("tag", qint64(1));
    m_italicButton->setGeometry(518, 6, 24, 19);
    m_underlineButton = toggleButton(
        bar, QStringLiteral("format-text-underline"), QStringLiteral("U"), platform::localized("Underline"));
    m_underlineButton->setGeometry(544, 6, 24, 19);

    const char* alignIcons[4]
        = {"format-justify-left", "format-justify-center", "format-justify-right", "format-justify-fill"};
    const char* alignTitles[4] = {"Align Left", "Center", "Align Right", "Justify"};
    const char* alignFallbacks[4] = {"L", "C", "R", "J"};
    // The four buttons touch each other: their left edges are 576, 600, 624 and 648, and the last
    // ends at 672, short of the line-height image at 680.
    for (int tag = 0; tag < 4; ++tag) {
        m_alignButtons[tag] = toggleButton(bar, QString::fromLatin1(alignIcons[tag]),
            QString::fromLatin1(alignFallbacks[tag]), platform::localized(QString::fromLatin1(alignTitles[tag])));
        m_alignButtons[tag]->setProperty("tag", qint64(tag));
        m_alignButtons[tag]->setGeometry(576 + tag * 24, 6, 24, 19);
    }

    m_lineHeightImageView = new QLabel(bar);
    const QIcon lineHeightIcon = QIcon::fromTheme(QStringLiteral("format-line-spacing-normal"));
    if (lineHeightIcon.isNull())
        m_lineHeightImageView->setText(QStringLiteral("\u2195"));
    else
        m_lineHeightImageView->setPixmap(lineHeightIcon.pixmap(16, 16));
    m_lineHeightImageView->setAlignment(Qt::AlignCenter);
    m_lineHeightImageView->setGeometry(680, 7, 16, 16);
    m_lineHeightPopUp = popUp(bar);
    m_lineHeightPopUp->setToolTip(platform::localized("Line Spacing"));
    m_lineHeightPopUp->setGeometry(698, 5, 56, 20);
    // Tags are ten times the spacing, which keeps them whole numbers: 1.5 is stored as 15. As with
    // the sizes, -1 marks "Other...".
    for (const auto& [title, tag] : std::initializer_list<std::pair<const char*, int>> {
             {"1.0", 10}, {"1.1", 11}, {"1.2", 12}, {"1.5", 15}, {"2.0", 20}, {"2.5", 25}, {"3.0", 30}})
        addTaggedItem(*m_lineHeightPopUp, QString::fromLatin1(title), tag);
    m_lineHeightPopUp->insertSeparator(m_lineHeightPopUp->count());
    addTaggedItem(*m_lineHeightPopUp, platform::localized("Other..."), -1);

    // This pop-up begins outside the bar, so its x of 0 isn't a place among the bar's controls.
    m_headerLevelPopUp = popUp(m_offBar.get());
    m_headerLevelPopUp->setToolTip(platform::localized("Header Level"));
    m_headerLevelPopUp->setGeometry(0, 5, 90, 20);
    addTaggedItem(*m_headerLevelPopUp, platform::localized("No Header"), 0);
    // The tag equals the level, and 0 above stands for no header, so the tag can be used without a
    // lookup.
    for (int level = 1; level <= 6; ++level)
        addTaggedItem(*m_headerLevelPopUp, platform::localized("Header %1").arg(level), level);

    m_foregroundColorButton = new JXColorPickerButton(bar);
    m_foregroundColorButton->setToolTip(platform::localized("Text Color"));
    m_foregroundColorButton->setGeometry(762, 6, 40, 19);
    m_backgroundColorButton = new JXColorPickerButton(bar);
    m_backgroundColorButton->setToolTip(platform::localized("Highlight Color"));
    m_backgroundColorButton->setGeometry(806, 6, 40, 19);

    m_listsMenu = new platform::Menu(QString(), bar);
    m_listsPopUp = pullDown(bar, m_listsMenu);
    m_listsPopUp->setToolTip(platform::localized("Lists"));
    const QIcon listIcon = QIcon::fromTheme(QStringLiteral("format-list-unordered"));
    if (listIcon.isNull())
        m_listsPopUp->setText(QStringLiteral("\u2022\u2014"));
    else
        m_listsPopUp->setIcon(listIcon);
    m_listsPopUp->setGeometry(854, 5, 40, 20);

    // The indicator waits outside the bar too, as the compact styles pop-up does.
    m_overflowIndicator = new QLabel(m_offBar.get());
    m_overflowIndicator->setText(QStringLiteral("\u00bb"));
    m_overflowIndicator->setAlignment(Qt::AlignCenter);
    m_overflowIndicator->setToolTip(platform::localized("Widen the window to show every control."));
}

void JXTextFormatBarController::loadInterface()
{
    m_view->resize(910, BarHeight);
    // The outer view paints the background and this inner one carries the controls. The event
    // filter keeps the inner view at the outer one's size.
    m_formatBarView = new QWidget(m_view.get());
    m_formatBarView->setGeometry(0, 0, 910, BarHeight);
    makeControls();

    // Family pop-up: "Show Fonts...", a separator, the families; the recent block goes above.
    JXPopUpButtonFontAdditions::populateWithAvailableFonts(*m_fontListPopUp);
    // Both insertions are at index 0, so they run in reverse: the separator goes in first and is
    // pushed to 1 by "Show Fonts...", with the families from 2 on. The tag -1 sets the command
    // apart from the families.
    m_fontListPopUp->insertSeparator(0);
    m_fontListPopUp->insertItem(0, platform::localized("Show Fonts..."));
    m_fontListPopUp->setItemData(0, qint64(-1), TagRole);
    // No text has been looked at yet, so there is no current font to pass.
    updateRecentFontMenuItemWithCurrentFont(std::nullopt);

    // Colour buttons.
    m_foregroundColorButton->setColor(Qt::black);
    m_foregroundColorButton->setDefaultColor(Qt::black);
    m_foregroundColorButton->setAction(jxcommand::changeForegroundColorFromMenu);
    m_foregroundColorButton->setUsesCustomActionAndTargetForColorPanelAction(true);
    // This reads back the colour setCurrentHighlightColor stored. With nothing valid stored, the
    // button starts yellow.
    const QColor stored = platform::UserDefaults::standard().colorForKey(JXFormatBarHighlightColorKey);
    m_backgroundColorButton->setColor(stored.isValid() ? stored : JXColorAdditions::yellowHighlightColor());
    m_backgroundColorButton->setColors({JXColorAdditions::yellowHighlightColor(),
        JXColorAdditions::orangeHighlightColor(), JXColorAdditions::pinkHighlightColor(),
        JXColorAdditions::greenHighlightColor(), JXColorAdditions::blueHighlightColor()});
    m_backgroundColorButton->setDefaultColor(Qt::white);
    m_backgroundColorButton->setAction(jxcommand::changeBackgroundColorFromMenu);
    m_backgroundColorButton->setUsesCustomActionAndTargetForColorPanelAction(true);

    // Lists: the items of the standard list pop-up, one menu item each after the title item.
    m_listsItems = std::make_unique<JXTextListPopUp>(
        JXBaseTextView::standardListMenuRepresentedObjects(), platform::localized("Other..."));
    // The menu is built from m_listsItems, which stays a member because the handlers keep indexes
    // into it. Rebuilding that list without rebuilding the menu would make the indexes point at
    // other items.
    for (qsizetype index = 1; index < m_listsItems->numberOfItems(); ++index) {
        const JXTextListPopUp::Item& item = m_listsItems->itemAtIndex(index);
        if (item.separator) {
            m_listsMenu->addSeparatorItem();
            continue;
        }
        platform::MenuItem* menuItem = m_listsMenu->addItem(item.title);
        menuItem->setRepresentedObject(item.representedObject);
        // The index counts in m_listsItems, not in the menu. The title at 0 is left out of the
        // menu, so the menu's first item, at position 0, has tag 1.
        menuItem->setTag(index);
        menuItem->setHandler([this, index](platform::MenuItem&) { chooseListItem(int(index)); });
    }
    m_listsMenu->setAutoenablesItems(false);
    // The ticks are set when the menu asks for an update, so they follow the text at that time and
    // needn't be kept current in between.
    m_listsMenu->setNeedsUpdateHandler([this](platform::Menu&) { tickListsMenu(); });

    // The styles pop-ups keep the enabled states the styles menu gives their items.
    m_namedStylesMenu->setAutoenablesItems(false);
    m_compactStylesMenu->setAutoenablesItems(false);
    // Both menus are filled through the same function, and the pop-up passed tells it which one;
    // nothing is put into them here.
    m_namedStylesMenu->setNeedsUpdateHandler([this](platform::Menu&) { fillStylesMenu(m_stylesWithNamesPopUp); });
    m_compactStylesMenu->setNeedsUpdateHandler([this](platform::Menu&) { fillStylesMenu(m_stylesPopUp); });

    // The show-fonts button stands in for the three font pop-ups when space is short.
    m_buttonYPos = 4.0;
    // The row of the pop-ups is taken from the font pop-up's frame, 5, before the heights change
    // below.
    m_popUpYPos = m_fontListPopUp->y();
    m_showFontsButton = new QToolButton(m_offBar.get());
    m_showFontsButton->setAutoRaise(true);
    m_showFontsButton->setFocusPolicy(Qt::NoFocus);
    m_showFontsButton->setToolTip(platform::localized("Show the fonts panel."));
    const QIcon fontsIcon = QIcon::fromTheme(QStringLiteral("preferences-desktop-font"));
    if (fontsIcon.isNull())
        m_showFontsButton->setText(QStringLiteral("A"));
    else
        m_showFontsButton->setIcon(fontsIcon);
    // The button takes the place the font pop-up would have once the compact styles pop-up
    // replaces the wide one: 210 - (200 - 40) = 50, just right of the compact one, which ends at
    // 45. The widths must therefore be final by now.
    m_showFontsButton->setGeometry(
        m_fontListPopUp->x() - (m_stylesWithNamesPopUp->width() - m_stylesPopUp->width()), int(m_buttonYPos), 23, 19);

    // Taller pop-ups than the plain frames.
    const auto taller = [](QWidget* control, int by) { control->resize(control->width(), control->height() + by); };
    taller(m_stylesPopUp, 2);
    for (QWidget* control : {static_cast<QWidget*>(m_stylesWithNamesPopUp), static_cast<QWidget*>(m_fontListPopUp),
             static_cast<QWidget*>(m_typefaceListPopUp), static_cast<QWidget*>(m_fontSizePopUp),
             static_cast<QWidget*>(m_lineHeightPopUp), static_cast<QWidget*>(m_headerLevelPopUp)})
        taller(control, 1);
    taller(m_listsPopUp, 2);

    // Control actions.
    connect(m_fontListPopUp, &QComboBox::activated, this, [this] { changeFont(m_fontListPopUp); });
    // Qt emits activated for a user's choice only, not when code sets the current item. The bar
    // can therefore show the text's attributes in its pop-ups without applying them back to the
    // text.
    connect(m_typefaceListPopUp, &QComboBox::activated, this, [this] { changeFont(m_typefaceListPopUp); });
    connect(m_fontSizePopUp, &QComboBox::activated, this, [this] { changeFont(m_fontSizePopUp); });
    connect(m_lineHeightPopUp, &QComboBox::activated, this, [this] { changeLineSpacing(m_lineHeightPopUp); });
    connect(m_headerLevelPopUp, &QComboBox::activated, this, [this] { chooseHeaderLevel(); });
    connect(m_boldButton, &QToolButton::clicked, this, [this] { changeFontTrait(m_boldButton); });
    connect(m_italicButton, &QToolButton::clicked, this, [this] { changeFontTrait(m_italicButton); });
    // Underline goes to the text view as a command, unlike bold and italic, which this controller
    // handles itself. The refresh comes after the command, so the controls are read from the text
    // as changed.
    connect(m_underlineButton, &QToolButton::clicked, this, [this] {
        sendToTextView(platform::command::underline, m_underlineButton);
        updateControlsOnlyIfAttributesChanged(false);
    });
    // The button is captured by value, so each connection keeps its own one as the sender of
    // changeAlignment.
    for (QToolButton* button : m_alignButtons)
        connect(button, &QToolButton::clicked, this, [this, button] { changeAlignment(button); });
    connect(m_showFontsButton, &QToolButton::clicked, this,
        [this] { sendToTextView(platform::command::orderFrontFontPanel, m_showFontsButton); });

    buildCachedControlLists();
    updatePopUpColors();
    // The filter goes in last because it answers a resize by updating the visible items, which
    // needs the controls and their lists. The resize at the start of this method passes without
    // it.
    m_view->installEventFilter(this);
}

// --- Notifications
// -----------------------------------------------------------------------------------------------------

void JXTextFormatBarController::observeNotifications()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // With a null object the observer hears of every text view, so the handler picks out its own.
    // It acts only when text is selected: typing a letter leaves an insertion point and causes no
    // refresh here, while a change that leaves five characters selected does. An insertion point
    // is served by the two observers below.
    center.addObserver(this, platform::TextDidChangeNotification, nullptr, [this](const platform::Notification& note) {
        platform::TextView* textView = firstTextView();
        if (textView && note.object == textView && textView->selectedRange().length > 0)
            updateControls();
    });
    // The object is tested for null first; otherwise a notification without an object would match
    // when there is no text view.
    const auto refreshForTextView = [this](const platform::Notification& note) {
        if (note.object && note.object == firstTextView())
            updateControls();
    };
    center.addObserver(this, platform::TextViewDidChangeTypingAttributesNotification, nullptr, refreshForTextView);
    // Qt moves the selection without touching the typing attributes' notice, so the selection is followed too.
    center.addObserver(this, platform::TextViewDidChangeSelectionNotification, nullptr, refreshForTextView);
    // Shared by the two colour notifications. A change counts when its widget is in the content
    // view's window, even if it isn't the current text view; changes in other windows and those
    // without a content view are dropped.
    const auto followColor = [this](const platform::Notification& note, bool background) {
        const auto* object = static_cast<const QObject*>(note.object);
        const auto* widget = qobject_cast<const QWidget*>(object);
        if (!widget || !m_contentView || widget->window() != m_contentView->window())
            return;
        const QVariant color = note.userInfo.value(QStringLiteral("Color"));
        // A notification without a "Color" entry leaves the button as it is. An entry holding an
        // invalid colour still passes, and is then shown but, for a highlight, not stored.
        if (!color.isValid())
            return;
        if (background)
            setCurrentHighlightColor(color.value<QColor>());
        else
            m_foregroundColorButton->setColor(color.value<QColor>());
    };
    center.addObserver(this, JXBaseTextViewDidChangeForegroundColorNotification, nullptr,
        [followColor](const platform::Notification& note) { followColor(note, false); });
    center.addObserver(this, JXBaseTextViewDidChangeBackgroundColorNotification, nullptr,
        [followColor](const platform::Notification& note) { followColor(note, true); });
    const auto styleNames = [this](const platform::Notification& note) {
        auto* textView = dynamic_cast<JXBaseTextView*>(firstTextView());
        // Managers of other documents post the same notifications; only the one belonging to the
        // current text view matters.
        if (!textView || !note.object || note.object != textView->stylesManager())
            return;
        // A selection is judged by its first character: for location 10 and length 4 the
        // attributes are read at index 10. A length above 0 also ensures there is a character at
        // that index. At an insertion point the typing attributes are used instead.
        const platform::Attributes attributes = textView->selectedRange().length > 0
            ? textView->textStorage()->attributesAtIndex(textView->selectedRange().location)
            : textView->typingAttributes();
        updateStyleNameWithTextView_attributes(textView, &attributes);
    };
    center.addObserver(this, JXStylesManagerDidUpdateStyleDefinitionsNotification, nullptr, styleNames);
    center.addObserver(this, JXStylesManagerDidChangeNoStyleNameNotification, nullptr, styleNames);
    // Observed for this bar's view only, so a click in another window's bar doesn't move the focus
    // here.
    center.addObserver(this, JXFormatBarWasClickedNotification, m_view.get(), [this](const platform::Notification&) {
        if (platform::TextView* textView = firstTextView())
            textView->setFocus(Qt::MouseFocusReason);
    });
    // The keyboard focus moving is this system's first-responder change.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Qt passes null when no widget has the focus, for example when the application becomes
        // inactive; the controls then keep their state. Focus moves in other windows are ignored
        // as well.
        if (m_showsBar && now && now->window() == m_view->window())
            updateControls();
    });
}

bool JXTextFormatBarController::eventFilter(QObject* watched, QEvent* event)
{
    // The inner view must have the new size before the visible items are chosen.
    if (watched == m_view.get() && event->type() == QEvent::Resize) {
        m_formatBarView->resize(m_view->size());
        updateVisibleItems();
    } else if (watched == m_contentView && event->type() == QEvent::Resize && m_showsBar && !m_barInLayout) {
        // Reached only in frame mode: there no layout follows the content view's size, so the bar
        // and the container are placed by hand.
        placeInFrameMode();
    } else if (watched == m_view.get()
        && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)) {
        updatePopUpColors();
    }
    // The event goes on to its widget, since the filter watches without consuming anything.
    return QObject::eventFilter(watched, event);
}

// --- Showing the bar
// ---------------------------------------------------------------------------------------------------

void JXTextFormatBarController::setContentView(QWidget* contentView)
{
    if (contentView == m_contentView)
        return;
    // Remembered because hiding the bar clears m_showsBar. A shown bar is taken out of the old
    // view and shown in the new one, and each of the two steps posts its own toggle notification.
    // With a null new view the bar ends hidden, and a later content view doesn't bring it back by
    // itself.
    const bool shown = m_showsBar;
    if (m_contentView) {
        if (shown)
            setContentViewShowsTextFormatBar(false);
        m_contentView->removeEventFilter(this);
    }
    m_contentView = contentView;
    if (m_contentView) {
        m_contentView->installEventFilter(this);
        if (shown)
            setContentViewShowsTextFormatBar(true);
    }
}

void JXTextFormatBarController::setContentViewShowsTextFormatBar(bool shows)
{
    // Asking for the present state changes nothing and posts nothing, so observers hear of real
    // changes only.
    if (shows == m_showsBar)
        return;
    // Moving widgets to another parent can take the keyboard focus from them, so it is noted here
    // and given back below. The guarded pointer turns null should the widget be deleted meanwhile.
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (shows) {
        // Without a content view the request is dropped: m_showsBar stays false and no
        // notification goes out.
        if (!m_contentView)
            return;
        // The flag is set before the widgets move, so events arriving during the move already see
        // the new state.
        m_showsBar = true;
        showBar();
    } else {
        m_showsBar = false;
        hideBar();
    }
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    platform::NotificationCenter::defaultCenter().post(JXTextFormatBarControllerDidToggleFormatBar, this);
}

void JXTextFormatBarController::placeInFrameMode()
{
    if (!m_contentView || !m_contentContainer)
        return;
    const int width = m_contentView->width();
    const int barHeight = m_view->height();
    m_view->setGeometry(0, 0, width, barHeight);
    // For a content view of 800 by 600 and a bar of 30, the container starts at y 30 and is 570
    // high. A content view lower than the bar gives height 0 instead of a negative one.
    m_contentContainer->setGeometry(0, barHeight, width, std::max(0, m_contentView->height() - barHeight));
}

void JXTextFormatBarController::showBar()
{
    // Only a vertical box layout can take the bar as its first row. Any other layout, or none,
    // leads to frame mode below.
    auto* box = qobject_cast<QVBoxLayout*>(m_contentView->layout());
    if (box) {
        // The content view's own layout takes the bar at its top.
        m_view->setFixedHeight(m_view->height());
        // The layout makes the bar a child of the content view. The height was fixed first so that
        // the layout stretches the bar sideways only.
        box->insertWidget(0, m_view.get());
        m_barInLayout = true;
        m_view->show();
    } else {
        // The content view's children go into a container below the bar.
        auto* container = new QWidget(m_contentView);
        container->setObjectName(QStringLiteral("JXTextFormatBarContentContainer"));
        const QList<QWidget*> children = m_contentView->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            // The container is itself a child of the content view by now and can't go into itself.
            // Child windows such as dialogs have their own place on the screen and stay with their
            // parent.
            if (child == container || child->isWindow())
                continue;
            // Changing the parent moves a widget and hides it, so both facts are read first and
            // restored after. isHidden gives the child's own setting; isVisible would also be
            // false while an ancestor is hidden, and the child would then stay hidden for good.
            const QRect frame = child->geometry();
            const bool visible = !child->isHidden();
            child->setParent(container);
            child->setGeometry(frame);
            child->setVisible(visible);
        }
        // This has to be set before placeInFrameMode, which returns at once without a container.
        m_contentContainer = container;
        m_view->setParent(m_contentView);
        m_barInLayout = false;
        placeInFrameMode();
        // A widget added to a parent that is already visible stays hidden until shown.
        container->show();
        m_view->show();
    }
    updateControls();
}

void JXTextFormatBarController::hideBar()
{
    // Forgetting the attributes makes the next showing start afresh, whatever was selected when
    // the bar went away.
    m_currentAttribs.reset();
    if (m_barInLayout) {
        if (QLayout* layout = m_contentView ? m_contentView->layout() : nullptr)
            layout->removeWidget(m_view.get());
        // The bar is now parentless and hidden but still owned by the unique pointer, so it can be
        // shown again. There is no container in this mode, hence the return.
        m_view->setParent(nullptr);
        m_barInLayout = false;
        return;
    }
    m_view->hide();
    m_view->setParent(nullptr);
    if (!m_contentContainer)
        return;
    QWidget* container = m_contentContainer;
    const QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The container first covers the whole content view, so its coordinates match the content
    // view's and each child's frame can be carried over unchanged. A child at y 0 in the
    // container, seen at 30 below the bar, returns to y 0.
    container->setGeometry(0, 0, m_contentView ? m_contentView->width() : container->width(),
        m_contentView ? m_contentView->height() : container->height());
    for (QWidget* child : children) {
        const QRect frame = child->geometry();
        const bool visible = !child->isHidden();
        child->setParent(m_contentView);
        child->setGeometry(frame);
        child->setVisible(visible);
    }
    // Deleting a widget deletes its children, so this must come after they have all moved out.
    delete container;
    m_contentContainer = nullptr;
}

// --- Modes
// -------------------------------------------------------------------------------------------------------------

qint64 JXTextFormatBarController::formatBarStyle() const
{
    return m_view->formatBarStyle();
}

void JXTextFormatBarController::setFormatBarStyle(qint64 style)
{
    // An unchanged style needs neither a repaint nor new colours; a changed one needs both, as the
    // pop-ups are coloured to go with the bar.
    if (style == m_view->formatBarStyle())
        return;
    m_view->setFormatBarStyle(style);
    updatePopUpColors();
}

void JXTextFormatBarController::setEnabled(bool enabled)
{
    // The three disabling flags below are kept apart from this one, so enabling the bar again
    // leaves them as they were set. Each setter refreshes the controls at once.
    m_enabled = enabled;
    updateControls();
}

void JXTextFormatBarController::setDisablesParagraphControls(bool disables)
{
    m_disablesParagraph = disables;
    updateControls();
}

void JXTextFormatBarController::setDisablesCharacterControls(bool disables)
{
    m_disablesCharacter = disables;
    updateControls();
}

void JXTextFormatBarController::setDisablesFontControls(bool disables)
{
    m_disablesFont = disables;
    updateControls();
}

QColor JXTextFormatBarController::currentHighlightColor() const
{
    return m_backgroundColorButton->color();
}

void JXTextFormatBarController::setCurrentHighlightColor(const QColor& color)
{
    m_backgroundColorButton->setColor(color);
    // An invalid colour is shown by the button but not written, so the last valid one stays stored
    // for the next controller to load.
    if (color.isValid())
        platform::UserDefaults::standard().setColor(JXFormatBarHighlightColorKey, color);
}

bool JXTextFormatBarController::isControlInBar(const QWidget* control) const
{
    // Membership is read from the parent and kept in no flag, so a control moves in or out just by
    // changing its parent. Null answers false.
    return control && control->parentWidget() == m_formatBarView;
}

platform::Menu* JXTextFormatBarController::stylesMenu(QToolButton* popUp) const
{
    // Anything but the compact pop-up, null included, answers the menu with names.
    return popUp == m_stylesPopUp ? m_compactStylesMenu : m_namedStylesMenu;
}

// --- Responder
// ---------------------------------------------------------------------------------------------------------

void JXTextFormatBarController::registerCommands()
{
    // Commands run the same methods as the bar's controls and pass their own sender, so those
    // methods must cope with senders that aren't controls of the bar.
    commands().add(platform::command::changeFont, [this](QObject* sender) { changeFont(sender); });
    commands().add(jxcommand::changeFontTrait, [this](QObject* sender) { changeFontTrait(sender); });
    commands().add(jxcommand::changeAlignment, [this](QObject* sender) { changeAlignment(sender); });
    commands().add(jxcommand::changeLineSpacing, [this](QObject* sender) { changeLineSpacing(sender); });
}
