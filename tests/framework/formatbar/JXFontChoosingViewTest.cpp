/*
 * Checks a font chooser view: what it draws and displays, how it copies and pastes fonts, how it
 * writes them through a binding and how it works with the shared font panel. The binding leads to
 * one key of the standard user defaults, so a test can read back there what the chooser wrote.
 * Clipboard, defaults, beep handler and font panel are shared by the whole process, so the tests
 * clear the key, restore the handler and close the panel. Bindings that lack a part are judged by
 * the warnings they log.
 */
#include "FormatBarFixture.h"

#include "framework/text/JXFontChoosingView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/FontPanel.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

using namespace formatbartests;

namespace {

// Puts its own beep handler in place for its lifetime and hands the former one back at the end.
// The handler captures this, so it must be taken out before the counter is gone. The count is
// declared first and is thus 0 before the handler is set.
struct BeepCounter {
    int beeps = 0;
    std::function<void()> previous;
    BeepCounter()
        : previous(platform::setBeepHandler([this] { ++beeps; }))
    {
    }
    ~BeepCounter() { platform::setBeepHandler(previous); }
};

// The tests that use the key remove it first and last, so that no value is carried from one to the
// next.
const QString Key = QStringLiteral("JXFontChoosingViewTestFont");

// A complete binding to Key through the shared controller, with both transformers left empty;
// tests that need one set it on the returned copy.
JXFontChoosingView::Binding defaultsBinding()
{
    return {&platform::UserDefaultsController::shared(), platform::UserDefaultsController::keyPathForKey(Key), {}, {}};
}

} // namespace

TEST(FontChoosingView, ShowsTheFamilyAndWholeSizeAndVeilsWhenDisabled)
{
    JXFontChoosingView chooser;
    chooser.resize(220, 24);
    // The half point shows that the label leaves out the fraction: 12.5 is displayed as 12.
    const QFont font = fontOf(12.5);
    chooser.setFont(font);
    EXPECT_EQ(chooser.displayText(), platform::FontManager::familyName(font) + QStringLiteral(" 12"));
    // Setting no font does not leave the chooser empty; it falls back to the user font.
    chooser.setFont(std::nullopt);
    EXPECT_EQ(chooser.font(), platform::FontManager::userFont());

    // The frame is grey halfway to black; the white veil lightens it.
    const auto corner = [&chooser] {
        // Returns the red channel of the top left pixel. The magenta fill has red 255, so a corner
        // that was not painted would give 255 and fail both checks.
        QImage image(chooser.size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        chooser.drawInto(painter);
        return image.pixelColor(0, 0).red();
    };
    EXPECT_NEAR(corner(), 128, 2);
    chooser.setEnabled(false);
    // A half opaque white veil over 128 gives (128 + 255) / 2, about 191.
    EXPECT_NEAR(corner(), 191, 2);
    EXPECT_EQ(chooser.focusPolicy(), Qt::NoFocus);
    // A disabled chooser ignores the request and does not take control of the panel.
    chooser.openOrCloseFontPanel();
    EXPECT_FALSE(chooser.isControllingFontPanel());
}

// Copying in one chooser and pasting in another carries the font and writes it through the binding.
TEST(FontChoosingView, CopyAndPasteBetweenChoosersThroughTheClipboard)
{
    BeepCounter beeps;
    platform::UserDefaults::standard().removeObject(Key);
    JXFontChoosingView source;
    JXFontChoosingView target;
    // Only the target is bound, so a font found under Key later must have been written by the
    // paste.
    target.bind(QStringLiteral("font"), defaultsBinding());
    const QFont font = fontOf(17, 1);
    source.setFont(font);
    source.copy();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->formats().contains(JXPasteboardTypeFontChoosing));
    platform::MenuItemState item;
    // Paste is offered as soon as the clipboard holds the type; its content is judged only when
    // pasting.
    EXPECT_TRUE(target.commandEnabled(platform::command::paste, item));

    // Under an X server another program sees the type among the clipboard's targets.
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !xclip.isEmpty()) {
        QProcess process;
        process.start(xclip, {"-selection", "clipboard", "-t", "TARGETS", "-o"});
        // This process owns the clipboard and answers xclip's request from its own event loop. A
        // blocking wait would stop it from answering while xclip waits for the answer.
        while (process.state() != QProcess::NotRunning)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput()).contains(JXPasteboardTypeFontChoosing));
    }

    target.paste();
    EXPECT_EQ(beeps.beeps, 0);
    EXPECT_EQ(platform::FontManager::familyName(target.font()), platform::FontManager::familyName(font));
    EXPECT_DOUBLE_EQ(target.font().pointSizeF(), 17);
    const std::optional<QFont> stored
        = JXFontChoosingView::fontFromPropertyList(platform::UserDefaults::standard().objectForKey(Key));
    ASSERT_TRUE(stored.has_value());
    EXPECT_DOUBLE_EQ(stored->pointSizeF(), 17);

    // Data of the type that is no font: a beep and no change.
    auto* junk = new QMimeData();
    // The type is right but the bytes cannot be read as a font, so paste stays enabled by type and
    // fails only on decoding.
    junk->setData(JXPasteboardTypeFontChoosing, QByteArray("not a property list"));
    // The clipboard takes ownership of the object, so the test does not delete it.
    QGuiApplication::clipboard()->setMimeData(junk);
    const QFont before = target.font();
    target.paste();
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_EQ(target.font(), before);
    platform::UserDefaults::standard().removeObject(Key);
}

