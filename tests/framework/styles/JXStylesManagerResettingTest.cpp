/*
 * Covers bringing text back to its styles, stripping a style ID from text, and deleting a style
 * from the manager and its file. The resetting tests build attributed text run by run, let the
 * manager alter it in place and look at the first occurrence of a telling word. The deletion tests
 * share a fixture that writes the styles to a temporary folder, so memory and file can be compared
 * after each step. A delegate object supplies the path and the answers and records which callbacks
 * arrived.
 */
#include "framework/styles/JXStylesManager.h"

#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/TextStorage.h"
#include "support/QtPrinters.h"
#include "support/ReadOnlyGuard.h"
#include "support/TemporaryFolder.h"
#include "tests/framework/PackageRTFCodecScope.h"
#include "tests/framework/styles/StyleEngineFixture.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;
using namespace styletests;

namespace {

// Looks at the first occurrence only, so the substring must be present and its first hit must lie
// in the run that is meant. A missing attribute reads as an empty string, which is what the tests
// compare with to say that an ID is gone.
QString idIn(const platform::AttributedString& text, const QString& name, const QString& substring)
{
    return text.attribute(name, text.string().indexOf(substring)).toString();
}

QString fontIn(const platform::AttributedString& text, const QString& substring)
{
    return describeFontIn(text.attributesAtIndex(text.string().indexOf(substring)));
}

TEST(JXStylesManagerResetting, ResettingBringsRunsBackToTheirStyles)
{
    EngineFixture f;
    f.manager.mutableStyles().append(style("Gone-char", JXStyleType::Character, false, false, Attributes {}));
    const auto bullets = std::make_shared<platform::TextList>(QStringLiteral("{disc}"));
    ParagraphStyle listed = aligned(platform::TextAlignment::Left);
    listed.setTextLists({bullets});
    // Takes the attributes by value, so the caller's map is untouched. An empty ID adds no key at
    // all, leaving the run truly without that kind of style.
    const auto styled = [](Attributes attributes, const QString& paragraphID, const QString& characterID = QString()) {
        if (!paragraphID.isEmpty())
            attributes.insert(JXParagraphStyleIDAttributeName, paragraphID);
        if (!characterID.isEmpty())
            attributes.insert(JXCharacterStyleIDAttributeName, characterID);
        return attributes;
    };
    // List items of a style with lists come first: renewing their markers changes the text's length before
    // the body paragraphs after them are reset.
    platform::MutableAttributedString text;
    // Both items share one list object and carry typed bullet markers. Resetting to the numbered
    // style turns each three-character marker into the four characters of "\t1.\t", so the body
    // text behind them moves by two.
    textbuilders::append(text, "\t\u2022\tfirst\n\t\u2022\tsecond\n",
        styled(Attributes {{Font, font("DejaVu Sans", 12)}, {Paragraph, QVariant::fromValue(listed)}}, "Numbered"));
    textbuilders::append(text, "Body text with ", styled(plain(), "Body"));
    textbuilders::append(text, "stress", styled(plain(), "Body", "Emph"));
    textbuilders::append(text, "\nMissing style\n", styled(plain(), "Nowhere"));
    // The IDs are swapped on purpose: both styles exist, but Emph is no paragraph style and
    // Heading no character style.
    textbuilders::append(text, "Character as paragraph", styled(plain(), "Emph", "Heading"));
    // Resetting works in place, so each variant below starts from this untouched copy.
    const platform::AttributedString original(text);

    platform::MutableAttributedString reset(original);
    f.manager.resetTextToUseDefaultStyles(reset);
    EXPECT_TRUE(reset.string().startsWith("\t1.\tfirst\n\t2.\tsecond\nBody text"));
    EXPECT_EQ(fontIn(reset, "first"), "DejaVu Sans 12"); // the list style sets no face: the Body never reached it
    EXPECT_EQ(idIn(reset, JXParagraphStyleIDAttributeName, "second"), "Numbered");
    EXPECT_EQ(fontIn(reset, "Body"), "DejaVu Serif 12");
    EXPECT_EQ(reset.attribute(Paragraph, reset.string().indexOf("Body")).value<ParagraphStyle>().alignment(),
        platform::TextAlignment::Justified);
    // Both layers show here: the serif face comes from Body and the italic from Emph on top of it.
    EXPECT_EQ(fontIn(reset, "stress"), "DejaVu Serif 12 italic");
    EXPECT_EQ(idIn(reset, JXCharacterStyleIDAttributeName, "stress"), "Emph");
    EXPECT_EQ(idIn(reset, JXCharacterStyleIDAttributeName, "text"), "");
    // IDs naming no style, or a style of the other kind, go; the formatting stays.
    EXPECT_EQ(idIn(reset, JXParagraphStyleIDAttributeName, "Missing"), "");
    EXPECT_EQ(fontIn(reset, "Missing"), "DejaVu Sans 12");
    EXPECT_EQ(idIn(reset, JXParagraphStyleIDAttributeName, "Character as"), "");
    EXPECT_EQ(idIn(reset, JXCharacterStyleIDAttributeName, "Character as"), "");

    // Only the listed styles are applied again, but dangling IDs still go.
    platform::MutableAttributedString listedOnly(original);
    // The arguments after the text are the attribute names to ignore (none), the IDs to reset, and
    // whether text colours are kept. With just Emph listed, the bullets are not renumbered and
    // Body is not applied, so "stress" turns italic on its old sans face.
    f.manager.resetTextToUseDefaultStyles_ignoredAttributeNames_onlyResetStylesWithIDs_retainTextColors(
        listedOnly, {}, QStringList {QStringLiteral("Emph")}, false);
    EXPECT_TRUE(listedOnly.string().startsWith("\t\u2022\tfirst"));
    EXPECT_EQ(fontIn(listedOnly, "Body"), "DejaVu Sans 12");
    EXPECT_EQ(fontIn(listedOnly, "stress"), "DejaVu Sans 12 italic"); // the emphasis sets no face
    EXPECT_EQ(idIn(listedOnly, JXParagraphStyleIDAttributeName, "Missing"), "");

    // Unstyled text stays as it is.
    platform::MutableAttributedString unstyled;
    textbuilders::append(unstyled, "Nothing styled\nhere", plain(true));
    const platform::AttributedString before(unstyled);
    f.manager.resetTextToUseDefaultStyles(unstyled);
    EXPECT_EQ(platform::AttributedString(unstyled), before);
}

TEST(JXStylesManagerResetting, RemovingAStyleIDLeavesTheOtherKindAlone)
{
    platform::MutableAttributedString text;
    // One run uses "S" for both kinds of style, so a removal that matched the ID without the kind
    // would fail below.
    textbuilders::append(
        text, "one ", Attributes {{JXParagraphStyleIDAttributeName, "S"}, {JXCharacterStyleIDAttributeName, "S"}});
    textbuilders::append(text, "two ", Attributes {{JXParagraphStyleIDAttributeName, "T"}});
    textbuilders::append(text, "three", Attributes {{JXParagraphStyleIDAttributeName, "S"}, {Color, QColor(Qt::red)}});
    JXStylesManager::removeStyleWithID_type_inText("S", JXStyleType::Paragraph, text);
    EXPECT_EQ(idIn(text, JXParagraphStyleIDAttributeName, "one"), "");
    EXPECT_EQ(idIn(text, JXParagraphStyleIDAttributeName, "two"), "T");
    EXPECT_EQ(idIn(text, JXParagraphStyleIDAttributeName, "three"), "");
    EXPECT_EQ(idIn(text, JXCharacterStyleIDAttributeName, "one"), "S");
    EXPECT_EQ(text.attribute(Color, text.string().indexOf("three")).value<QColor>(), QColor(Qt::red));
}

// A manager keeping its styles in a file of the test's folder.
class FileDelegate : public JXStylesManagerDelegate {
public:
    // Must be set before the manager needs its file, since the callback hands out the current
    // value.
    QString path;
    // Empty means the delegate gives no answer, and the manager then shows its own alert; false
    // keeps the style.
    std::optional<bool> confirms;
    QStringList failedSaves;
    QStringList deleted;
    // Returned from the deletion callback. It stays false in these tests, so the manager itself
    // goes on to take the ID out of the first text view.
    bool handlesDeletion = false;
    std::optional<QString> XMLFilepathForStylesManager(JXStylesManager&) override { return path; }
    std::optional<Attributes> defaultAttributesForStylesManager_textView(JXStylesManager&, JXBaseTextView*) override
    {
        return plain();
    }
    void stylesManagerDidFailToSaveStyles(JXStylesManager&, const QString& file, const platform::Error&) override
    {
        failedSaves.append(file);
    }
    std::optional<bool> stylesManager_shouldDeleteStyleWithName(JXStylesManager&, const QString&) override
    {
        return confirms;
    }
    bool stylesManager_didDeleteStyleWithID_name_type(
        JXStylesManager&, const QString& uuid, const QString&, qint64) override
    {
        // Filled on completed deletions; a declined or failed one must leave the list as it was.
        deleted.append(uuid);
        return handlesDeletion;
    }
};

// Gives each test a manager whose styles are already on disk. The delegate is declared before the
// manager and so is destroyed after it, which keeps the manager's pointer to it valid to the end.
class StyleDeletion : public TemporaryFolderTest {
protected:
    UsingPackageRTFCodec codec;
    FileDelegate delegate;
    JXStylesManager manager;

    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // The styles file gets a folder of its own, so a test can make that folder read-only
        // without locking the whole temporary folder.
        QDir(folder()).mkdir(QStringLiteral("project"));
        delegate.path = pathFor(QStringLiteral("project/styles.xml"));
        manager.setDelegate(&delegate);
        // Writes the initial styles out, so memory and file agree before a test begins.
        ASSERT_TRUE(manager.saveStylesToDisk(manager.styles()));
    }
    QStringList names(const JXStyleList& styles) const
    {
        QStringList result;
        for (const JXStyleRef& style : styles)
            result.append(style->name());
        return result;
    }
    // Parses the file afresh instead of asking the manager. A file that cannot be read gives an
    // empty list, which then differs from the expected names.
    QStringList namesInFile() const
    {
        return names(JXStylesManager::stylesFromXMLAtURL(delegate.path).value_or(JXStyleList()));
    }
};

