/*
 * Drives the style sheet the way a user does and checks what its OK button does to the style list,
 * the text, the undo name and the styles file. A test selects model text, opens the sheet through
 * the manager for a new style or a redefinition, sets the sheet's controls and clicks OK. The
 * manager then calls back into SheetDelegate, which names the file and restyles the text, while
 * Answers replies to the alerts raised on the way. The selection has to be made before the sheet
 * opens, and Answers has to exist before the step that raises an alert.
 */
#include "framework/styles/JXStyleSheet.h"
#include "framework/styles/JXStylesManager.h"

#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"
#include "support/ExternalTool.h"
#include "support/ReadOnlyGuard.h"
#include "tests/framework/styles/StyleEngineFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;
using namespace styletests;

namespace {

// Keeps the styles in a file of the test's folder, answers the text's default attributes and, as the
// program's document does, brings the text up to a redefined style.
class SheetDelegate : public JXStylesManagerDelegate {
public:
    // QTemporaryDir deletes its folder when it is destroyed, so a test starts without a styles
    // file and leaves none behind.
    QTemporaryDir folder;
    int redefinitionsAsked = 0;
    // Stays empty in these tests, so the delegate gives no answer of its own; the manager then
    // goes ahead, and redefinitionsAsked still counts the question.
    std::optional<bool> allowsRedefinition;
    QStringList redefined;

    QString path() const { return folder.filePath(QStringLiteral("styles.xml")); }
    std::optional<QString> XMLFilepathForStylesManager(JXStylesManager&) override { return path(); }
    std::optional<Attributes> defaultAttributesForStylesManager_textView(JXStylesManager&, JXBaseTextView*) override
    {
        return plain();
    }
    std::optional<bool> stylesManager_shouldAllowRedefinitionOfStyleWithName(JXStylesManager&, const QString&) override
    {
        ++redefinitionsAsked;
        return allowsRedefinition;
    }
    bool stylesManager_didRedefineStylesWithIDs_inTextView_oldStylesInfo(JXStylesManager& manager,
        const QStringList& ids, JXBaseTextView* textView, const QHash<QString, JXStyleRef>& oldStyles) override
    {
        for (const QString& uuid : ids) {
            redefined.append(uuid);
            // The old definition is passed along so that formatting which came from it can be told
            // from formatting set by hand. An ID without an entry in oldStyles would give a null
            // style here, so the manager has to supply one for each ID it reports.
            manager.updateRedefinedStyleWithID_inTextView_oldStyle_defaultAttributes_ignoredAttributeNames(
                uuid, textView, *oldStyles.value(uuid), plain(), {});
        }
        return true;
    }
};

// Answers alerts from a script (the first button when it runs out) and records their messages.
class Answers {
public:
    explicit Answers(std::deque<qint64> answers = {})
        : m_answers(std::move(answers))
    {
        // The presenter keeps a pointer to this object, so the object must stay where it is until
        // the destructor puts the earlier presenter back.
        m_previous = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            messages << alert.messageText;
            platform::Alert::Response response;
            if (!m_answers.empty()) {
                response.code = m_answers.front();
                m_answers.pop_front();
            }
            return response;
        });
    }
    ~Answers() { platform::Alert::setPresenter(std::move(m_previous)); }
    QStringList messages;

private:
    std::deque<qint64> m_answers;
    platform::Alert::Presenter m_previous;
};

