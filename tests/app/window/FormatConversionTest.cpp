/*
 * Converts a scene's text to the default editor format and checks which font sizes, bold traits
 * and paragraph styles come out. A test calls openProject first, which stores the default font and
 * registers one style, and then styledScene, which refills s1 with two paragraphs. The sizes tell
 * where a font came from: 30 points is unconverted text, 20 the style, 15 the default. The same
 * conversion is reached directly, past an alert about a bold default, and through the command with
 * its options sheet or the Alt key.
 */
#include "WindowTestSupport.h"

#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Sheets.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include <QKeyEvent>
#include <QTest>

class FormatConversionTest : public ProjectWindowTest {
protected:
    void openProject(bool boldDefault = false)
    {
        QFont font = platform::FontManager::systemFont(15);
        if (boldDefault)
            font = platform::FontManager::convertFontToHaveTrait(font, platform::BoldFontMask);
        defaultFont = font;
        // Stored before openWindow, so that the project opens with this default already in place.
        setDefault(PLMEditorTextAttributes,
            PLMPreferenceValues::attributesValue({{platform::FontAttributeName, QVariant::fromValue(font)}}));
        // Both keys are named even for a test that never sets them through setDefault.
        for (const char* key : {"PLMConvertFormatRemoveStyles", "PLMSuppressBoldConversionWarning"})
            touchedDefaults << QString::fromLatin1(key);
        openWindow();
        JXStyleRef style = JXStyle::create();
        style->setUUID(QStringLiteral("P"));
        style->setName(QStringLiteral("Heading"));
        style->setType(JXStyleType::Paragraph);
        // With both flags on, the style decides the size, so its 20 points win over the default's
        // 15 where the style is kept.
        style->setAffectsFont(true);
        style->setAffectsFontSize(true);
        style->setAttributes(
            {{platform::FontAttributeName, QVariant::fromValue(platform::FontManager::systemFont(20))}});
        document->stylesManager().setStyles({style});
    }
    // s1 holds a paragraph in the style and one without, both typed at 30 points.
    std::shared_ptr<JXTextStorage> styledScene()
    {
        // Works on the document's own storage, the object an editor showing s1 also uses. Setting
        // the whole string wipes what an earlier conversion did, so a test can call this again for
        // a fresh start.
        const auto text = document->mainTextStorageForBinderDocument(item(QStringLiteral("s1")));
        text->setAttributedString(platform::AttributedString(QStringLiteral("Styled.\nPlain."),
            {{platform::FontAttributeName, QVariant::fromValue(platform::FontManager::systemFont(30))}}));
        // "Styled." and its line break make 8 characters, so the style covers exactly the first
        // paragraph. "Plain." starts at 8, and index 10, which the tests probe, lies inside it.
        text->addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("P"), {0, 8});
        return text;
    }
    static QFont fontAt(const platform::AttributedString& text, qsizetype index)
    {
        return text.attribute(platform::FontAttributeName, index).value<QFont>();
    }
    QFont defaultFont;
};

TEST_F(FormatConversionTest, StyledParagraphsKeepTheirStyleUnlessStylesAreRemoved)
{
    openProject();
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "remove styles" : "keep styles");
        setDefault(QStringLiteral("PLMConvertFormatRemoveStyles"), remove);
        const auto text = styledScene();
        controller->convertFormatOfBinderDocuments({item(QStringLiteral("s1")), item(QStringLiteral("Chapter"))});
        // The styled paragraph starts at 30 points in both passes. Kept, the style brings it to
        // 20; removed, the paragraph falls to the default 15.
        EXPECT_EQ(fontAt(*text, 0).pointSizeF(), remove ? 15.0 : 20.0);
        EXPECT_EQ(text->attribute(JXParagraphStyleIDAttributeName, 0).isValid(), !remove);
        EXPECT_EQ(fontAt(*text, 10).pointSizeF(), 15.0);
        EXPECT_FALSE(text->attribute(JXParagraphStyleIDAttributeName, 10).isValid());
    }
}

