/*
 * Runs the text and highlight colour commands of a base text view and checks what they leave in
 * the storage, the typing attributes, the notifications, the undo steps and the colour panel. In
 * the toggle table a colour travels inside a sender object built by senderWith to a command run by
 * its id, and colorAt reads the result back from the storage. The colour panel, its background
 * role and QColorDialog's custom colours are shared by the whole process. The tests that change
 * them therefore close the panel, drop the role and turn the used colour slot white again at their
 * end.
 */
#include "FormattingFixture.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"
#include "support/RangePrinting.h"

#include <QColorDialog>
#include <QImage>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::Range;

namespace {

// An index without the attribute gives an empty variant, which reads as an invalid QColor. That is
// why the tests can compare with QColor() to say that no colour is there.
QColor colorAt(platform::TextStorage& storage, const QString& name, qsizetype index)
{
    return storage.attribute(name, index).value<QColor>();
}

// How the colour reaches the command.
enum class Sender { Button, Picker, MenuItem };

// The caller owns the sender and has to keep it alive while the command runs, since the command
// gets only a raw pointer. A menu item carries the colour as its represented object, the other two
// kinds as a property.
std::unique_ptr<QObject> senderWith(Sender kind, const QColor& color)
{
    if (kind == Sender::MenuItem) {
        auto item = std::make_unique<platform::MenuItem>(QStringLiteral("Red"));
        item->setRepresentedObject(color);
        return item;
    }
    auto sender = std::make_unique<QObject>();
    // QObject declares neither name, so each becomes a dynamic property. The property name is all
    // that tells a button from a picker here, and it alone decides whether the same colour toggles
    // off or stays.
    sender->setProperty(kind == Sender::Button ? "color" : "selectedColor", color);
    return sender;
}

// One row of the toggle table. The chosen colour may be invalid too, as in the last row, and then
// stands for a clear colour.
struct ToggleCase {
    const char* name;
    bool highlight;
    Sender sender;
    QColor existing; // the colour the selected text has (invalid: none)
    QColor chosen;
    QColor expected; // the colour afterwards (invalid: none)
};

// Buttons toggle, pickers and menu items set; a clear colour or one with alpha 0 removes it. The
// notification carries the colour given (none: no user info), also when it toggled the colour off.
TEST(ColorCommands, ToggleTable)
{
    const QColor red = JXColorAdditions::redTextColor();
    const QColor yellow = JXColorAdditions::yellowHighlightColor();
    // The first three rows differ only in the sender: red chosen on red text leaves no colour from
    // the button, but red from the menu item and the picker. Qt::transparent and QColor(0, 0, 255,
    // 0) are both valid colours with alpha 0, so they cover removal by alpha, while the last row
    // covers removal by an invalid colour.
    const ToggleCase cases[] = {
        {"text button toggles off", false, Sender::Button, red, red, QColor()},
        {"text menu item keeps", false, Sender::MenuItem, red, red, red},
        {"text picker keeps", false, Sender::Picker, red, red, red},
        {"text button sets another", false, Sender::Button, red, Qt::blue, Qt::blue},
        {"text clear removes", false, Sender::MenuItem, red, Qt::transparent, QColor()},
        {"text alpha 0 removes", false, Sender::Button, red, QColor(0, 0, 255, 0), QColor()},
        {"highlight button toggles off", true, Sender::Button, yellow, yellow, QColor()},
        {"highlight menu item keeps", true, Sender::MenuItem, yellow, yellow, yellow},
        {"highlight clear removes", true, Sender::MenuItem, yellow, QColor(), QColor()},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view for each row keeps the undo stack and the typing attributes of one row out
        // of the next.
        FormattingFixture f;
        const QString name
            = c.highlight ? platform::BackgroundColorAttributeName : platform::ForegroundColorAttributeName;
        // The colour lies on all seven characters but only "one" gets selected. Index 1 then shows
        // the change and index 5, in "two", shows that nothing spilled over.
        f.setText(AttributedString(QStringLiteral("one two"), Attributes {{name, c.existing}}));
        f.view->setSelectedRange(Range(0, 3));
        const AttributedString before = f.text();
        QList<QVariantMap> notified;
        // The lambda appends to the list by reference. The list is declared before the token and
        // is thus destroyed after it.
        platform::ObserverToken token
            = platform::observe(c.highlight ? JXBaseTextViewDidChangeBackgroundColorNotification
                                            : JXBaseTextViewDidChangeForegroundColorNotification,
                f.view.get(), [&](const platform::Notification& n) { notified.append(n.userInfo); });

        const auto sender = senderWith(c.sender, c.chosen);
        f.view->runCommand(
            c.highlight ? jxcommand::changeBackgroundColorFromMenu : jxcommand::changeForegroundColorFromMenu,
            sender.get());

        EXPECT_EQ(colorAt(f.storage(), name, 1), c.expected);
        EXPECT_EQ(colorAt(f.storage(), name, 5), c.existing) << "outside the selection";
        // The typing attributes must follow the selection, so that text typed next gets the new
        // colour. After a removal the missing key reads as an invalid colour and equals the
        // expected QColor().
        EXPECT_EQ(f.view->typingAttributes().value(name).value<QColor>(), c.expected);
        // One notification is due even in the rows where the colour stays as it was. The check is
        // an ASSERT because first() needs a list that is not empty.
        ASSERT_EQ(notified.size(), 1);
        // This looks at the colour chosen, not at the colour left in the text. When a button
        // toggles red off, the expected text colour is invalid, yet the notification still has to
        // carry red.
        const bool none = !c.chosen.isValid() || c.chosen.alpha() == 0;
        EXPECT_EQ(notified.first().value(QStringLiteral("Color")).value<QColor>(), none ? QColor() : c.chosen);
        EXPECT_EQ(notified.first().isEmpty(), none);
        // Rows that keep their colour are left out, as there is no change to take back. In the
        // others closeUndoStep runs the event loop first, which ends the undo group, so that the
        // undo after it takes back the whole command.
        if (c.expected != c.existing) {
            EXPECT_EQ(
                f.closeUndoStep(), c.highlight ? QStringLiteral("Highlight Color") : QStringLiteral("Text Color"));
            EXPECT_TRUE(f.undoGivesBack(before));
        }
    }
}

// Underline and strikethrough colours that only followed the text colour follow the new one; a colour of
// their own stays.
TEST(ColorCommands, LineColorsFollowTheTextColor)
{
    FormattingFixture f;
    // This run has no text colour of its own. Its black underline still counts as following the
    // text, because black is what text without a colour attribute is drawn in.
    const Attributes blackUnderline {
        {platform::UnderlineStyleAttributeName, 1}, {platform::UnderlineColorAttributeName, QColor(Qt::black)}};
    const Attributes redTextRedStrike {{platform::ForegroundColorAttributeName, QColor(Qt::red)},
        {platform::StrikethroughColorAttributeName, QColor(Qt::red)}};
    // Green differs from the red of the text, so this underline has a colour of its own and must
    // survive.
    const Attributes ownUnderline {{platform::ForegroundColorAttributeName, QColor(Qt::red)},
        {platform::UnderlineColorAttributeName, QColor(Qt::green)}};
    AttributedString text(QStringLiteral("aaa"), blackUnderline);
    platform::MutableAttributedString built(text);
    built.append(AttributedString(QStringLiteral("bbb"), redTextRedStrike));
    built.append(AttributedString(QStringLiteral("ccc"), ownUnderline));
    f.setText(built);

    // Each pass selects one run of three characters with the same attributes: "aaa" at 0, "bbb" at
    // 3 and "ccc" at 6.
    for (const qsizetype start : {0, 3, 6}) {
        f.view->setSelectedRange(Range(start, 3));
        f.view->changeTextColorAtSelection_toggle(Qt::blue, false);
    }
    // Following the text means that the line's colour attribute is taken away, not that it is
    // rewritten as blue. A line colour left at black or red would stay behind at the next change
    // of the text colour.
    EXPECT_FALSE(f.storage().attribute(platform::UnderlineColorAttributeName, 1).isValid());
    EXPECT_FALSE(f.storage().attribute(platform::StrikethroughColorAttributeName, 4).isValid());
    EXPECT_EQ(colorAt(f.storage(), platform::UnderlineColorAttributeName, 7), QColor(Qt::green));
    EXPECT_EQ(colorAt(f.storage(), platform::ForegroundColorAttributeName, 7), QColor(Qt::blue));
}

// A yellow highlight that went through RTF (8 bits a channel) still counts as the same yellow.
TEST(ColorCommands, HighlightReadBackFromRtfTogglesOff)
{
    const QColor yellow = JXColorAdditions::yellowHighlightColor();
    const AttributedString written(
        QStringLiteral("marked words"), Attributes {{platform::BackgroundColorAttributeName, yellow}});
    const std::optional<AttributedString> read = platform::RtfReader::read(platform::RtfWriter::write(written));
    ASSERT_TRUE(read.has_value());
    const QColor stored = read->attribute(platform::BackgroundColorAttributeName, 0).value<QColor>();
    ASSERT_TRUE(stored.isValid());
    // QColor keeps and compares 16 bits a channel, so rounding to 8 bits makes the two unequal.
    // Without this check the toggle below could pass by plain equality and would say nothing about
    // the tolerance.
    EXPECT_NE(stored, yellow) << "RTF keeps 8 bits a channel, so the colour is not the very same";

    FormattingFixture f;
    f.setText(*read);
    // The selection covers "marked" only, so index 2 has to lose the highlight while index 8, in
    // "words", keeps it.
    f.view->setSelectedRange(Range(0, 6));
    f.view->highlightSelectionWithColor_toggle(yellow, true);
    EXPECT_FALSE(f.storage().attribute(platform::BackgroundColorAttributeName, 2).isValid());
    EXPECT_TRUE(f.storage().attribute(platform::BackgroundColorAttributeName, 8).isValid());

    // An insertion point changes only the typing attributes.
    f.view->setSelectedRange(Range(8, 0));
    const AttributedString before = f.text();
    // The insertion point stands in "words", which is still yellow. Green is not that colour, so
    // even with toggling on it is set and not removed.
    f.view->highlightSelectionWithColor_toggle(Qt::green, true);
    EXPECT_EQ(f.text(), before);
    EXPECT_EQ(
        f.view->typingAttributes().value(platform::BackgroundColorAttributeName).value<QColor>(), QColor(Qt::green));
}

// With the panel open for the highlight, a click into the text colours nothing: the panel shows the
// highlight at the click, or the colour it showed before where there is none; a colour the panel sends
// while the view moves it is ignored.
TEST(ColorCommands, ClickWithHighlightPanelOpenAppliesNothing)
{
    QWidget window;
    FormattingFixture f;
    f.view->setParent(&window);
    platform::MutableAttributedString text(AttributedString(QStringLiteral("plain ")));
    text.append(AttributedString(
        QStringLiteral("pink"), Attributes {{platform::BackgroundColorAttributeName, QColor(Qt::magenta)}}));
    f.setText(text);
    window.show();
    window.activateWindow();
    f.view->setFocus();
    // Showing, activation and focus arrive as events, and the panel checks further down need the
    // window active and the view focused.
    QCoreApplication::processEvents();
    const AttributedString before = f.text();

    platform::ColorPanel& panel = platform::ColorPanel::shared();
    panel.close();
    JXBaseTextView::orderFrontFontBackgroundColorPanel();
    ASSERT_TRUE(JXBaseTextView::colorPanelAffectsBackgroundColor());
    // Cyan occurs nowhere in the text, so finding it in the panel after the click proves that the
    // panel was left alone.
    panel.setColor(Qt::cyan);
    // Opening the panel can take the activation away from the window. It is asked back only when
    // it was lost.
    if (!window.isActiveWindow()) {
        window.activateWindow();
        QCoreApplication::processEvents();
    }

    // A mouse click: a selection still being made, then the final one.
    f.view->setSelectedRange(Range(2, 0), platform::SelectionAffinity::Downstream, true);
    EXPECT_TRUE(JXBaseTextView::ignoresColorPanelChanges());
    // This plays the part of a colour that the panel sends during the click. Red must show up
    // neither in the text nor in the typing attributes, both of which are checked once the click
    // has ended.
    f.view->changeColor(Qt::red);
    f.view->setSelectedRange(Range(2, 0), platform::SelectionAffinity::Downstream, false);
    EXPECT_FALSE(JXBaseTextView::ignoresColorPanelChanges());
    EXPECT_EQ(f.text(), before);
    EXPECT_FALSE(f.view->typingAttributes().contains(platform::BackgroundColorAttributeName));
    EXPECT_TRUE(window.isActiveWindow() && f.view->hasFocus())
        << "the panel follows only the focused view of the key window";
    // The condition was already expected above. Repeating it here keeps a missing focus from
    // causing further failures that would only blame the panel.
    if (window.isActiveWindow() && f.view->hasFocus()) {
        EXPECT_EQ(panel.color(), QColor(Qt::cyan)) << "no highlight there: the colour shown before";
        // "plain " takes the indexes 0 to 5, so 8 lies within "pink".
        f.view->setSelectedRange(Range(8, 0));
        EXPECT_EQ(panel.color(), QColor(Qt::magenta)) << "the highlight at the click";
    }

    // The panel's own choice still highlights a selection.
    f.view->setSelectedRange(Range(0, 5));
    // The click is over and the view listens to the panel again, so this colour goes to the
    // selected "plain".
    panel.sendColor(Qt::yellow);
    EXPECT_EQ(colorAt(f.storage(), platform::BackgroundColorAttributeName, 1), QColor(Qt::yellow));
    panel.close();
    JXBaseTextView::setColorPanelAffectsBackgroundColor(false);
    // The fixture's unique_ptr owns the view. Taking it out of the window leaves it with that one
    // owner before the locals are destroyed.
    f.view->setParent(nullptr);
}

// Separators are listed as "-" so that the list keeps the same indexes as the menu.
QStringList titlesOf(const platform::Menu& menu)
{
    QStringList titles;
    for (platform::MenuItem* item : menu.items())
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->title());
    return titles;
}