TEST(FontChoosingView, IncompleteBindingsLogAndSetNothing)
{
    platform::UserDefaults::standard().removeObject(Key);
    JXFontChoosingView chooser;
    const QVariant font = QVariant::fromValue(fontOf(12));
    {
        // The messages are read through a static function, and the next block expects a count of
        // one, so each capture has to start with an empty list.
        WarningCapture capture;
        // First the observed object is missing, then the key path. Each propagation logs one error
        // that names the missing part, in this order.
        chooser.bind(QStringLiteral("font"), {nullptr, QStringLiteral("values.X"), {}, {}});
        chooser.propagateValue_forBinding(font, QStringLiteral("font"));
        chooser.bind(QStringLiteral("font"), {&platform::UserDefaultsController::shared(), QString(), {}, {}});
        chooser.propagateValue_forBinding(font, QStringLiteral("font"));
        ASSERT_EQ(WarningCapture::messages().size(), 2);
        EXPECT_TRUE(WarningCapture::messages().at(0).startsWith(
            QStringLiteral("ERROR: NSObservedObjectKey was nil for binding \"font\" in ")));
        EXPECT_TRUE(WarningCapture::messages().at(1).startsWith(
            QStringLiteral("ERROR: NSObservedKeyPathKey was nil for binding \"font\" in ")));
    }
    // A transformer without a reverse keeps the value and says so; a reverse transformer is used.
    {
        WarningCapture capture;
        JXFontChoosingView::Binding oneWay = defaultsBinding();
        // The identity stands for a transformer that works in one direction only. Writing back
        // needs the reverse, so the font is stored as it is and a warning is logged.
        oneWay.transformer = [](const QVariant& value) { return value; };
        chooser.bind(QStringLiteral("font"), oneWay);
        chooser.propagateValue_forBinding(font, QStringLiteral("font"));
        ASSERT_EQ(WarningCapture::messages().size(), 1);
        EXPECT_TRUE(WarningCapture::messages().first().startsWith(
            QStringLiteral("WARNING: binding \"font\" has value transformer, but it doesn't allow reverse")));
        EXPECT_TRUE(JXFontChoosingView::fontFromPropertyList(platform::UserDefaults::standard().objectForKey(Key)));
    }
    JXFontChoosingView::Binding reversing = defaultsBinding();
    // The reverse transformer turns the font into its family name, so the defaults hold a plain
    // string afterwards and not an encoded font.
    reversing.reverseTransformer
        = [](const QVariant& value) { return QVariant(platform::FontManager::familyName(value.value<QFont>())); };
    chooser.bind(QStringLiteral("font"), reversing);
    chooser.propagateValue_forBinding(font, QStringLiteral("font"));
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(Key), platform::FontManager::familyName(fontOf(12)));
    platform::UserDefaults::standard().removeObject(Key);
}

TEST(FontChoosingView, TypographyKeepsOnlySmallCapitals)
{
    QFont font = fontOf(14);
    // Small capitals are to survive; the shaping preference and the letter spacing are to be
    // dropped.
    font.setCapitalization(QFont::SmallCaps);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    const QFont kept = JXFontChoosingView::fontWithSupportedTypographyFromFont(font);
    EXPECT_EQ(kept.capitalization(), QFont::SmallCaps);
    EXPECT_FALSE(kept.styleStrategy() & QFont::PreferNoShaping);
    EXPECT_EQ(kept.letterSpacing(), 0);
    EXPECT_DOUBLE_EQ(kept.pointSizeF(), 14);
    const QFont plain = fontOf(11);
    // A font with nothing to strip comes back equal.
    EXPECT_EQ(JXFontChoosingView::fontWithSupportedTypographyFromFont(plain), plain);
}

// The accessory's system font arrives once, through its delegate; the panel's own change notice of it is
// ignored, and closing the panel takes the accessory out.
TEST(FontChoosingView, SystemFontAccessoryChoosesOnceAndLeavesWithThePanel)
{
    platform::UserDefaults::standard().removeObject(Key);
    QWidget window;
    auto* chooser = new JXFontChoosingView(&window);
    chooser->bind(QStringLiteral("font"), defaultsBinding());
    chooser->setFont(fontOf(13, 1));
    // Set before the panel opens, so that the accessory is there when it does.
    chooser->setShowsSystemFonts(true);
    window.show();
    chooser->openOrCloseFontPanel();
    platform::FontPanel& panel = platform::FontPanel::shared();
    ASSERT_NE(chooser->accessoryController(), nullptr);
    EXPECT_EQ(panel.accessoryView(), chooser->accessoryController()->view());
    EXPECT_EQ(panel.modes(), 7u);

    QComboBox& weights = *chooser->accessoryController()->popUpButton();
    // The item is found by its data, not by its position. Setting the index in code does not emit
    // activated(), so the controller's action is called by hand.
    weights.setCurrentIndex(weights.findData(qint64(2)));
    chooser->accessoryController()->changeSystemFont();
    EXPECT_EQ(platform::FontManager::familyName(chooser->font()),
        platform::FontManager::familyName(platform::FontManager::boldSystemFont()));
    // The family alone could match that of the regular system font, so the bold trait is checked
    // as well.
    EXPECT_TRUE(platform::FontManager::traits(chooser->font()) & platform::BoldFontMask);

    // A family chosen in the panel comes back as the chooser's font.
    const QString family = someFamily(2);
    // Picks the family in the panel, then calls the chooser's change handler directly to fetch it.
    panel.chooseFamily(family);
    chooser->changeFont();
    EXPECT_EQ(platform::FontManager::familyName(chooser->font()), family);

    // The panel is shared, so an accessory left behind would still be there for the next user of
    // the panel.
    panel.close();
    EXPECT_EQ(panel.accessoryView(), nullptr);
}
