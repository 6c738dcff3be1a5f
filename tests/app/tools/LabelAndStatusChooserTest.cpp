/*
 * Tests the label, status and icon chooser at two levels. Most tests call PLMLabelAndStatusChooser
 * directly: widths, selection flags and lists go in, positions and buttons come out. The last one
 * builds PLMLabelAndStatusChooserItem objects on a FakeServices, which supplies the lists and the
 * selection and records what the clicks lead to. There a row has to be built before its buttons
 * can be clicked, and built again after an icon was chosen, because a choice uses up the
 * identifiers behind the tags.
 */
#include "app/tools/PLMLabelAndStatusChooser.h"
#include "app/tools/PLMLabelAndStatusChooserItem.h"
#include "support/TemporaryFolder.h"

#include <QScrollBar>
#include <QTest>

namespace chooserstest {

// A window's answers, with the changes recorded.
class FakeServices : public PLMChooserWindowPort {
public:
    QVariantList labelList() const override { return labels; }
    QVariantList statusList() const override { return statuses; }
    QIcon iconForLabelTag(qint64) const override { return {}; }
    Selection selection() const override { return current; }
    void sendAction(const platform::CommandId& action, QObject* sender) override
    {
        // Action and tag share one string, so "changeLabel:5" checks both at once. A sender
        // without a "tag" property would be recorded as 0, just like the label tagged 0.
        sent.append(action.name() + QStringLiteral(":") + QString::number(sender->property("tag").toLongLong()));
    }
    QVariantList iconList() const override { return icons; }
    QStringList recentIconIdentifiers() const override { return recent; }
    QStringList unicodeIconNames() const override { return unicode; }
    bool isUnicodeIconName(const QString& name) const override { return name.startsWith(u'{'); }
    QIcon iconForIdentifier(const QString&, const QString&) const override { return {}; }
    // The string is kept as it came: a null identifier stays null in the record.
    void setCustomIconOfSelection(const QString& identifier) override { iconsSet.append(identifier); }

