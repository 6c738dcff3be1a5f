// The message view's layout of icon and message, and the link field's link rectangle, click and copying.
#include "framework/controls/JXMessageView.h"
#include "framework/controls/JXLinkField.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"

#include "LinkCatcher.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/text/JXAttributedStringDrawing.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace jxmessageviewtest {

// One solid colour, so a single pixel is enough to tell the icon from the white background.
QImage icon(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

// Measures the message with the view's current attributes and no width limit, as the expected size
// on one line. The attributes change when an icon is set, so a size measured before that must not
// be used afterwards.
QSizeF oneLineSize(const JXMessageView& view)
{
    return JXAttributedStringDrawing::sizeWithLayoutManagerOptions(
        platform::AttributedString(view.stringValue(), view.messageAttributes()), 0);
}

} // namespace jxmessageviewtest

using namespace jxmessageviewtest;

TEST(JXMessageView, PlacesTheIconAndTheMessageByTheirRules)
{
    JXMessageView view;
    view.setStringValue(QStringLiteral("File Not Found"));
    const QSizeF message = oneLineSize(view);
    // The later cases derive their sizes from this width, so a font that measured next to nothing
    // would make them meaningless.
    ASSERT_GT(message.width(), 50);

    // Without an icon: centred, but never closer than 5 points to the top.
    JXMessageView::Layout layout = view.layoutForSize(QSizeF(400, 300));
    ASSERT_TRUE(layout.drawsText);
    EXPECT_FALSE(layout.wrapsText);
    EXPECT_EQ(layout.textRect.size(), message);
    // The left edge is rounded to a whole point: a message 101 points wide would start at 149.5
    // and so at 150.
    EXPECT_EQ(layout.textRect.x(), std::round((400 - message.width()) / 2));
    EXPECT_NEAR(layout.textRect.center().y(), 150, 1);
    // Centring would leave only 3 points above the text here, so the minimum distance of 5 has to
    // take over.
    layout = view.layoutForSize(QSizeF(400, message.height() + 6));
    EXPECT_GE(layout.textRect.top(), 5);

    // Too wide for one line: wrapped into the width less 40 points, 20 from the left.
    layout = view.layoutForSize(QSizeF(message.width() + 30, 300));
    ASSERT_TRUE(layout.drawsText);
    EXPECT_TRUE(layout.wrapsText);
    EXPECT_EQ(layout.textRect.x(), 20);
    // The view is 30 points wider than the message, and 40 are taken off for the margins, which
    // leaves 10 too few for one line.
    EXPECT_EQ(layout.textRect.width(), message.width() - 10);
    EXPECT_GT(layout.textRect.height(), message.height());

    // With an icon the message is smaller, and goes below the icon: 25 points below a centred one...
    view.setIcon(icon(64, 48));
    // Measured again, because setting the icon has changed the message's attributes.
    const QSizeF small = oneLineSize(view);
    EXPECT_LT(small.height(), message.height());
    layout = view.layoutForSize(QSizeF(400, 300));
    // Centred both ways: (400 - 64) / 2 = 168 and (300 - 48) / 2 = 126. The text then starts at
    // 126 + 48 + 25 = 199.
    EXPECT_EQ(layout.iconRect, QRectF(168, 126, 64, 48));
    ASSERT_TRUE(layout.drawsText);
    EXPECT_NEAR(layout.textRect.top() - layout.iconRect.bottom(), 25, 0.01);

    // ...and, wrapped, 10 points below an icon on top, which sits 5 points from the top edge.
    view.setDrawsIconOnTop(true);
    view.setStringValue(QStringLiteral("The file this item points to was moved or deleted outside the project"));
    layout = view.layoutForSize(QSizeF(300, 400));
    // Still centred across, (300 - 64) / 2 = 118, but fixed at 5 from the top. The text starts at
    // 5 + 48 + 10 = 63.
    EXPECT_EQ(layout.iconRect, QRectF(118, 5, 64, 48));
    ASSERT_TRUE(layout.drawsText);
    ASSERT_TRUE(layout.wrapsText);
    EXPECT_EQ(layout.textRect.width(), 260);
    EXPECT_NEAR(layout.textRect.top() - layout.iconRect.bottom(), 10, 0.01);
    view.setDrawsIconOnTop(false);
    // The same wrapped text now gets the wider gap, so the distance depends on where the icon sits
    // and not on wrapping. The icon is at (400 - 48) / 2 = 176, and the text starts at 249.
    layout = view.layoutForSize(QSizeF(300, 400));
    EXPECT_NEAR(layout.textRect.top() - layout.iconRect.bottom(), 25, 0.01);

    // A message that would reach into the icon is left out; the icon stays.
    view.setStringValue(QStringLiteral("File Not Found"));
    // The centred icon covers 6 to 54 of the 60 points, so 25 points below it would already be
    // outside the view.
    layout = view.layoutForSize(QSizeF(400, 60));
    EXPECT_FALSE(layout.drawsText);
    EXPECT_FALSE(layout.iconRect.isEmpty());
}

