// The dark-appearance colours of annotations and links: once the application turns dark (and the editors with
// it), an editor's inline annotations, links and comment highlights, and the Formatting sample of the project
// settings, are drawn readably on their dark paper; read off the drawn pixels.
#include "app/document/PLMMainDocument.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/shell/PLMAppAppearanceOverride.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

using platform::Range;

namespace darkappearancetextcolourstest {

// Installs the appearance as the menu's choice does; the preferences' appearance observer fills the plain
// colour keys for it, as at every change of appearance.
void switchAppearance(PLMAppAppearanceOverride::Appearance appearance)
{
    PLMAppAppearanceOverride::apply(appearance);
    PLMPreferencesPanelController::updatePreferencesForCurrentAppearance();
    QTest::qWait(20);
}

// The application's appearance for a scope, with the registered preferences; the stored preferences the
// appearance filled in are put back as they were, for the tests after these.
struct AppearanceScope {
    explicit AppearanceScope(PLMAppAppearanceOverride::Appearance appearance)
    {
        // The colours as registered (the other registered values would stay for the tests after these), and
        // the dark appearance's text options at their defaults.
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        defaults.registerDefaults(PLMPreferencesPanelController::defaultColors());
        defaults.setBool(QStringLiteral("PLMDarkModeShouldOverrideTextColor"), true);
        defaults.setInteger(QStringLiteral("PLMDarkModeTextOverrideType"), 0);
        defaults.setBool(QStringLiteral("PLMOverrideAnnotationTextColor"), true);
        switchAppearance(appearance);
    }
    ~AppearanceScope()
    {
        PLMAppAppearanceOverride::apply(PLMAppAppearanceOverride::Appearance::System);
        QApplication::setPalette(saved);
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        const QVariantMap now = defaults.persistentDomain();
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (!stored.contains(it.key()))
                defaults.removeObject(it.key());
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            if (now.value(it.key()) != it.value())
                defaults.setObject(it.key(), it.value());
    }
    const QVariantMap stored = platform::UserDefaults::standard().persistentDomain();
    QPalette saved = QApplication::palette();
};

// How far the drawn ink of the characters stands out from what they are drawn on: in the glyphs' rectangle,
// the commonest colour is the ground (paper or highlight); the answer is the largest difference of lightness
// (0 to 1) between it and any pixel there.
double inkContrast(platform::TextView& view, Range characters)
{
    platform::LayoutManager* layout = view.layoutManager();
    platform::TextContainer* container = view.textContainer();
    if (!layout || !container)
        return -1;
    const Range glyphs = layout->glyphRangeForCharacterRange(characters);
    const QRectF rect = layout->boundingRectForGlyphRange(glyphs, *container).translated(view.textContainerOrigin());
    const QImage picture = view.grab(rect.toAlignedRect()).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    const double groundLightness = QColor(ground).lightnessF();
    double contrast = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        contrast = std::max(contrast, std::abs(QColor(it.key()).lightnessF() - groundLightness));
    return contrast;
}

struct DefaultsGuard {
    QStringList keys;
    void set(const QString& key, const QVariant& value)
    {
        keys.append(key);
        platform::UserDefaults::standard().setObject(key, value);
    }
    ~DefaultsGuard()
    {
        for (const QString& key : keys)
            platform::UserDefaults::standard().removeObject(key);
    }
};

} // namespace darkappearancetextcolourstest

using namespace darkappearancetextcolourstest;