TEST_F(StyleDeletion, DecliningChangesNothingConfirmingRemovesTheStyleAndNextStyleReferences)
{
    const QStringList before = names(manager.styles());
    const JXStyleRef victim = manager.styles().at(1);
    // The first style now points at the one to be deleted; the save below puts that link into the
    // file as well.
    manager.styles().at(0)->setNextStyleUUID(victim->uuid());
    ASSERT_TRUE(manager.saveStylesToDisk(manager.styles()));

    delegate.confirms = false;
    // True is also returned when the user declines, so the result does not tell whether the style
    // is gone. False is seen further down, when saving fails.
    EXPECT_TRUE(manager.deleteSavedStyle_showWarning(victim, true));
    EXPECT_EQ(names(manager.styles()), before);
    EXPECT_EQ(namesInFile(), before);

    // Without the delegate's answer the manager asks with its own alert; "Cancel" keeps the style.
    delegate.confirms.reset();
    QStringList alerts;
    // Captured by reference, so one presenter answers Cancel first and, after the assignment
    // below, Delete.
    qint64 answer = platform::AlertSecondButtonReturn;
    // The presenter is set for the whole process and this one refers to local variables, so the
    // previous one is kept here and must be put back before the test returns.
    const platform::Alert::Presenter previous = platform::Alert::setPresenter([&](const platform::Alert& alert) {
        alerts.append(alert.informativeText + u'|' + alert.buttonTitles().join(u','));
        return platform::Alert::Response {answer, false};
    });
    EXPECT_TRUE(manager.deleteStyle(victim->uuid()));
    EXPECT_EQ(names(manager.styles()), before);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first(),
        QStringLiteral("If you continue, the style named \"%1\" will be deleted completely. This "
                       "action cannot be undone.|Delete,Cancel")
            .arg(victim->name()));

    answer = platform::AlertFirstButtonReturn;
    // Deleting has to reach three places: the list in memory, the file, and the next-style link of
    // the first style, which must end up empty.
    EXPECT_TRUE(manager.deleteStyle(victim->uuid()));
    platform::Alert::setPresenter(previous);
    QStringList expected = before;
    expected.removeAt(1);
    EXPECT_EQ(names(manager.styles()), expected);
    EXPECT_EQ(namesInFile(), expected);
    EXPECT_TRUE(manager.styles().at(0)->nextStyleUUID().isEmpty());
    EXPECT_EQ(delegate.deleted, QStringList({victim->uuid()}));
}