struct SheetFixture : EngineFixture {
    SheetDelegate files;
    SheetFixture()
    {
        manager.setDelegate(&files);
        // The styles made by the base fixture stay the list under test; the file is written by
        // saves and read back only where a test asks for it.
        manager.setReadsStylesFromDisk(false);
        view->show();
    }
    JXStyleSheet& sheet() { return manager.styleSheet(); }
    // Finds the entry by its data, not its text. A missing entry fails the test, but ASSERT_GE
    // returns only from this helper, so the calling test still runs on.
    void choose(QComboBox* popUp, const QVariant& data)
    {
        const int index = popUp->findData(data);
        ASSERT_GE(index, 0) << data.toString().toStdString();
        popUp->setCurrentIndex(index);
        // QComboBox sends activated for a user's choice but not for setCurrentIndex, so the signal
        // is emitted by hand to reach the slots that wait for it.
        Q_EMIT popUp->activated(index);
    }
    void expectValidStylesFile()
    {
        ASSERT_TRUE(QFile::exists(files.path()));
        // Without xmllint the check ends with the existence of the file.
        if (!testtools::hasToolForCheck(QStringLiteral("xmllint"), "the styles file against xmllint"))
            return;
        EXPECT_EQ(testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), files.path()}).exitCode, 0);
    }
    // Looks at the first occurrence, so the substring must occur in the text and must not appear
    // earlier in another run.
    QString fontOf(const QString& substring) { return fontAt(view->string().indexOf(substring)); }
    ParagraphStyle paragraphOf(const QString& substring)
    {
        return storage().attribute(Paragraph, view->string().indexOf(substring)).value<ParagraphStyle>();
    }
};

TEST(JXStyleSheet, NewStyleWithATakenNameReplacesThatStyleInItsPlace)
{
    SheetFixture f;
    // Gives Heading the shortcut that the sheet will ask for below, so that choosing it collides.
    f.heading->setShortcut(QStringLiteral("4"));
    platform::MutableAttributedString text;
    Attributes source = plain(true);
    source.insert(Paragraph, paragraph(platform::TextAlignment::Center));
    textbuilders::append(text, "Model line\n", source);
    Attributes body = f.body->attributes();
    // The ID attribute is what ties text to a style. Without it the old text would not be found
    // when Body is replaced.
    body.insert(JXParagraphStyleIDAttributeName, QStringLiteral("Body"));
    textbuilders::append(text, "Old body text", body);
    f.setText(text);
    f.select(0, 5);
    const qsizetype bodyIndex = f.manager.styles().indexOf(f.body);

    f.manager.orderFrontNewStyleFromSelectionSheetWithTextView(f.view.get());
    ASSERT_TRUE(f.sheet().isVisible());
    // click() does nothing on a disabled button, so the click further down also shows that typing
    // a name enabled OK.
    EXPECT_FALSE(f.sheet().okButton->isEnabled());
    // Differs from the existing name Body only in case, and still counts as taken.
    f.sheet().styleNameTextField->setText(QStringLiteral("BODY"));
    // Type 0 carries character and paragraph formatting together, which is why the old body text
    // ends up bold as well as centred.
    f.choose(f.sheet().addStyleTypePopUp, 0);
    // Taking Heading's shortcut asks first; "Change" moves it.
    Answers answers({platform::AlertFirstButtonReturn, platform::AlertFirstButtonReturn});
    f.choose(f.sheet().shortcutPopUp, 4);
    // The style being made cannot be chosen by UUID yet, so a marker stands for it. It is resolved
    // when the style is stored, here to the UUID taken over from Body.
    f.choose(f.sheet().nextStylePopUp, JXNextStyleIsCurrentMarker);
    f.sheet().okButton->click();

    ASSERT_EQ(answers.messages,
        (QStringList {"The shortcut Ctrl+Alt+4 is in use by another style. Do you want to reassign it?",
            "Style Name Already Taken"}));
    const JXStyleRef made = f.manager.styleWithName(QStringLiteral("BODY"));
    ASSERT_NE(made, nullptr);
    // The replacement keeps the old UUID and place, and the text that carried it follows.
    EXPECT_EQ(made->uuid(), QStringLiteral("Body"));
    EXPECT_EQ(f.manager.styles().indexOf(made), bodyIndex);
    // The count stays at five because the new style takes the old one's place instead of being
    // added.
    EXPECT_EQ(f.manager.styles().size(), 5);
    EXPECT_EQ(made->shortcut(), QStringLiteral("4"));
    EXPECT_FALSE(f.heading->hasShortcut());
    EXPECT_EQ(made->nextStyleUUID(), QStringLiteral("Body"));
    // A replacement reaches the delegate in the same way as a redefinition, and that call is what
    // restyles the old body text.
    EXPECT_EQ(f.files.redefined, QStringList {"Body"});
    // The model line carried no style ID before; making a style from it also assigns that style to
    // it.
    EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, 0), QStringLiteral("Body"));
    EXPECT_EQ(f.fontOf("Old body"), QStringLiteral("DejaVu Sans 12 bold"));
    EXPECT_EQ(f.paragraphOf("Old body").alignment(), platform::TextAlignment::Center);
    EXPECT_EQ(f.view->undoManager()->undoActionName(), QStringLiteral("Update Style"));
    f.expectValidStylesFile();
    const std::optional<JXStyleList> saved = JXStylesManager::stylesFromXMLAtURL(f.files.path());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 5);
}