// The submenus: Remove Color, five colours, the swatches and Show Colors, each item aimed at the target.
TEST(ColorCommands, Submenus)
{
    // White slots give no swatches. The custom colours may hold values from elsewhere, so all
    // slots are cleared to make the item count predictable.
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        QColorDialog::setCustomColor(slot, Qt::white);
    FormattingFixture f;
    // The submenu comes back as a pointer that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<platform::Menu> text(
        JXBaseTextView::submenuForChangingColorsWithTarget_isBackgroundColorMenu(f.view.get(), false));
    ASSERT_EQ(text->numberOfItems(), 9);
    EXPECT_EQ(titlesOf(*text).first(), QStringLiteral("Remove Color"));
    EXPECT_EQ(titlesOf(*text).mid(7), (QStringList {QStringLiteral("-"), QStringLiteral("Show Colors")}));
    EXPECT_EQ(text->itemAtIndex(2)->representedObject().value<QColor>(), QColor::fromRgbF(0, 0, 0));
    EXPECT_EQ(text->itemAtIndex(3)->representedObject().value<QColor>(), JXColorAdditions::redTextColor());
    EXPECT_EQ(text->itemAtIndex(3)->title(), JXColorAdditions::closestName(JXColorAdditions::redTextColor()));
    EXPECT_EQ(text->itemAtIndex(3)->actionName(), jxcommand::changeForegroundColorFromMenu);
    EXPECT_EQ(text->itemAtIndex(3)->target(), f.view.get());
    // An item without a represented object reads as an invalid colour, which the colour commands
    // take as a removal. This is how Remove Color works without a command of its own.
    EXPECT_FALSE(text->itemAtIndex(0)->representedObject().isValid());
    EXPECT_EQ(text->itemAtIndex(8)->tag(), -1);
    EXPECT_EQ(text->itemAtIndex(8)->actionName(), jxcommand::orderFrontFontForegroundColorPanel);
    EXPECT_FALSE(text->itemAtIndex(8)->image().isNull());

    QColorDialog::setCustomColor(0, QColor(10, 20, 30));
    std::unique_ptr<platform::Menu> highlight(
        JXBaseTextView::submenuForChangingColorsWithTarget_isBackgroundColorMenu(f.view.get(), true));
    // One slot that is not white raises the count from 9 to 11. The swatch stands at index 8, and
    // Show Colors moves from 8 to 10.
    ASSERT_EQ(highlight->numberOfItems(), 11);
    EXPECT_EQ(highlight->itemAtIndex(2)->representedObject().value<QColor>(), JXColorAdditions::yellowHighlightColor());
    EXPECT_EQ(highlight->itemAtIndex(8)->representedObject().value<QColor>(), QColor(10, 20, 30));
    EXPECT_TRUE(highlight->itemAtIndex(9)->isSeparator());
    EXPECT_EQ(highlight->itemAtIndex(10)->actionName(), jxcommand::orderFrontFontBackgroundColorPanel);
    EXPECT_EQ(highlight->itemAtIndex(3)->actionName(), jxcommand::changeBackgroundColorFromMenu);
    QColorDialog::setCustomColor(0, Qt::white);

    // Show Colors through the menu's item (tag -1) opens the panel in its role.
    platform::ColorPanel::shared().close();
    // The item goes to the command that normally applies a colour. The command has to recognise
    // the tag before it looks for a colour, or choosing Show Colors would act on the highlight.
    f.view->changeBackgroundColorFromMenu(highlight->itemAtIndex(10));
    EXPECT_TRUE(platform::ColorPanel::shared().isVisible());
    EXPECT_TRUE(JXBaseTextView::colorPanelAffectsBackgroundColor());
    platform::ColorPanel::shared().close();
    JXBaseTextView::setColorPanelAffectsBackgroundColor(false);
}