TEST_F(FormatConversionTest, ABoldDefaultAsksAndSuppressedConvertsToTheUprightFace)
{
    openProject(true);
    // A system font without a bold face would leave the default upright, and the checks below
    // would mean nothing.
    ASSERT_TRUE(platform::FontManager::traits(defaultFont) & platform::BoldFontMask);
    QStringList asked;
    qint64 answer = platform::AlertThirdButtonReturn;
    // The answer is captured by reference, so assigning it later changes the reply of the same
    // presenter.
    const auto previous = platform::Alert::setPresenter([&](const platform::Alert& alert) {
        asked << alert.messageText;
        return platform::Alert::Response {answer};
    });
    // Cancel: nothing changes.
    auto text = styledScene();
    controller->convertFormatOfBinderDocuments({item(QStringLiteral("s1"))});
    EXPECT_EQ(asked, QStringList {QStringLiteral("Are you sure you want all the text to use a bold font?")});
    EXPECT_EQ(fontAt(*text, 10).pointSizeF(), 30.0);
    // "Use Bold" keeps the bold face.
    answer = platform::AlertSecondButtonReturn;
    // The scene needs no refill here, as Cancel left it at 30 points.
    controller->convertFormatOfBinderDocuments({item(QStringLiteral("s1"))});
    EXPECT_TRUE(platform::FontManager::traits(fontAt(*text, 10)) & platform::BoldFontMask);
    // Suppressed: as "Don't Use Bold", without asking.
    setDefault(QStringLiteral("PLMSuppressBoldConversionWarning"), true);
    asked.clear();
    // Refilled because "Use Bold" has already converted the text; without this, the size check
    // would pass even if nothing ran.
    text = styledScene();
    controller->convertFormatOfBinderDocuments({item(QStringLiteral("s1"))});
    // Put back before the final checks, as the presenter refers to locals of this test.
    platform::Alert::setPresenter(previous);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(fontAt(*text, 10).pointSizeF(), 15.0);
    // The default font is still bold; only the converted text is upright.
    EXPECT_FALSE(platform::FontManager::traits(fontAt(*text, 10)) & platform::BoldFontMask);
}

TEST_F(FormatConversionTest, TheCommandShowsItsOptionsUnlessAltIsHeldAndTheEditorTypesConverted)
{
    // Made before any key event is sent, so that it is there to see Alt go down and up.
    platform::Application application;
    openProject();
    auto text = styledScene();
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    pane->setBinderDocuments({item(QStringLiteral("s1"))});
    JXBaseTextView* view = pane->firstTextView();
    ASSERT_TRUE(view);
    // Editor and test share one storage object, so checks on text also hold for what the editor
    // shows.
    ASSERT_EQ(view->textStorage(), text.get());
    // Puts the insertion point at the end, in the unstyled paragraph, where the typing attributes
    // are checked after the conversion.
    view->setSelectedRange({text->length(), 0});
    selectInBinder({QStringLiteral("s1")});
    binder().setFocus(Qt::OtherFocusReason);

    // The sheet: Cancel leaves the text, Convert converts.
    controller->convertFormatOfSelectedDocuments();
    QDialog* sheet = controller->itemCommands().convertFormatSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(platform::Sheets::attachedSheet(controller->window()), sheet);
    EXPECT_TRUE(sheet->findChild<QWidget*>(QStringLiteral("PLMConvertFormatRemoveStyles")));
    // 0 ends the sheet as Cancel and 1, further down, as Convert. The sheet has to be opened anew
    // for the second answer.
    controller->endConvertFormatSheet(0);
    EXPECT_EQ(fontAt(*text, 10).pointSizeF(), 30.0);
    controller->convertFormatOfSelectedDocuments();
    ASSERT_TRUE(controller->itemCommands().convertFormatSheet());
    controller->endConvertFormatSheet(1);
    EXPECT_EQ(fontAt(*text, 10).pointSizeF(), 15.0);
    // The insertion point must be converted along with the text, or the next typed character would
    // still be at 30 points.
    EXPECT_EQ(view->typingAttributes().value<QFont>(platform::FontAttributeName).pointSizeF(), 15.0);

    // With Alt held: at once, with the stored options.
    text = styledScene();
    // The refill is back at 30 points, so the final 15 can only come from the conversion with Alt
    // held.
    view->setSelectedRange({text->length(), 0});
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(controller->window()->windowHandle(), &alt);
    controller->convertFormatOfSelectedDocuments();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(controller->window()->windowHandle(), &release);
    // The application keeps the modifiers of the last key event it saw; later tests expect none held.
    QTest::keyRelease(controller->window()->windowHandle(), Qt::Key_Alt);
    // No sheet exists, so the command did not stop to ask.
    EXPECT_FALSE(controller->itemCommands().convertFormatSheet());
    EXPECT_EQ(fontAt(*text, 10).pointSizeF(), 15.0);
}