TEST(JXMessageView, DrawsTheIconAndAPaleMessageOnWhite)
{
    JXMessageView view;
    view.resize(300, 200);
    view.setIcon(icon(40, 40));
    view.setStringValue(QStringLiteral("Nothing"));
    const QImage picture = view.grab().toImage();
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));
    // Asked for the same size as the grabbed picture, so its rectangles can be used as pixel
    // positions in it.
    const JXMessageView::Layout layout = view.layoutForSize(view.size());
    EXPECT_EQ(picture.pixelColor(layout.iconRect.center().toPoint()), QColor(Qt::red));
    ASSERT_TRUE(layout.drawsText);
    // Any pixel that is not white counts, because the exact shades depend on the font and its
    // smoothing. Both loops stop at the first one found.
    bool inked = false;
    const QRect text = layout.textRect.toAlignedRect();
    for (int y = text.top(); y <= text.bottom() && !inked; ++y)
        for (int x = text.left(); x <= text.right() && !inked; ++x)
            inked = picture.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(inked);
}

TEST(JXLinkField, TextAndURLFollowEachOtherOnlyWhileUnset)
{
    JXLinkField field;
    // A new field may already show the program's web address, so text and URL are both emptied to
    // start from an unset field.
    field.setStringValue(QString());
    field.setURL(QUrl());
    field.setStringValue(QStringLiteral("https://example.org/a b"));
    // The space in the text is percent-encoded in the URL that is made from it.
    EXPECT_EQ(field.URL(), QUrl(QStringLiteral("https://example.org/a%20b")));
    field.setStringValue(QStringLiteral("Our site"));
    // The URL is already set, so a new text changes only what is shown and not where the link
    // leads.
    EXPECT_EQ(field.URL(), QUrl(QStringLiteral("https://example.org/a%20b")));

    JXLinkField second;
    second.setStringValue(QString());
    second.setURL(QUrl(QStringLiteral("https://example.org/page")));
    EXPECT_EQ(second.stringValue(), QStringLiteral("https://example.org/page"));
    second.setURL(QUrl(QStringLiteral("https://example.org/other")));
    // The same rule the other way round: the text came from the first URL and is not replaced by
    // the second.
    EXPECT_EQ(second.stringValue(), QStringLiteral("https://example.org/page"));

    // Disabled: no URL is made from the text, no underline, no menu.
    JXLinkField disabled;
    disabled.setStringValue(QString());
    disabled.setURL(QUrl());
    // Set before the text, because the text is what would otherwise be turned into a URL.
    disabled.setLinkDisabled(true);
    disabled.setStringValue(QStringLiteral("plain"));
    EXPECT_TRUE(disabled.URL().isEmpty());
    EXPECT_FALSE(disabled.linkAttributes().contains(QStringLiteral("NSUnderline")));
    EXPECT_FALSE(disabled.menuForEvent());
    // The enabled field serves as the counterpart, showing that the underline is missing above
    // because of the disabling.
    EXPECT_TRUE(field.linkAttributes().contains(QStringLiteral("NSUnderline")));
}