// The colour squares: bordered in a light appearance, borderless in a dark one; no colour is white crossed
// by a red line from the lower-left corner up to the right.
TEST(ColorCommands, ColorIcons)
{
    platform::MenuItem blue(QStringLiteral("Blue"));
    blue.setRepresentedObject(QColor(Qt::blue));
    platform::MenuItem none(QStringLiteral("Remove Color"));
    QWidget light;
    // The dark appearance is made by a dark window colour in the palette alone. The light widget
    // keeps the default palette, so the test counts on that being a light one.
    QPalette darkPalette;
    darkPalette.setColor(QPalette::Window, QColor(30, 30, 30));
    QWidget dark;
    dark.setPalette(darkPalette);

    // A fixed size of 16 by 16 makes the pixel positions below meaningful: (8, 8) is inside the
    // square, (0, 0) in the clear margin and (2, 8) on the left edge, where the border runs.
    const QImage lightBlue = JXBaseTextView::colorIconForMenuItem_inView(blue, &light).rasterised(QSize(16, 16));
    const QImage darkBlue = JXBaseTextView::colorIconForMenuItem_inView(blue, &dark).rasterised(QSize(16, 16));
    EXPECT_EQ(lightBlue.pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_EQ(lightBlue.pixelColor(0, 0).alpha(), 0) << "outside the square";
    EXPECT_NE(lightBlue.pixelColor(2, 8), QColor(Qt::blue)) << "the border";
    EXPECT_EQ(darkBlue.pixelColor(2, 8), QColor(Qt::blue)) << "no border when dark";

    const QImage crossed = JXBaseTextView::colorIconForMenuItem_inView(none, &dark).rasterised(QSize(16, 16));
    EXPECT_EQ(crossed.pixelColor(4, 4), QColor(Qt::white)) << "upper left stays white";
    EXPECT_EQ(crossed.pixelColor(11, 12), QColor(Qt::white)) << "lower right stays white";
    // Rows count downwards in a QImage, so a line rising to the right has a constant x + y. Both
    // points add up to 15, the diagonal of a 16 pixel square, while the white points above add up
    // to 8 and 23.
    for (const QPoint onLine : {QPoint(3, 12), QPoint(10, 5)}) {
        const QColor color = crossed.pixelColor(onLine);
        EXPECT_GT(color.red(), 200) << onLine.x();
        // White has a green value of 255 and pure red has 0. The limit of 160 leaves room for
        // smoothed edges but still rules out white.
        EXPECT_LT(color.green(), 160) << "the red line runs from the lower left up to the right";
    }
}

} // namespace