// A text with an inline annotation (the program's red), a link and a linked comment (the default yellow), in an
// editor that follows the dark appearance: each is drawn in a colour that stands out from its ground, the
// annotation and the link in light ink on the dark paper, as they stand out in the light appearance.
TEST(DarkAppearanceTextColours, AnnotationsLinksAndCommentHighlightsReadInTheDark)
{
    DefaultsGuard guard;
    guard.set(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"), false);
    const QString text = QStringLiteral("Plain words first. An inline annotation here. A link to the web. "
                                        "A commented phrase too.");
    const auto rangeOf = [&text](const char* part) {
        const QString piece = QString::fromLatin1(part);
        return Range(text.indexOf(piece), piece.size());
    };
    const Range annotation = rangeOf("An inline annotation here.");
    const Range link = rangeOf("A link to the web.");
    const Range commented = rangeOf("A commented phrase too.");
    auto storage = std::make_shared<JXTextStorage>(platform::AttributedString(text));
    storage->addAttribute(JXAnnotationAttributeName, ZRTTextView::redAnnotationColor(), annotation);
    storage->addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org/")), link);
    const JXCommentRef comment = JXComment::create(platform::AttributedString(QStringLiteral("Check this.")));
    comment->setColor(JXComment::defaultYellowCommentColor());
    storage->addAttribute(JXCommentAttributeName, platform::identityValue(comment), commented);

    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const AppearanceScope appearance(
            dark ? PLMAppAppearanceOverride::Appearance::Dark : PLMAppAppearanceOverride::Appearance::Light);
        ASSERT_EQ(platform::NamedColorCatalog::usesDarkAppearance(), dark);
        PLMMainDocument document;
        PLMTextEditorController editor;
        editor.setMainDocument_interfaceType(&document, PLMTextEditorInterfaceType::Editor);
        storage->addLayoutManager(editor.sharedLayoutManager());
        editor.textScrollView()->resize(700, 400);
        editor.textScrollView()->show();
        QTest::qWait(20);
        ZRTTextView& view = *editor.textView();
        const QColor paper = view.backgroundColor();
        EXPECT_EQ(paper.lightnessF() < 0.5, dark) << "the editor's paper follows the appearance";
        for (const auto& [name, range] :
            {std::pair {"annotation", annotation}, std::pair {"link", link}, std::pair {"comment", commented}})
            EXPECT_GT(inkContrast(view, range), 0.35) << name;
        EXPECT_GT(inkContrast(view, rangeOf("Plain words first.")), 0.35) << "plain text";
        const QColor linkColor
            = view.linkTextAttributes().value(platform::ForegroundColorAttributeName).value<QColor>();
        EXPECT_GT(std::abs(linkColor.lightnessF() - paper.lightnessF()), 0.35) << "link colour on the paper";
        storage->removeLayoutManager(editor.layoutManager());
        editor.setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Editor);
    }
}

// An editor made in the light appearance follows a later change to the dark one: its links take the dark
// appearance's link colour, not the one they had.
TEST(DarkAppearanceTextColours, AnOpenEditorFollowsTheChangeToDark)
{
    DefaultsGuard guard;
    guard.set(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"), false);
    const AppearanceScope light(PLMAppAppearanceOverride::Appearance::Light);
    PLMMainDocument document;
    PLMTextEditorController editor;
    editor.setMainDocument_interfaceType(&document, PLMTextEditorInterfaceType::Editor);
    ZRTTextView& view = *editor.textView();
    const QColor lightLink = view.linkTextAttributes().value(platform::ForegroundColorAttributeName).value<QColor>();
    EXPECT_LT(lightLink.lightnessF(), 0.6);
    switchAppearance(PLMAppAppearanceOverride::Appearance::Dark);
    const QColor darkLink = view.linkTextAttributes().value(platform::ForegroundColorAttributeName).value<QColor>();
    EXPECT_GT(darkLink.lightnessF(), 0.55);
    EXPECT_LT(view.backgroundColor().lightnessF(), 0.5);
    editor.setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Editor);
}