// Saves a good file first and then blocks the folder, so the failure comes at the last step, after
// the user has agreed to replace Body.
TEST(JXStyleSheet, AFailedReplacementPutsThePreviousListBack)
{
    SheetFixture f;
    f.setText(platform::AttributedString(QStringLiteral("Some text"), plain()));
    ASSERT_TRUE(f.manager.saveStylesToDisk(f.manager.styles()));
    // The list holds references, so equal lists only show that the same style objects are back.
    // The values are compared too, to show that Body itself was left unchanged.
    const QVariantMap bodyBefore = f.body->values();
    const JXStyleList before = f.manager.styles();
    // Declared after the fixture, so the guard ends before the temporary folder is removed.
    ReadOnlyGuard readOnly(f.files.folder.path());
    f.select(0, 4);
    f.manager.orderFrontNewStyleFromSelectionSheetWithTextView(f.view.get());
    f.sheet().styleNameTextField->setText(QStringLiteral("body"));
    Answers answers;
    f.sheet().okButton->click();
    EXPECT_EQ(answers.messages, (QStringList {"Style Name Already Taken", "Error Saving Style"}));
    EXPECT_EQ(f.manager.styles(), before);
    EXPECT_EQ(f.body->values(), bodyBefore);
    // The delegate hears nothing of a replacement that could not be saved, so the text is not
    // restyled either.
    EXPECT_TRUE(f.files.redefined.isEmpty());
}