TEST_F(StyleDeletion, WithoutADeletionDelegateTheFirstTextViewLosesTheIDAndItsOwnUndoSteps)
{
    EngineFixture f;
    f.view->setDelegate(nullptr);
    ViewDelegate viewDelegate;
    // The view has to serve the fixture's manager, whose styles are deleted here, and not the one
    // that EngineFixture brings along.
    viewDelegate.styles = &manager;
    f.view->setDelegate(&viewDelegate);
    const JXStyleRef body = manager.styles().at(0);
    f.setText(threeParagraphs(f));
    f.select(0, 16);
    manager.applyStyle_inTextView_defaultAttributes_ignoredAttributeNames(body, f.view.get(), plain(), {});
    // Kept for comparison: deletion takes the ID off the text but leaves the look the style gave
    // it.
    const QString styledFont = f.fontAt(0);
    // Another text's step on the same undo manager survives the deletion.
    int otherUndone = 0;
    // Only its address matters; it stands for a different owner of steps on the shared undo
    // manager.
    const int otherTarget = 0;
    f.view->undoManager()->registerUndo(&otherTarget, [&] { ++otherUndone; });
    f.endEvent();
    ASSERT_TRUE(f.view->undoManager()->canUndo());

    // The manager finds the view through the window state, so the view must be shown, focused and
    // active, and the events handled, before `firstTextView` can return it.
    f.view->show();
    f.view->setFocus();
    QApplication::setActiveWindow(f.view.get());
    QCoreApplication::processEvents();
    ASSERT_EQ(manager.firstTextView(), f.view.get());
    EXPECT_TRUE(manager.deleteSavedStyle_showWarning(body, false));
    EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, 0), "");
    EXPECT_EQ(f.fontAt(0), styledFont);
    // The view's own steps are dropped, since undoing them could bring back the ID of a deleted
    // style. One step is left, the foreign one, and undoing it does not touch the text.
    EXPECT_EQ(f.view->undoManager()->undoCount(), 1);
    f.view->undoManager()->undo();
    EXPECT_EQ(otherUndone, 1);
    EXPECT_EQ(f.fontAt(0), styledFont);
    // `viewDelegate` was declared after `f` and is destroyed first, so the view must let go of it
    // here.
    f.view->setDelegate(nullptr);
}

