/*
 * Checks the format bar's menus and colour buttons against the text they act on. Most tests put
 * attributed text into the fixture's view, select part of it, then call the same method that
 * opening a menu or choosing an item would lead to. They look at the ticks in the menu or at the
 * attributes in the text storage afterwards. Colour changes arrive as notifications posted on the
 * view's behalf, and delegates stand in where the controller asks its owner. Delegates are
 * detached again before a test ends.
 */
#include "FormatBarFixture.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/styles/JXColorPickerButton.h"
#include "framework/text/JXTextListPopUp.h"
#include "platform/appkit/FontPanel.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextList.h"

#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace formatbartests;

namespace {

class MenuHookDelegate : public JXTextFormatBarControllerDelegate {
public:
    int stylesMenus = 0;
    void textFormatBarController_willShowStylesMenu_forStylesManager(
        JXTextFormatBarController&, platform::Menu& menu, JXStylesManager* manager) override
    {
        ++stylesMenus;
        // The hook has to run after the menu is filled, so that a delegate can change the finished
        // items.
        EXPECT_NE(manager, nullptr);
        EXPECT_GT(menu.numberOfItems(), 0);
    }
};

// Lists what the ticked items stand for, joined by commas, so that one comparison shows both a
// missing tick and one too many.
QString checkedIn(const platform::Menu& menu)
{
    QStringList on;
    for (platform::MenuItem* item : menu.items()) {
        if (item->state() == platform::ControlState::On)
            on << (item->representedObject().isValid()
                    ? item->representedObject().toList().value(0).toString() + item->representedObject().toString()
                    : item->title());
    }
    return on.join(u',');
}

} // namespace

TEST(FormatBarMenus, StylesMenuTicksTheStyleOfTheSelection)
{
    FormatBarFixture f;
    MenuHookDelegate delegate;
    f.bar->setDelegate(&delegate);
    JXStyleRef body = JXStyle::create();
    body->setUUID(QStringLiteral("body"));
    body->setName(QStringLiteral("Body"));
    body->setType(JXStyleType::Paragraph);
    JXStyleRef emphasis = JXStyle::create();
    emphasis->setUUID(QStringLiteral("emphasis"));
    emphasis->setName(QStringLiteral("Emphasis"));
    emphasis->setType(JXStyleType::Character);
    f.manager.setStyles({body, emphasis});

    // The text refers to a style by its UUID, and the menu items carry the same UUID as
    // represented object.
    f.setText(QStringLiteral("Styled"), Attributes {{JXParagraphStyleIDAttributeName, QStringLiteral("body")}});
    f.select(0, 2);
    f.bar->fillStylesMenu(f.bar->stylesWithNamesPopUp());
    platform::Menu& menu = *f.bar->stylesMenu(f.bar->stylesWithNamesPopUp());
    QStringList checked;
    for (platform::MenuItem* item : menu.items()) {
        if (item->state() == platform::ControlState::On)
            checked << item->representedObject().toString();
        if (item->representedObject().toString() == QLatin1String("body"))
            EXPECT_EQ(item->actionName(), jxcommand::applyStyle);
    }
    // Emphasis must stay without a tick, as the text carries no character style.
    EXPECT_EQ(checked, QStringList {"body"});
    EXPECT_EQ(delegate.stylesMenus, 1);

    // Unstyled text ticks the no-style item; refilling does not pile items up.
    const int count = menu.numberOfItems();
    f.setText(QStringLiteral("Plain"), Attributes {});
    f.bar->fillStylesMenu(f.bar->stylesWithNamesPopUp());
    // Filling replaces the earlier items, so a second fill leaves the count the same.
    EXPECT_EQ(menu.numberOfItems(), count);
    platform::MenuItem* none = menu.itemWithTag(JXNoStyleMenuItemTag);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->state(), platform::ControlState::On);
    // The delegate was created after the fixture and is destroyed before it, so the bar must let
    // go of it here.
    f.bar->setDelegate(nullptr);
}