// The project settings' Formatting sample: black text on its paper in both appearances, drawn light on the
// dark paper, also after the change of appearance while it shows.
TEST(DarkAppearanceTextColours, TheFormattingSampleReadsInBothAppearances)
{
    const AppearanceScope light(PLMAppAppearanceOverride::Appearance::Light);
    PLMProjectPreferencesController pane;
    QWidget* view = pane.paneView();
    ASSERT_NE(view, nullptr);
    view->resize(700, 600);
    view->show();
    QTest::qWait(20);
    auto* sample = view->findChild<JXAttributesChangingTextView*>(QStringLiteral("editorAttributesTextView"));
    ASSERT_NE(sample, nullptr);
    // The sample shown for editing (overriding the editor's formatting).
    pane.overrideFormattingButton()->setChecked(true);
    QTest::qWait(20);
    const Range firstWords(0, 9);
    EXPECT_GT(inkContrast(*sample, firstWords), 0.4);
    switchAppearance(PLMAppAppearanceOverride::Appearance::Dark);
    EXPECT_LT(sample->backgroundColor().lightnessF(), 0.5);
    EXPECT_GT(inkContrast(*sample, firstWords), 0.4);
    // Greyed out while the editor's own formatting is used, and still legible.
    pane.overrideFormattingButton()->setChecked(false);
    QTest::qWait(20);
    EXPECT_GT(inkContrast(*sample, firstWords), 0.15);
}

// Composition mode in the dark draws the text in its own grey: an inline annotation keeps its red there, as
// long as annotations are drawn in their own colour (PLMOverrideAnnotationTextColor, on by default); with it
// off, the annotation takes the grey of the rest. Read off the drawn pixels: the most colourful one.
TEST(DarkAppearanceTextColours, AnAnnotationKeepsItsColourInCompositionMode)
{
    const QString text = QStringLiteral("Plain words first. An inline annotation here.");
    const Range annotation(text.indexOf(QStringLiteral("An inline")), 26);
    for (const bool ownColour : {true, false}) {
        SCOPED_TRACE(ownColour ? "annotations in their own colour" : "annotations follow the text colour");
        const AppearanceScope appearance(PLMAppAppearanceOverride::Appearance::Dark);
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        defaults.setBool(QStringLiteral("PLMOverrideAnnotationTextColor"), ownColour);
        // The dark appearance's composition text: every character in the composition grey.
        defaults.setBool(QStringLiteral("PLMFullScreenOverrideTextColor"), true);
        defaults.setInteger(QStringLiteral("PLMFullScreenTextOverrideType"), 2);
        auto storage = std::make_shared<JXTextStorage>(platform::AttributedString(text));
        storage->addAttribute(JXAnnotationAttributeName, ZRTTextView::redAnnotationColor(), annotation);
        PLMMainDocument document;
        PLMTextEditorController editor;
        editor.setMainDocument_interfaceType(&document, PLMTextEditorInterfaceType::Composition);
        storage->addLayoutManager(editor.sharedLayoutManager());
        editor.textScrollView()->resize(700, 400);
        editor.textScrollView()->show();
        QTest::qWait(20);
        ZRTTextView& view = *editor.textView();
        platform::LayoutManager* layout = view.layoutManager();
        ASSERT_TRUE(layout && view.textContainer());
        const QRectF rect
            = layout->boundingRectForGlyphRange(layout->glyphRangeForCharacterRange(annotation), *view.textContainer())
                  .translated(view.textContainerOrigin());
        const QImage picture = view.grab(rect.toAlignedRect()).toImage().convertToFormat(QImage::Format_RGB32);
        QColor colourful;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (const QColor pixel(picture.pixel(x, y)); !colourful.isValid()
                    || pixel.hsvSaturationF() * pixel.valueF() > colourful.hsvSaturationF() * colourful.valueF())
                    colourful = pixel;
        ASSERT_TRUE(colourful.isValid());
        if (ownColour) {
            EXPECT_GT(colourful.hsvSaturationF() * colourful.valueF(), 0.3) << colourful.name().toStdString();
            EXPECT_TRUE(colourful.hsvHue() <= 30 || colourful.hsvHue() >= 330) << colourful.name().toStdString();
        } else {
            EXPECT_LT(colourful.hsvSaturationF() * colourful.valueF(), 0.2) << colourful.name().toStdString();
        }
        storage->removeLayoutManager(editor.layoutManager());
        editor.setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Composition);
    }
}