TEST(JXLinkField, TheLinkIsCentredOrCutAndAClickInsideItOpensIt)
{
    JXLinkField field;
    field.setStringValue(QStringLiteral("https://example.org/start"));
    field.resize(400, 30);
    // Measured with the field's own link attributes, so the expected rectangle follows whatever
    // font the machine provides.
    const QSizeF text = JXAttributedStringDrawing::sizeWithLayoutManagerOptions(
        platform::AttributedString(field.stringValue(), field.linkAttributes()), 0);
    QRectF link = field.linkRect();
    EXPECT_EQ(link.x(), std::round((400 - text.width()) / 2));
    EXPECT_EQ(link.width(), text.width());
    EXPECT_EQ(link.y(), std::round((30 - text.height()) / 2));
    field.resize(40, 30);
    link = field.linkRect();
    EXPECT_EQ(link.x(), 0);
    // The text does not fit into 40 points, so the link is cut to the whole width of the field and
    // does not start at a negative x.
    EXPECT_EQ(link.width(), 40);
    field.resize(400, 30);

    // Created before the first click, so that opened addresses are recorded in its list.
    LinkCatcher catcher;
    // This point is at half the height but to the left of the centred link, so only its x keeps
    // the click from opening it.
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(3, 15));
    EXPECT_TRUE(catcher.opened.isEmpty());
    QTest::mouseClick(&field, Qt::LeftButton, {}, field.linkRect().center().toPoint());
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("https://example.org/start")));
    field.setLinkDisabled(true);
    QTest::mouseClick(&field, Qt::LeftButton, {}, field.linkRect().center().toPoint());
    // The count stays at one: the click hits the same place as before, and only the disabling
    // stops it.
    EXPECT_EQ(catcher.opened.size(), 1);
}

TEST(JXLinkField, CopyLinkPutsTheAddressAndTheTextOnTheClipboard)
{
    JXLinkField field;
    field.setURL(QUrl(QStringLiteral("https://example.org/copied")));
    // A text that differs from the URL lets the checks below tell the two clipboard entries apart.
    field.setStringValue(QStringLiteral("Copied page"));
    std::unique_ptr<QMenu> menu = field.menuForEvent();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->objectName(), QStringLiteral("LinkMenu"));
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Copy Link"));
    // Triggering the action runs it at once, without the menu being shown.
    menu->actions()[0]->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->urls(), QList<QUrl> {QUrl(QStringLiteral("https://example.org/copied"))});
    EXPECT_EQ(data->text(), QStringLiteral("Copied page"));

    // On a real display another program reads the URI list.
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("xclip");
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
        {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
            QStringLiteral("text/uri-list")});
    QElapsedTimer timer;
    timer.start();
    // This process owns the clipboard and has to answer the request of xclip, so events are
    // handled between short waits. One long blocking wait would leave both sides waiting for each
    // other. Ten seconds are the limit.
    while (xclip.state() != QProcess::NotRunning && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        xclip.waitForFinished(20);
    }
    // Lines in a URI list end with a line break, which trimmed removes before the comparison.
    EXPECT_EQ(xclip.readAllStandardOutput().trimmed(), QByteArray("https://example.org/copied"));
}

TEST(JXLinkField, ANewFieldShowsTheProgramsWebAddressWhenItStatesOne)
{
    // Kept in a variable because the property calls take a plain character pointer, which is valid
    // only as long as the array lives.
    const QByteArray key = JXBundleWebAddressKey.toLatin1();
    qApp->setProperty(key.constData(), QStringLiteral("https://www.plumener.example"));
    JXLinkField field;
    // An invalid QVariant removes the property again. The field still shows the address
    // afterwards, so it was taken over during construction.
    qApp->setProperty(key.constData(), QVariant());
    EXPECT_EQ(field.stringValue(), QStringLiteral("https://www.plumener.example"));
    EXPECT_EQ(field.URL(), QUrl(QStringLiteral("https://www.plumener.example")));
    JXLinkField without;
    EXPECT_TRUE(without.stringValue().isEmpty());
    EXPECT_TRUE(without.URL().isEmpty());
    // Without a text there is nothing to click, so the link rectangle is empty too.
    EXPECT_TRUE(without.linkRect().isEmpty());
}
