/*
 * Checks both directions between the format bar and the text: refreshing shows the attributes of
 * the selection in the controls, and the action methods write a control's choice back into the
 * text. Refresh tests mostly run a table of cases through setText, select and refresh in that
 * order, since the controls show the state as of the last refresh. Action tests select an item or
 * pass a button as sender, then read the text storage and the undo manager. The last test takes
 * the bar out of the content view and checks that the layout and the focus come back.
 */
#include "FormatBarFixture.h"

#include "framework/styles/JXColorPickerButton.h"
#include "framework/styles/JXTextFormatBar.h"
#include "platform/foundation/UserDefaults.h"

#include <QComboBox>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace formatbartests;

namespace {

// The tag tells items apart where titles cannot: -2 is the custom item, and a listed size has its
// own number.
qint64 selectedTag(const QComboBox& popUp)
{
    return popUp.currentData(JXTextFormatBarController::TagRole).toLongLong();
}

// Attributes with a font and a paragraph style, so that the cases can vary one and leave the other
// at its default.
Attributes withFont(const QFont& font, const platform::ParagraphStyle& style = platform::ParagraphStyle())
{
    return Attributes {
        {platform::FontAttributeName, font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

} // namespace

// Sizes with a first decimal show as a custom first item above a separator; whole listed sizes select
// their item and drop the custom one; whole sizes that are not listed become the custom item.
TEST(FormatBarRefresh, SizePopUpFollowsTheFontSize)
{
    FormatBarFixture f;
    QComboBox& size = *f.bar->fontSizePopUp();
    // Counted before the first refresh, when the pop-up holds just its listed items.
    const int listed = size.count();
    struct Case {
        double points;
        QString title;
        qint64 tag;
        int count;
    };
    // 12.04 has the first decimal 0, so it selects the listed 12, while 12.5 needs the custom
    // item. 15 is whole but not listed and becomes custom too. A custom item adds two entries,
    // itself and the separator. The cases go back and forth so that a custom item left over from
    // an earlier case would show in the count.
    const Case cases[] = {{12.5, "12.5", -2, listed + 2}, {12.04, "12", 12, listed}, {12.5, "12.5", -2, listed + 2},
        {15, "15", -2, listed + 2}, {18, "18", 18, listed}, {12.5, "12.5", -2, listed + 2}, {12, "12", 12, listed}};
    for (const Case& c : cases) {
        f.setText(QStringLiteral("Some text"), withFont(fontOf(c.points)));
        f.select(0, 4);
        f.refresh();
        EXPECT_EQ(size.currentText(), c.title) << c.points;
        EXPECT_EQ(selectedTag(size), c.tag) << c.points;
        EXPECT_EQ(size.count(), c.count) << c.points;
        if (c.tag == -2) {
            // The custom item comes first with the separator right below it, so each listed item
            // moves down by two.
            EXPECT_EQ(size.currentIndex(), 0);
            EXPECT_TRUE(size.itemData(1, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator"));
        }
    }
}

TEST(FormatBarRefresh, LineHeightPopUpRoundsToTenths)
{
    FormatBarFixture f;
    QComboBox& height = *f.bar->lineHeightPopUp();
    const int listed = height.count();
    struct Case {
        double multiple;
        QString title;
        qint64 tag;
    };
    // The tag is ten times the multiple, so 1.5 has 15. 0 means that no multiple is set and shows
    // as 1.0. 1.04 rounds to 1.0, but 1.25 is kept as a custom item with both decimals.
    const Case cases[] = {{0, "1.0", 10}, {1.04, "1.0", 10}, {1.25, "1.25", -2}, {1.5, "1.5", 15}, {2.0, "2.0", 20}};
    for (const Case& c : cases) {
        f.setText(QStringLiteral("Line"), withFont(fontOf(12), paragraph(c.multiple, platform::TextAlignment::Left)));
        f.select(0, 2);
        f.refresh();
        EXPECT_EQ(height.currentText(), c.title) << c.multiple;
        EXPECT_EQ(selectedTag(height), c.tag) << c.multiple;
        // As with the sizes, a custom item brings a separator along, so the count grows by two.
        EXPECT_EQ(height.count(), c.tag == -2 ? listed + 2 : listed) << c.multiple;
    }
}

TEST(FormatBarRefresh, AlignmentButtonsShowOneAlignmentAndNaturalFollowsTheDirection)
{
    FormatBarFixture f;
    struct Case {
        platform::TextAlignment alignment;
        platform::WritingDirection direction;
        QToolButton* on;
    };
    const Case cases[] = {
        {platform::TextAlignment::Natural, platform::WritingDirection::LeftToRight, f.bar->leftAlignButton()},
        {platform::TextAlignment::Natural, platform::WritingDirection::RightToLeft, f.bar->rightAlignButton()},
        {platform::TextAlignment::Center, platform::WritingDirection::Natural, f.bar->centerAlignButton()},
        {platform::TextAlignment::Justified, platform::WritingDirection::Natural, f.bar->justifyAlignButton()},
    };
    for (const Case& c : cases) {
        // The direction matters only for the natural alignment, which has no button of its own: it
        // lights the left button for left-to-right text and the right one for right-to-left.
        f.setText(QStringLiteral("Text"), withFont(fontOf(12), paragraph(1, c.alignment, c.direction)));
        f.select(1, 2);
        f.refresh();
        for (QToolButton* button : {f.bar->leftAlignButton(), f.bar->centerAlignButton(), f.bar->rightAlignButton(),
                 f.bar->justifyAlignButton()})
            EXPECT_EQ(button->isChecked(), button == c.on) << int(c.alignment) << " " << int(c.direction);
    }
}

TEST(FormatBarRefresh, StyleNameJoinsParagraphAndCharacterStyles)
{
    FormatBarFixture f;
    JXStyleRef body = JXStyle::create();
    body->setUUID(QStringLiteral("body"));
    body->setName(QStringLiteral("Body"));
    body->setType(JXStyleType::Paragraph);
    JXStyleRef unnamed = JXStyle::create();
    unnamed->setUUID(QStringLiteral("unnamed"));
    // Gets no name on purpose, to show how the label treats a style without one.
    unnamed->setType(JXStyleType::Paragraph);
    JXStyleRef emphasis = JXStyle::create();
    emphasis->setUUID(QStringLiteral("emphasis"));
    emphasis->setName(QStringLiteral("Emphasis"));
    emphasis->setType(JXStyleType::Character);
    f.manager.setStyles({body, unnamed, emphasis});
    struct Case {
        QString paragraphID;
        QString characterID;
        QString name;
        QString image;
    };
    // The two names are joined with a plus sign. A paragraph style without a name is left out of
    // the label, and the image then shows a character style only. With neither style there is a
    // fixed text and no image.
    const Case cases[] = {{"body", "emphasis", "Body + Emphasis", "FormatBar_StylesTemplate"},
        {"unnamed", "emphasis", "Emphasis", "FormatBar_StylesCharOnlyTemplate"},
        {"body", "", "Body", "FormatBar_StylesParaOnlyTemplate"},
        {"", "emphasis", "Emphasis", "FormatBar_StylesCharOnlyTemplate"}, {"", "", "No Style", ""}};
    for (const Case& c : cases) {
        Attributes attributes = withFont(fontOf(12));
        // An empty id stands for no style, so the attribute is left out and not stored as an empty
        // string.
        if (!c.paragraphID.isEmpty())
            attributes.insert(JXParagraphStyleIDAttributeName, c.paragraphID);
        if (!c.characterID.isEmpty())
            attributes.insert(JXCharacterStyleIDAttributeName, c.characterID);
        f.setText(QStringLiteral("Styled"), attributes);
        f.select(0, 3);
        f.refresh();
        EXPECT_EQ(f.bar->shownStyleName(), c.name);
        EXPECT_EQ(f.bar->shownStyleImageName(), c.image) << c.name.toStdString();
    }
}

TEST(FormatBarRefresh, RecentFamiliesKeepAtMostFiveWithTheCurrentFirstWhenNew)
{
    platform::UserDefaults::standard().removeObject(JXFormatBarRecentFontsKey);
    const QStringList families = platform::FontManager::availableFontFamilies();
    // The loop below uses font index 6, so at least seven families are needed.
    ASSERT_GE(families.size(), 7);
    // The list starts full with the families 0 to 4. It is stored before the bar is built, so that
    // the bar begins with it.
    platform::UserDefaults::standard().setObject(JXFormatBarRecentFontsKey, QStringList(families.mid(0, 5)));
    FormatBarFixture f;
    // Neither index is among the stored families. 6 is put in front first, then 5, so the list
    // begins with 5 and 6, and two older families drop out to keep it at five.
    for (int index : {6, 5}) {
        f.setText(QStringLiteral("Recent"), withFont(fontOf(12, index)));
        f.select(0, 2);
        f.refresh();
    }
    const QStringList recent = platform::UserDefaults::standard().stringArrayForKey(JXFormatBarRecentFontsKey);
    ASSERT_EQ(recent.size(), 5);
    EXPECT_EQ(recent.at(0), platform::FontManager::familyName(fontOf(12, 5)));
    EXPECT_EQ(recent.at(1), platform::FontManager::familyName(fontOf(12, 6)));
    // The block above "Show Fonts...": the five families, a separator, then the command.
    QComboBox& popUp = *f.bar->fontListPopUp();
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(popUp.itemText(index), recent.at(index));
    // The separator has a tag of its own, -24, which no command or family may share.
    EXPECT_EQ(popUp.itemData(5, JXTextFormatBarController::TagRole).toLongLong(), -24);
    EXPECT_EQ(popUp.itemData(6, JXTextFormatBarController::TagRole).toLongLong(), -1);
    EXPECT_EQ(popUp.currentIndex(), 0);
    // A family already in the block stays where it is and is selected there.
    f.setText(QStringLiteral("Recent"), withFont(fontOf(12, 6)));
    f.select(0, 2);
    f.refresh();
    // Being used again does not move a family to the front; otherwise the blocks of the pop-up
    // would change places with each selection.
    EXPECT_EQ(platform::UserDefaults::standard().stringArrayForKey(JXFormatBarRecentFontsKey), recent);
    EXPECT_EQ(popUp.currentIndex(), 1);
    platform::UserDefaults::standard().removeObject(JXFormatBarRecentFontsKey);
}

TEST(FormatBarRefresh, DisabledGroupsAndNoTextViewDisableTheirControls)
{
    FormatBarFixture f;
    f.setText(QStringLiteral("Text"), withFont(fontOf(12)));
    f.refresh();
    EXPECT_TRUE(f.bar->fontListPopUp()->isEnabled());
    EXPECT_TRUE(f.bar->boldButton()->isEnabled());
    EXPECT_TRUE(f.bar->leftAlignButton()->isEnabled());
    EXPECT_TRUE(f.bar->foregroundColorButton()->isEnabled());

    // Each group is switched off alone and then on again, so that a control found disabled can
    // only belong to the group under test.
    f.bar->setDisablesFontControls(true);
    EXPECT_FALSE(f.bar->fontListPopUp()->isEnabled());
    EXPECT_FALSE(f.bar->fontSizePopUp()->isEnabled());
    // Bold belongs to the character controls, not to the font controls.
    EXPECT_TRUE(f.bar->boldButton()->isEnabled());
    f.bar->setDisablesFontControls(false);

    f.bar->setDisablesParagraphControls(true);
    EXPECT_FALSE(f.bar->leftAlignButton()->isEnabled());
    EXPECT_FALSE(f.bar->lineHeightPopUp()->isEnabled());
    // The styles pop-up offers paragraph and character styles, so switching off either group
    // disables it, as the next block shows for the other.
    EXPECT_FALSE(f.bar->stylesWithNamesPopUp()->isEnabled());
    EXPECT_TRUE(f.bar->boldButton()->isEnabled());
    f.bar->setDisablesParagraphControls(false);

    f.bar->setDisablesCharacterControls(true);
    EXPECT_FALSE(f.bar->boldButton()->isEnabled());
    EXPECT_FALSE(f.bar->foregroundColorButton()->isEnabled());
    EXPECT_FALSE(f.bar->stylesWithNamesPopUp()->isEnabled());
    EXPECT_TRUE(f.bar->leftAlignButton()->isEnabled());
    f.bar->setDisablesCharacterControls(false);

    // Without a text view in the focus every control is off and the no-style name shows.
    f.view->setEditable(false);
    // The view still has the focus here but refuses edits, which is enough to disable the
    // controls.
    f.refresh();
    EXPECT_FALSE(f.bar->boldButton()->isEnabled());
    // Made editable again, so that the missing focus alone explains what follows.
    f.view->setEditable(true);
    f.view->clearFocus();
    f.refresh();
    // With no delegate and no focus the bar has no text view at all, not the one it used last.
    EXPECT_EQ(f.bar->firstTextView(), nullptr);
    EXPECT_FALSE(f.bar->fontListPopUp()->isEnabled());
    EXPECT_FALSE(f.bar->leftAlignButton()->isEnabled());
    EXPECT_EQ(f.bar->shownStyleName(), QStringLiteral("No Style"));
}

// The custom size item stands for the size shown, not for a size to set: choosing it changes nothing.
TEST(FormatBarActions, CustomSizeItemChangesNothing)
{
    FormatBarFixture f;
    f.setText(QStringLiteral("Some text"), withFont(fontOf(12.5)));
    f.select(0, 4);
    f.refresh();
    QComboBox& size = *f.bar->fontSizePopUp();
    // Makes sure the custom item is the current one; with a listed item the call below would be a
    // real change.
    ASSERT_EQ(selectedTag(size), -2);
    f.bar->changeFont(&size);
    EXPECT_DOUBLE_EQ(
        f.view->textStorage()->attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 12.5);
    // An unchanged font would not be enough: the choice must not leave an empty step in the undo
    // history either.
    EXPECT_FALSE(f.view->undoManager()->canUndo());
}

TEST(FormatBarActions, SizeAndLineHeightChangeTheSelectionWithUndo)
{
    FormatBarFixture f;
    f.setText(QStringLiteral("First words here"), withFont(fontOf(12)));
    // Selects "First" only. The word after it starts at index 6 and serves below to show that the
    // change stops at the selection.
    f.select(0, 5);
    f.refresh();
    QComboBox& size = *f.bar->fontSizePopUp();
    size.setCurrentIndex(size.findText(QStringLiteral("18")));
    f.bar->changeFont(&size);
    platform::TextStorage& storage = *f.view->textStorage();
    EXPECT_DOUBLE_EQ(storage.attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 18);
    EXPECT_DOUBLE_EQ(storage.attribute(platform::FontAttributeName, 6).value<QFont>().pointSizeF(), 12);
    // The action name is what the Undo command shows the user, so each kind of change sets its
    // own.
    EXPECT_EQ(f.view->undoManager()->undoActionName(), QStringLiteral("Change Font"));
    QCoreApplication::processEvents();

    QComboBox& height = *f.bar->lineHeightPopUp();
    height.setCurrentIndex(height.findText(QStringLiteral("1.5")));
    f.bar->changeLineSpacing(&height);
    // Line height is part of the paragraph style, so it is read from there and not from the font.
    EXPECT_DOUBLE_EQ(storage.attribute(platform::ParagraphStyleAttributeName, 0)
                         .value<platform::ParagraphStyle>()
                         .lineHeightMultiple(),
        1.5);
    EXPECT_EQ(f.view->undoManager()->undoActionName(), QStringLiteral("Change Line Spacing"));
    // Refreshing from the text must lead back to the chosen item, which shows that writing and
    // reading agree.
    f.refresh();
    EXPECT_EQ(height.currentText(), QStringLiteral("1.5"));

    // A refusing view keeps its text and records nothing.
    f.view->setEditable(false);
    const qsizetype undoCount = f.view->undoManager()->canUndo();
    size.setCurrentIndex(size.findText(QStringLiteral("24")));
    f.bar->changeFont(&size);
    // The combo box already says 24, but the text keeps the 18 from the first change.
    EXPECT_DOUBLE_EQ(storage.attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 18);
    EXPECT_EQ(f.view->undoManager()->canUndo(), undoCount);
}

TEST(FormatBarActions, BoldButtonTogglesAndAlignmentButtonsAlign)
{
    FormatBarFixture f;
    f.setText(QStringLiteral("Bold me"), withFont(fontOf(12)));
    f.select(0, 4);
    f.refresh();
    // The button is passed as sender, as it is the sender that tells the action which trait to
    // change.
    f.bar->changeFontTrait(f.bar->boldButton());
    const QFont bold = f.view->textStorage()->attribute(platform::FontAttributeName, 0).value<QFont>();
    EXPECT_TRUE(platform::FontManager::traits(bold) & platform::BoldFontMask);
    // The test does not refresh before this check, so the action itself has to bring the button up
    // to date.
    EXPECT_TRUE(f.bar->boldButton()->isChecked());

    f.bar->changeAlignment(f.bar->centerAlignButton());
    EXPECT_EQ(f.view->textStorage()
                  ->attribute(platform::ParagraphStyleAttributeName, 0)
                  .value<platform::ParagraphStyle>()
                  .alignment(),
        platform::TextAlignment::Center);
    EXPECT_TRUE(f.bar->centerAlignButton()->isChecked());
    // Text starts out left aligned by default, so the left button has to go off when the centre
    // one comes on.
    EXPECT_FALSE(f.bar->leftAlignButton()->isChecked());
}

TEST(FormatBarShowing, HidingPutsTheContentBackAndKeepsTheFocus)
{
    FormatBarFixture f;
    EXPECT_EQ(f.view->parentWidget(), f.bar->contentContainer());
    EXPECT_EQ(f.bar->view()->parentWidget(), f.content);
    // The container fills what the bar leaves. With a bar 30 points high it would start at y 30
    // and be 370 high, out of 400 in all.
    EXPECT_EQ(
        f.bar->contentContainer()->geometry(), QRect(0, f.bar->view()->height(), 1200, 400 - f.bar->view()->height()));
    int toggles = 0;
    // Listens for this bar only. The counter is declared before the token and therefore outlives
    // it, which matters because the handler holds a reference to it.
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter(),
        platform::NotificationCenter::defaultCenter().addObserver(JXTextFormatBarControllerDidToggleFormatBar,
            f.bar.get(), [&toggles](const platform::Notification&) { ++toggles; }));
    f.bar->setContentViewShowsTextFormatBar(false);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(f.view->parentWidget(), f.content);
    // The view gets the full height back, including the strip the bar had taken.
    EXPECT_EQ(f.view->geometry(), QRect(0, 0, 1200, 400));
    EXPECT_EQ(f.bar->contentContainer(), nullptr);
    EXPECT_EQ(f.bar->view()->parentWidget(), nullptr);
    // Giving a Qt widget a new parent hides it, which costs it the focus, so the focus has to be
    // given back after the move.
    EXPECT_TRUE(f.view->hasFocus());
    f.bar->setContentViewShowsTextFormatBar(false);
    // Hiding a bar that is already hidden changes nothing and must not be announced a second time.
    EXPECT_EQ(toggles, 1);
}
