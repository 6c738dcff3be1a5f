/*
 * Runs the spelling, link and list commands of JXBaseTextView directly, without opening a menu,
 * and checks the SpellChecker behind the spelling ones. A test sets the text and a selection,
 * calls the command, then reads the string, the spelling marks, the undo name, the clipboard or
 * what its callbacks recorded. The shared spell checker, the URL opener, the link confirmation and
 * the beep handler belong to the whole process, so a test that installs a callback takes it out
 * again before it ends. Tests that need a dictionary or LibreOffice check for it first.
 */
#include "framework/text/formatting/FormattingFixture.h"

#include "platform/appkit/Beep.h"
#include "platform/appkit/Workspace.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/SpellChecker.h"
#include "support/ExternalTool.h"
#include "support/RangePrinting.h"
#include "support/TemporaryFolder.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;
using platform::SpellChecker;

namespace {

// Switches the shared checker to US English unless it is already there, and returns false if that
// fails. The language stays set for the tests that follow.
bool englishDictionary()
{
    return SpellChecker::shared().language() == QLatin1String("en_US")
        || SpellChecker::shared().setLanguage(QStringLiteral("en_US"));
}

// Marks are temporary attributes of the layout manager and not part of the stored text. An
// unmarked index gives an invalid QVariant, which toInt turns into 0.
bool markedAt(JXBaseTextView& view, qsizetype index)
{
    return view.layoutManager()->temporaryAttribute(platform::SpellingStateAttributeName, index).toInt() != 0;
}

TEST(SpellingCommands, AGuessReplacesTheWordAsOneUndoStep)
{
    if (!englishDictionary())
        SKIP_OR_FAIL_IN_CI() << "hunspell-en-us is not installed";
    FormattingFixture fixture;
    const AttributedString before(QStringLiteral("A speling mistake"));
    fixture.setText(before);
    fixture.view->setSelectedRange(Range(2, 7));
    const QStringList guesses = SpellChecker::shared().guessesForWord(QStringLiteral("speling"));
    // Checks the premise first: the command is tried only with a guess that the checker really
    // offers.
    ASSERT_TRUE(guesses.contains(QStringLiteral("spelling")));
    // The command is handed the chosen menu item, and the item's text is the replacement word.
    QAction guess(QStringLiteral("spelling"));
    fixture.view->changeSelectedSpellingFromContextualMenu(&guess);
    EXPECT_EQ(fixture.view->string(), QStringLiteral("A spelling mistake"));
    EXPECT_EQ(fixture.closeUndoStep(), QStringLiteral("Spelling Correction"));
    EXPECT_TRUE(fixture.undoGivesBack(before));
}

TEST(SpellingCommands, LearningRemovesTheMarksAtOnceAndSurvivesARestart)
{
    if (!englishDictionary())
        SKIP_OR_FAIL_IN_CI() << "hunspell-en-us is not installed";
    const QString word = QStringLiteral("Zorblaxian");
    FormattingFixture fixture;
    fixture.setText(AttributedString(QStringLiteral("One Zorblaxian here, and Zorblaxian there.")));
    fixture.view->setContinuousSpellCheckingEnabled(true);
    // Selects only the first occurrence. The word has ten letters and stands at 4 and again at 25;
    // the second one shows that a command reaches the whole text.
    fixture.view->setSelectedRange(Range(4, word.size()));
    // Ignoring and forgetting also check the whole text again at once.
    fixture.view->unlearnSelectedSpellingFromContextualMenu();
    EXPECT_TRUE(markedAt(*fixture.view, 4));
    EXPECT_TRUE(markedAt(*fixture.view, 25));
    fixture.view->learnSelectedSpellingFromContextualMenu();
    EXPECT_FALSE(markedAt(*fixture.view, 4));
    EXPECT_FALSE(markedAt(*fixture.view, 25));

    // A new checker on the same data folder (a restart) knows the word.
    EXPECT_TRUE(SpellChecker(SpellChecker::defaultPersonalDictionaryPath()).hasLearnedWord(word));
    // This also leaves the personal dictionary without the test word for the next run.
    fixture.view->unlearnSelectedSpellingFromContextualMenu();
    EXPECT_TRUE(markedAt(*fixture.view, 25));
    EXPECT_FALSE(SpellChecker(SpellChecker::defaultPersonalDictionaryPath()).hasLearnedWord(word));

    // Ignoring holds for this view's spell document only.
    fixture.view->ignoreSelectedSpellingFromContextualMenu();
    EXPECT_FALSE(markedAt(*fixture.view, 25));
    // The shared checker, asked about the same word with 0 as its last argument, still reports one
    // misspelling, so the view's ignoring did not reach it.
    EXPECT_TRUE(SpellChecker::shared().misspelledWordRanges(word, Range(0, word.size()), 0).size() == 1);
}

TEST(SpellingCommands, PersonalDictionaryFileIsReadBackAndToleratesJunk)
{
    QTemporaryDir folder;
    // The folder "sub" does not exist yet, so the checker has to create it before it can save.
    const QString path = folder.filePath(QStringLiteral("sub/personal-dictionary.txt"));
    {
        // The block ends this checker before the file is read, so the second one can know the word
        // only from disk.
        SpellChecker checker(path);
        checker.learnWord(QStringLiteral("Quorvish"));
        // The file holds one word on a line, so a word with a line break would come back as two.
        // It is refused whole, and so is the blank one below.
        checker.learnWord(QStringLiteral("two\nlines"));
        checker.learnWord(QStringLiteral("  "));
    }
    SpellChecker restarted(path);
    EXPECT_TRUE(restarted.hasLearnedWord(QStringLiteral("Quorvish")));
    EXPECT_FALSE(restarted.hasLearnedWord(QStringLiteral("two")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Quorvish\n"));
}

TEST(LinkCommands, MakeLinkKeepsTheTextWithoutAddingAScheme)
{
    FormattingFixture fixture;
    fixture.setText(AttributedString(QStringLiteral("go to example.com/a page now")));
    // Range(6, 18) is "example.com/a page", with a space inside that has to be encoded in the URL
    // but stays in the text.
    fixture.view->setSelectedRange(Range(6, 18));
    fixture.view->makeSelectedTextLinkFromContextualMenu();
    const QUrl link = fixture.storage().attribute(platform::LinkAttributeName, 6).toUrl();
    EXPECT_EQ(link.toString(QUrl::FullyEncoded), QStringLiteral("example.com/a%20page"));
    EXPECT_TRUE(link.scheme().isEmpty());
    EXPECT_EQ(fixture.closeUndoStep(), QStringLiteral("Make Link"));
}

TEST(LinkCommands, OnlySafeAddressesOpenWithoutAsking)
{
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("notes.txt"));
    const QString program = folder.filePath(QStringLiteral("run.sh"));
    // Both files get the same script as contents, so only the name and the permissions can tell
    // them apart.
    for (const QString& path : {document, program}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    // The execute bit makes this one a program; the table below expects it to need a question.
    QFile(program).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    struct Case {
        QUrl url;
        bool safe;
    };
    // The upper-case scheme must count like the lower-case one. Among local files, a document and
    // a folder open without a question, while a program and a path where nothing exists do not. An
    // address without a scheme, such as Make Link can produce, also has to ask.
    const Case cases[] = {
        {QUrl(QStringLiteral("https://example.com/")), true},
        {QUrl(QStringLiteral("HTTP://example.com/")), true},
        {QUrl(QStringLiteral("mailto:someone@example.com")), true},
        {QUrl(QStringLiteral("ftp://example.com/file")), true},
        {QUrl(QStringLiteral("plumlnk://item/ABC")), true},
        {QUrl(QStringLiteral("plumcmt://comment/1")), true},
        {QUrl::fromLocalFile(document), true},
        {QUrl::fromLocalFile(folder.path()), true},
        {QUrl::fromLocalFile(program), false},
        {QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.txt"))), false},
        {QUrl(QStringLiteral("javascript:alert(1)")), false},
        {QUrl(QStringLiteral("smb://server/share")), false},
        {QUrl(QStringLiteral("example.com")), false},
    };
    for (const Case& each : cases)
        EXPECT_EQ(JXBaseTextView::isSafeLinkToOpen(each.url), each.safe) << each.url.toString().toStdString();

    QList<QUrl> opened;
    QList<QUrl> asked;
    bool agree = false;
    // Both callbacks refer to locals of this test and must be taken out before it returns. A fatal
    // assertion placed between here and the resets would leave them behind.
    platform::Workspace::setURLOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    JXBaseTextView::setUnsafeLinkConfirmationForTesting([&](const QUrl& url) {
        asked.append(url);
        return agree;
    });
    FormattingFixture fixture;
    platform::MutableAttributedString text(QStringLiteral("web run"));
    text.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.com/")), Range(0, 3));
    // This link is stored as a string and the one before as a QUrl, so the command is tried with
    // both kinds of value.
    text.addAttribute(platform::LinkAttributeName, QUrl::fromLocalFile(program).toString(), Range(4, 3));
    fixture.setText(AttributedString(text));
    fixture.view->setSelectedRange(Range(0, 3));
    fixture.view->openSelectedLinkFromContextualMenu();
    fixture.view->setSelectedRange(Range(4, 3));
    fixture.view->openSelectedLinkFromContextualMenu();
    agree = true;
    // The selection is still on "run"; only the answer has changed.
    fixture.view->openSelectedLinkFromContextualMenu();
    platform::Workspace::setURLOpener(nullptr);
    JXBaseTextView::setUnsafeLinkConfirmationForTesting(nullptr);
    // The web address opened at once, and the program only after the second question, so it
    // appears once here although it was asked about twice.
    EXPECT_EQ(opened, (QList<QUrl> {QUrl(QStringLiteral("https://example.com/")), QUrl::fromLocalFile(program)}));
    EXPECT_EQ(asked.size(), 2);
}

class CopyLinkTest : public TemporaryFolderTest { };

TEST_F(CopyLinkTest, PutsRTFThatLibreOfficeReadsAsTheSameText)
{
    FormattingFixture fixture;
    platform::MutableAttributedString text(QStringLiteral("Read the manual today."));
    text.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.com/manual")), Range(9, 6));
    fixture.setText(AttributedString(text));
    // The 21 characters stop just before the full stop and take in plain text on both sides of the
    // link.
    fixture.view->setSelectedRange(Range(0, 21));
    fixture.view->copyLinkFromContextualMenu();
    // The clipboard owns this object and the next copy replaces it, so everything needed from it
    // is read before then.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->urls().isEmpty()); // the selection starts outside the link
    EXPECT_EQ(data->text(), QStringLiteral("Read the manual today"));
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    ASSERT_FALSE(rtf.isEmpty());

    // From inside the link, the URL goes too.
    fixture.view->setSelectedRange(Range(9, 6));
    fixture.view->copyLinkFromContextualMenu();
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->urls(),
        QList<QUrl> {QUrl(QStringLiteral("https://example.com/manual"))});

    // Asked for only here, so the clipboard checks above run even where LibreOffice is not
    // installed.
    REQUIRE_TOOL("soffice");
    const QString input = writeFile(QStringLiteral("copied.rtf"), rtf);
    const testtools::ToolResult result = testtools::convertWithLibreOffice(input, QStringLiteral("txt"), folder());
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString read = QString::fromUtf8(readFile(pathFor(QStringLiteral("copied.txt")))).trimmed();
    // Only the last 21 characters are compared, so anything in front of them, such as a byte order
    // mark, does not matter.
    EXPECT_EQ(read.right(21), QStringLiteral("Read the manual today"));
}

TEST(ListCommands, RenumberOutsideAListDoesNothing)
{
    int beeps = 0;
    // The handler counts beeps in a local variable, so the previous one is put back as soon as the
    // command has run.
    auto previous = platform::setBeepHandler([&] { ++beeps; });
    FormattingFixture fixture;
    fixture.setText(AttributedString(QStringLiteral("no list here")));
    fixture.view->setSelectedRange(Range(3, 0));
    fixture.view->renumberSelectedList();
    platform::setBeepHandler(previous);
    EXPECT_EQ(fixture.view->string(), QStringLiteral("no list here"));
    // The command must also stay silent: finding no list is not reported as an error.
    EXPECT_EQ(beeps, 0);
}

} // namespace