    // The lists and the selection are inputs that a test may change while an item holds the
    // object; sent and iconsSet fill up in the order of the calls.
    QVariantList labels;
    QVariantList statuses;
    Selection current;
    QVariantList icons;
    QStringList recent;
    QStringList unicode;
    QStringList sent;
    QStringList iconsSet;
};

// Gives count + 1 entries, "No Label" with tag -1 and then the tags 0 to count - 1, so an entry's
// index is its tag plus one.
QVariantList labels(int count)
{
    QVariantList list {QVariantMap {
        {QStringLiteral("PLMLabelName"), QStringLiteral("No Label")}, {QStringLiteral("PLMLabelTag"), -1}}};
    for (int tag = 0; tag < count; ++tag)
        list.append(QVariantMap {{QStringLiteral("PLMLabelName"), QStringLiteral("Label %1").arg(tag)},
            {QStringLiteral("PLMLabelTag"), tag}});
    return list;
}

TEST(LabelAndStatusChooser, ButtonsAreEightPointsApartAndTheCurrentOneIsCentred)
{
    double rowWidth = 0;
    // Each x is the one before plus that button's width plus 8: 60 + 8 = 68, 68 + 70 + 8 = 146,
    // 146 + 80 + 8 = 234. No gap follows the last button, so the row is 234 + 90 = 324 wide.
    EXPECT_EQ(
        PLMLabelAndStatusChooser::positionsForWidths({60, 70, 80, 90}, &rowWidth), (QList<double> {0, 68, 146, 234}));
    EXPECT_EQ(rowWidth, 324);
    struct Case {
        double x, width, visible, row, scroll;
    };
    // The button's middle minus half the visible width, held between 0 and row - visible: 146 + 40
    // - 100 = 86 fits, 234 + 45 - 100 = 179 is cut to 324 - 200 = 124, and 0 + 30 - 100 is raised
    // to 0. In the last case the whole row is visible, so nothing scrolls.
    for (const Case& c : {Case {234, 90, 200, 324, 124}, Case {0, 60, 200, 324, 0}, Case {146, 80, 200, 324, 86},
             Case {68, 70, 400, 324, 0}})
        EXPECT_EQ(PLMLabelAndStatusChooser::centredScrollPosition(c.x, c.width, c.visible, c.row), c.scroll) << c.x;
}

TEST(LabelAndStatusChooser, SelectionDecidesTicksAndEnabling)
{
    PLMLabelAndStatusChooser chooser;
    // Before the first updateForSelection the chooser is disabled and has no current tag.
    EXPECT_FALSE(chooser.isEnabled());
    EXPECT_EQ(chooser.currentLabelTag(), -1);
    chooser.updateForSelection(false, false, 3, 1);
    EXPECT_TRUE(chooser.isEnabled());
    const QList<PLMLabelAndStatusChooser::Button> buttons = chooser.labelButtons(labels(5));
    // Five labels and "No Label", whose tag -1 is the one button without an image.
    ASSERT_EQ(buttons.size(), 6);
    for (const PLMLabelAndStatusChooser::Button& button : buttons) {
        EXPECT_EQ(button.on, button.tag == 3) << button.tag;
        EXPECT_EQ(button.hasImage, button.tag != -1);
    }
    // The draft root among the selection, or nothing selected.
    chooser.updateForSelection(false, true, 3, 1);
    // Either flag alone disables the chooser, and the tags 3 and 1 passed with it are dropped in
    // favour of -1.
    EXPECT_FALSE(chooser.isEnabled());
    EXPECT_EQ(chooser.currentLabelTag(), -1);
    EXPECT_EQ(chooser.currentStatusTag(), -1);
    chooser.updateForSelection(true, false, 3, 1);
    EXPECT_FALSE(chooser.isEnabled());
}

class IconChooser : public TemporaryFolderTest { };

TEST_F(IconChooser, RecentIconsThatResolveComeFirstAndDefaultClears)
{
    const QString kept = writeFile(QStringLiteral("icons/Kept.png"), "png");
    // Only the path is formed and no file is written, so this icon is in the list but does not
    // resolve on disk.
    const QString gone = pathFor(QStringLiteral("icons/Gone.png"));
    const QVariantList icons {
        QVariantMap {{QStringLiteral("Path"), kept}, {QStringLiteral("Title"), QStringLiteral("Kept")}},
        QVariantMap {{QStringLiteral("Path"), gone}, {QStringLiteral("Title"), QStringLiteral("Gone")}},
        QVariantMap {
            {QStringLiteral("Name"), QStringLiteral("Flag")}, {QStringLiteral("Title"), QStringLiteral("Flag")}}};
    PLMLabelAndStatusChooser chooser;
    const auto unicode = [](const QString& name) { return name.startsWith(u'{'); };

    // Without recent or text icons: "Default" then the list, no section labels.
    QList<PLMLabelAndStatusChooser::Button> row = chooser.iconButtons(icons, {}, {}, unicode);
    // "Default" and three icons: the icon whose file is missing still has its button here.
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row.at(0).title, QStringLiteral("Default"));
    EXPECT_TRUE(std::none_of(row.begin(), row.end(), [](const auto& b) { return b.sectionLabel; }));