TEST(FormatBarMenus, ListsMenuTicksTheListAndAppliesTheChosenOne)
{
    FormatBarFixture f;
    platform::ParagraphStyle listed;
    listed.setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{decimal}."))});
    f.setText(
        QStringLiteral("Item\n"), Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(listed)}});
    // A length of 0 sets only the insertion point; the list is then found from the paragraph
    // around it.
    f.select(1, 0);
    f.bar->tickListsMenu();
    EXPECT_EQ(checkedIn(*f.bar->listsMenu()), QStringLiteral("{decimal}."));

    f.setText(QStringLiteral("Plain\n"), Attributes {});
    f.select(1, 0);
    f.bar->tickListsMenu();
    // Without a list the tick goes to the second entry, the one at index 1.
    EXPECT_EQ(checkedIn(*f.bar->listsMenu()), f.bar->listsPopUpItems()->itemAtIndex(1).title);

    // Choosing the disc list makes the paragraph a list item.
    int disc = -1;
    for (qsizetype index = 0; index < f.bar->listsPopUpItems()->numberOfItems(); ++index) {
        // The first element of the represented list is the marker format. The entry is searched
        // for by that, so the order of the lists does not matter.
        if (f.bar->listsPopUpItems()->itemAtIndex(index).representedObject.toList().value(0)
            == QStringLiteral("{disc}"))
            disc = int(index);
    }
    // Fails for -1, when the format was not found, and for the entry at index 1 that stands for no
    // list.
    ASSERT_GT(disc, 1);
    f.bar->chooseListItem(disc);
    const auto style
        = f.view->textStorage()->attribute(platform::ParagraphStyleAttributeName, 0).value<platform::ParagraphStyle>();
    ASSERT_EQ(style.textLists().size(), 1);
    EXPECT_EQ(style.textLists().first()->markerFormat(), QStringLiteral("{disc}"));
}

TEST(FormatBarMenus, ShowFontsItemOpensThePanelAndShowsTheFamilyAgain)
{
    FormatBarFixture f;
    f.setText(QStringLiteral("Text"), Attributes {{platform::FontAttributeName, fontOf(12, 1)}});
    f.select(0, 2);
    f.refresh();
    QComboBox& family = *f.bar->fontListPopUp();
    const QString shown = family.currentText();
    // The tag -1 marks the command that opens the font panel; it is an item of the pop-up but no
    // family.
    family.setCurrentIndex(family.findData(qint64(-1), JXTextFormatBarController::TagRole));
    f.bar->changeFont(&family);
    EXPECT_TRUE(platform::FontPanel::shared().isVisible());
    // Without the reset the pop-up would go on showing the command as if it were the font of the
    // text.
    EXPECT_EQ(family.currentText(), shown);
    // The panel is shared, so it must not stay open for later tests.
    platform::FontPanel::shared().close();
}

// The colour buttons follow the colours the view reports, and a click applies the shown colour.
TEST(FormatBarMenus, ColorButtonsFollowAndApplyColors)
{
    // Removed before the bar is built, so that a colour stored earlier cannot pass for the one
    // reported below.
    platform::UserDefaults::standard().removeObject(JXFormatBarHighlightColorKey);
    FormatBarFixture f;
    f.setText(QStringLiteral("Colour me"), Attributes {{platform::FontAttributeName, fontOf(12)}});
    f.select(0, 6);
    f.refresh();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Posted with the view as sender, as the bar is to follow the view it works on.
    center.post(JXBaseTextViewDidChangeBackgroundColorNotification, f.view, {{"Color", QColor(Qt::green)}});
    EXPECT_EQ(f.bar->currentHighlightColor(), QColor(Qt::green));
    // The highlight colour is kept in the defaults as well as in the bar, hence the clean-up at
    // the end.
    EXPECT_EQ(platform::UserDefaults::standard().colorForKey(JXFormatBarHighlightColorKey), QColor(Qt::green));
    center.post(JXBaseTextViewDidChangeForegroundColorNotification, f.view, {{"Color", QColor(Qt::blue)}});
    EXPECT_EQ(f.bar->foregroundColorButton()->color(), QColor(Qt::blue));

    ASSERT_TRUE(f.bar->foregroundColorButton()->isEnabled());
    // A quick click applies the colour the button shows, so the blue reported above ends up in the
    // selected text.
    QTest::mouseClick(f.bar->foregroundColorButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(
        f.view->textStorage()->attribute(platform::ForegroundColorAttributeName, 0).value<QColor>(), QColor(Qt::blue));
    platform::UserDefaults::standard().removeObject(JXFormatBarHighlightColorKey);
}

TEST(FormatBarMenus, DelegateTextViewStaysEditableWithoutTheFocus)
{
    // Names a text view itself and allows editing it without the focus. Both answers are needed
    // here: one supplies the view, the other keeps the controls enabled.
    struct Unfocused : JXTextFormatBarControllerDelegate {
        platform::TextView* view = nullptr;
        platform::TextView* textViewForTextFormatBarController(JXTextFormatBarController&) override { return view; }
        bool textFormatBarControllerCanEditUnfocussedTextView(JXTextFormatBarController&) override { return true; }
    } delegate;
    FormatBarFixture f;
    delegate.view = f.view;
    f.bar->setDelegate(&delegate);
    // From here on the bar cannot find the view through the focus and depends on the delegate.
    f.view->clearFocus();
    f.refresh();
    EXPECT_EQ(f.bar->firstTextView(), f.view);
    EXPECT_TRUE(f.bar->boldButton()->isEnabled());
    EXPECT_TRUE(f.bar->leftAlignButton()->isEnabled());
    f.bar->setDelegate(nullptr);
}