TEST_F(StyleDeletion, AFailedSaveKeepsTheStyleInMemoryAsInTheFile)
{
    const QStringList before = names(manager.styles());
    const JXStyleRef victim = manager.styles().at(2);
    const JXStyleRef follower = manager.styles().at(0);
    follower->setNextStyleUUID(victim->uuid());
    ASSERT_TRUE(manager.saveStylesToDisk(manager.styles()));
    // Comes after the save above, which still needs to write. From here on the folder refuses
    // changes, and the deletion has to fail as it saves.
    ReadOnlyGuard readOnly(pathFor(QStringLiteral("project")));
    REQUIRE_READ_ONLY(readOnly);

    EXPECT_FALSE(manager.deleteSavedStyle_showWarning(victim, false));
    EXPECT_EQ(names(manager.styles()), before);
    EXPECT_EQ(namesInFile(), before);
    EXPECT_EQ(manager.styleWithID(victim->uuid()), victim);
    // A failed deletion must leave links whole too: the follower still names the victim, as the
    // file does.
    EXPECT_EQ(follower->nextStyleUUID(), victim->uuid());
    EXPECT_EQ(delegate.failedSaves, QStringList({delegate.path}));
    EXPECT_TRUE(delegate.deleted.isEmpty());
}

} // namespace