    // Of the recent names "Gone.png" falls out for want of its file and "Nope" because no icon has
    // that name. "{*}" stays through the predicate alone, as the text icons given hold just "{A}".
    row = chooser.iconButtons(icons,
        {QStringLiteral("Gone.png"), QStringLiteral("Kept.png"), QStringLiteral("Nope"), QStringLiteral("{*}"),
            QStringLiteral("Flag")},
        {QStringLiteral("{A}")}, unicode);
    QStringList shown;
    QList<qint64> tags;
    for (const auto& button : row) {
        shown.append(
            button.sectionLabel ? QStringLiteral("[") + button.title + QStringLiteral("]") : button.identifier);
        if (!button.sectionLabel)
            tags.append(button.tag);
    }
    // An icon with a path is identified by its file name, one without by its "Name". "Default" has
    // a null identifier, which compares equal to QString().
    EXPECT_EQ(shown,
        (QStringList {QString(), QStringLiteral("[Recent]"), QStringLiteral("Kept.png"), QStringLiteral("{*}"),
            QStringLiteral("Flag"), QStringLiteral("[Text]"), QStringLiteral("{A}"), QStringLiteral("[Icons]"),
            QStringLiteral("Kept.png"), QStringLiteral("Gone.png"), QStringLiteral("Flag")}));
    // Tags count on through the sections and skip the section labels, so an icon shown under both
    // Recent and Icons has two tags, here 0 and 4 for "Kept.png".
    EXPECT_EQ(tags, (QList<qint64> {-1, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(chooser.identifierForChosenTag(1), std::optional<QString>(QStringLiteral("{*}")));
    // The identifiers go with the choice.
    EXPECT_EQ(chooser.identifierForChosenTag(1), std::nullopt);
    chooser.iconButtons(icons, {}, {}, unicode);
    // Tag -1 answers with a null string inside the optional, which means "clear the icon"; an
    // empty optional means that the tag stands for nothing.
    const std::optional<QString> standard = chooser.identifierForChosenTag(-1);
    ASSERT_TRUE(standard);
    EXPECT_TRUE(standard->isNull());
}

TEST(LabelAndStatusChooserItem, FollowsTheSelectionAndSendsTheChosenTag)
{
    auto services = std::make_shared<FakeServices>();
    services->labels = labels(12);
    services->current = {false, false, 3, -1};
    PLMLabelAndStatusChooserItem item(
        PLMToolbarChangeLabelItemIdentifier, PLMLabelAndStatusChooserItem::Kind::Label, services);
    EXPECT_TRUE(item.isEnabled());
    item.rebuildRow();
    // Comes after rebuildRow, as it needs the row's buttons to find the current one.
    item.selectAndScrollCurrentButtonToCenter();
    const QList<QPushButton*> buttons = item.rowButtons();
    ASSERT_EQ(buttons.size(), 13);
    for (int i = 1; i < buttons.size(); ++i)
        EXPECT_EQ(buttons.at(i)->x(), buttons.at(i - 1)->x() + buttons.at(i - 1)->width() + 8);
    for (QPushButton* button : buttons)
        EXPECT_EQ(button->isChecked(), button->property("tag").toLongLong() == 3);

    // Index 6 is tag 5, because "No Label" takes index 0.
    QTest::mouseClick(buttons.at(6), Qt::LeftButton);
    EXPECT_EQ(services->sent, QStringList {QStringLiteral("changeLabel:5")});

    services->current = {false, true, 3, -1};
    // The fake announces no changes, so the item learns of the new selection through validate().
    item.validate();
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(item.button()->isEnabled());

    auto iconServices = std::make_shared<FakeServices>();
    iconServices->current = {false, false, 0, 0};
    iconServices->icons = {QVariantMap {{QStringLiteral("Name"), QStringLiteral("Flag")}}};
    PLMLabelAndStatusChooserItem icons(
        PLMToolbarChangeIconItemIdentifier, PLMLabelAndStatusChooserItem::Kind::Icon, iconServices);
    icons.rebuildRow();
    ASSERT_EQ(icons.rowButtons().size(), 2);
    QTest::mouseClick(icons.rowButtons().at(1), Qt::LeftButton);
    // The first click used up the identifiers, so the row is built anew before "Default" at index
    // 0 is clicked.
    icons.rebuildRow();
    QTest::mouseClick(icons.rowButtons().at(0), Qt::LeftButton);
    ASSERT_EQ(iconServices->iconsSet.size(), 2);
    EXPECT_EQ(iconServices->iconsSet.at(0), QStringLiteral("Flag"));
    EXPECT_TRUE(iconServices->iconsSet.at(1).isNull());
}

} // namespace chooserstest