TEST(JXStyleSheet, RedefiningKeepsDirectFormattingAndFollowsTheNewDefinition)
{
    SheetFixture f;
    // Quote: a paragraph style that sets the face but not the size (Liberation Serif 14, right aligned).
    Attributes quote = f.quote->attributes();
    quote.insert(JXParagraphStyleIDAttributeName, QStringLiteral("Quote"));
    // The text is 12 points although Quote's own font is 14, because a style that sets only the
    // face leaves the size to the text.
    quote.insert(Font, font("Liberation Serif", 12));
    Attributes model = quote;
    model.insert(Font, font("DejaVu Sans", 15));
    model.insert(Paragraph, paragraph(platform::TextAlignment::Center));
    ParagraphStyle spaced = aligned(platform::TextAlignment::Right);
    spaced.setLineSpacing(6);
    // Differs from Quote in line spacing alone, which makes the spacing direct formatting that the
    // update has to keep.
    Attributes handSpaced = quote;
    handSpaced.insert(Paragraph, QVariant::fromValue(spaced));
    Attributes bold = handSpaced;
    bold.insert(Font, font("Liberation Serif", 12, true));
    Attributes superscript = handSpaced;
    // A superscript at two thirds of the surrounding size: 8 for 12 points. After the update to 15
    // points the same ratio gives 10.
    superscript.insert(Font, font("Liberation Serif", 8));
    superscript.insert(platform::SuperscriptAttributeName, 1);
    platform::MutableAttributedString text;
    textbuilders::append(text, "Model line\n", model);
    textbuilders::append(text, "Spaced and ", handSpaced);
    textbuilders::append(text, "strong", bold);
    textbuilders::append(text, "x", superscript);
    f.setText(text);
    f.select(0, 5);

    f.manager.redefineStyle_textView(f.quote, f.view.get());
    EXPECT_EQ(f.sheet().styleNameTextField->text(), QStringLiteral("Quote"));
    EXPECT_TRUE(f.sheet().saveFontButton->isChecked());
    EXPECT_FALSE(f.sheet().saveFontSizeButton->isChecked());
    // Turns the size on, so that the model's 15 points become part of the definition and reach the
    // other paragraph.
    f.sheet().saveFontSizeButton->setChecked(true);
    f.sheet().okButton->click();

    EXPECT_EQ(f.files.redefinitionsAsked, 1);
    EXPECT_EQ(f.files.redefined, QStringList {"Quote"});
    EXPECT_EQ(describeFontIn(f.quote->attributes()), QStringLiteral("Liberation Serif 14")); // the old dictionary
    // The list now holds another object under the same ID, so the style has to be looked up again;
    // f.quote still shows the old definition.
    const JXStyleRef redefined = f.manager.styleWithID(QStringLiteral("Quote"));
    EXPECT_TRUE(redefined->affectsFontSize());
    EXPECT_EQ(describeFontIn(redefined->attributes()), QStringLiteral("DejaVu Sans 15"));
    // Alignment follows, the line spacing set by hand stays; family and size follow, own bold stays; the
    // superscript takes two thirds of the new size.
    EXPECT_EQ(f.paragraphOf("Spaced").alignment(), platform::TextAlignment::Center);
    EXPECT_EQ(f.paragraphOf("Spaced").lineSpacing(), 6);
    EXPECT_EQ(f.fontOf("Spaced"), QStringLiteral("DejaVu Sans 15"));
    EXPECT_EQ(f.fontOf("strong"), QStringLiteral("DejaVu Sans 15 bold"));
    EXPECT_EQ(f.fontOf("x"), QStringLiteral("DejaVu Sans 10"));
    f.expectValidStylesFile();

    // The same style turned into a character style: its ID moves to the character attribute.
    f.numbered->setNextStyleUUID(QStringLiteral("Quote"));
    f.select(0, 5);
    f.manager.redefineStyle_textView(f.manager.styleWithID(QStringLiteral("Quote")), f.view.get());
    f.choose(f.sheet().redefineStyleTypePopUp, 1);
    EXPECT_FALSE(f.sheet().nextStylePopUp->isEnabled());
    f.sheet().okButton->click();
    EXPECT_TRUE(f.manager.styleWithID(QStringLiteral("Quote"))->isCharacterStyle());
    EXPECT_TRUE(f.numbered->nextStyleUUID().isEmpty());
    EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, f.view->string().indexOf("Spaced")), QString());
    EXPECT_EQ(f.idAt(JXCharacterStyleIDAttributeName, f.view->string().indexOf("Spaced")), QStringLiteral("Quote"));
    f.expectValidStylesFile();
}

TEST(JXStyleSheet, ANameOnlyRedefinitionLeavesTheTextAlone)
{
    SheetFixture f;
    Attributes body = f.body->attributes();
    body.insert(JXParagraphStyleIDAttributeName, QStringLiteral("Body"));
    // The text has exactly the formatting of Body, so the sheet picks up nothing new from the
    // selection and the name is the one difference.
    f.setText(platform::AttributedString(QStringLiteral("Body text"), body));
    // A copy of the text with its attributes, not a reference to the storage, so a change made by
    // the sheet would show.
    const platform::AttributedString before = *f.view->textStorage();
    int definitionsPosted = 0;
    platform::ObserverToken observation = platform::observe(JXStylesManagerDidUpdateStyleDefinitionsNotification,
        &f.manager, [&](const platform::Notification&) { ++definitionsPosted; });
    f.select(0, 4);
    f.manager.redefineStyle_textView(f.body, f.view.get());
    f.sheet().styleNameTextField->setText(QStringLiteral("Main Text"));
    f.sheet().okButton->click();
    EXPECT_EQ(f.manager.styleWithID(QStringLiteral("Body"))->name(), QStringLiteral("Main Text"));
    EXPECT_EQ(f.files.redefinitionsAsked, 0);
    EXPECT_TRUE(f.files.redefined.isEmpty());
    // The new name still counts as a changed definition for observers, though the delegate is
    // neither asked nor told.
    EXPECT_EQ(definitionsPosted, 1);
    EXPECT_TRUE(*f.view->textStorage() == before);
    f.expectValidStylesFile();
}

} // namespace
