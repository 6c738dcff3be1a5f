/*
 * Runs the simple compile helper over a four-item binder tree and compares the joined text, its
 * attributes, the progress numbers and the word counts with expected values. Each test builds its
 * own fixture, swaps in the delegate callbacks it needs, and hands that delegate to the shared
 * helper with the call. The callbacks are the source of body text, synopses, notes, labels and
 * statuses, while titles and the include flag come from the documents themselves.
 */
#include "app/binder/PLMBinderDocument.h"
#include "app/compileformats/PLMSimpleCompileHelper.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextBoundaries.h"

#include <QColor>
#include <gtest/gtest.h>

using platform::AttributedString;
using Helper = PLMSimpleCompileHelper;

namespace {

// The tree is draft > folder > scene and excluded, so scene sits two levels below the top. The
// default callbacks capture this, so a copied fixture would still compare against the original's
// documents; pass it by reference.
struct SimpleCompileBinder {
    PLMBinderDocumentPointer draft = PLMBinderDocument::init();
    PLMBinderDocumentPointer folder = PLMBinderDocument::init();
    PLMBinderDocumentPointer scene = PLMBinderDocument::initLeaf();
    PLMBinderDocumentPointer excluded = PLMBinderDocument::initLeaf();
    Helper::Delegate delegate;

    SimpleCompileBinder()
    {
        draft->setTitle(QStringLiteral("Draft"));
        draft->setType(PLMBinderDocument::DraftFolderType);
        folder->setTitle(QStringLiteral("Part"));
        folder->setType(PLMBinderDocument::FolderType);
        scene->setTitle(QStringLiteral("Scene"));
        excluded->setTitle(QStringLiteral("Cut"));
        excluded->setIncludeInExport(false);
        draft->addChild(folder);
        folder->addChild(scene);
        folder->addChild(excluded);
        delegate.synopsisStringForBinderDocument
            = [this](const Helper::Item& item) { return item == scene ? QStringLiteral("Syn") : QString(); };
        // The excluded item has body text too, so wrongly letting it through would show up as a
        // second "Body" in the expected strings.
        delegate.mainTextForBinderDocument = [this](const Helper::Item& item) {
            return item == scene || item == excluded ? AttributedString(QStringLiteral("Body")) : AttributedString();
        };
        delegate.notesTextForBinderDocument = [this](const Helper::Item& item) {
            return item == scene ? AttributedString(QStringLiteral("Note")) : AttributedString();
        };
    }
    // Parents come before their children, and the expected strings follow this same order.
    QList<PLMBinderDocumentPointer> items() const { return {draft, folder, scene, excluded}; }
};

// Turns a cancelled compile, which returns no value, into a marker string, so that it can't be
// confused with a compile that succeeded with empty text.
QString compiled(const SimpleCompileBinder& binder, unsigned options, const QList<PLMBinderDocumentPointer>& items)
{
    const std::optional<AttributedString> text
        = Helper::sharedInstance().compiledTextForBinderDocuments_options_delegate(items, options, &binder.delegate);
    return text ? text->string() : QStringLiteral("<cancelled>");
}

} // namespace

TEST(SimpleCompile, OptionsShapeTheJoinedText)
{
    struct Case {
        const char* name;
        unsigned options;
        QString expected;
    };
    // Items with nothing to contribute leave no stray separators: with synopsis, text and notes
    // on, draft and folder are empty and the result starts directly at "Syn". In markup the number
    // of # signs equals the depth, so Draft at 0 has none and Scene at 2 has "##". The draft
    // folder does not count as a folder when titles are limited to folders, hence just "Part".
    const Case cases[] = {
        // A folder comes after a page break unless the text is plain-text markup.
        {"titles", Helper::IncludeTitles, "Draft\n\fPart\n\nScene"},
        {"markup titles by depth, none at the top", Helper::IncludeTitles | Helper::PlainTextMarkup,
            "Draft\n\n# Part\n\n## Scene"},
        {"titles only for folders", Helper::IncludeTitles | Helper::TitlesOnlyForFolders, "Part"},
        {"excluded items on request", Helper::IncludeTitles | Helper::IncludeExcludedItems,
            "Draft\n\fPart\n\nScene\n\nCut"},
        {"title and synopsis", Helper::IncludeTitles | Helper::IncludeSynopses, "Draft\n\fPart\n\nScene\nSyn"},
        {"markup synopsis", Helper::IncludeSynopses | Helper::PlainTextMarkup, "> Syn"},
        {"synopsis, text and notes with their heading",
            Helper::IncludeSynopses | Helper::IncludeMainText | Helper::IncludeNotes, "Syn\n\nBody\n\nNotes\nNote"},
        {"notes without main text have no heading", Helper::IncludeTitles | Helper::IncludeNotes,
            "Draft\n\fPart\n\nScene\nNote"},
    };
    SimpleCompileBinder binder;
    for (const Case& c : cases)
        EXPECT_EQ(compiled(binder, c.options, binder.items()), c.expected) << c.name;

    // An empty list is a successful compile with empty text; a missing value would give
    // "<cancelled>" here.
    EXPECT_EQ(compiled(binder, Helper::IncludeTitles, {}), QString());
    // Without a delegate only titles come out.
    const auto noDelegate = Helper::sharedInstance().compiledTextForBinderDocuments_options_delegate(
        {binder.scene}, Helper::IncludeTitles | Helper::IncludeMainText | Helper::IncludeSynopses, nullptr);
    ASSERT_TRUE(noDelegate);
    EXPECT_EQ(noDelegate->string(), QStringLiteral("Scene"));
}

TEST(SimpleCompile, LabelAndStatusLineForms)
{
    struct Case {
        QString label;
        QString status;
        QString expected;
    };
    // The status keeps its parentheses even without a label, and when both are empty the whole
    // line disappears along with its line break.
    const Case cases[] = {
        {"Red", "Done", "Scene\nRed (Done)"},
        {"Red", "", "Scene\nRed"},
        {"", "Done", "Scene\n(Done)"},
        {"", "", "Scene"},
    };
    SimpleCompileBinder binder;
    for (const Case& c : cases) {
        binder.delegate.labelStringForBinderDocument = [&](const Helper::Item&) { return c.label; };
        binder.delegate.statusStringForBinderDocument = [&](const Helper::Item&) { return c.status; };
        EXPECT_EQ(compiled(binder, Helper::IncludeTitles | Helper::IncludeLabelAndStatus, {binder.scene}), c.expected)
            << c.label.toStdString() << "/" << c.status.toStdString();
    }
    // The main text follows a bare title after one line break, a label and status line after two; the line
    // is in the metadata font.
    binder.delegate.metaDataFontForSimpleCompileHelper = [](const Helper&) { return QFont("Serif", 9); };
    // The callbacks from the last loop pass are still installed, so label and status are both
    // empty here.
    const auto text = Helper::sharedInstance().compiledTextForBinderDocuments_options_delegate({binder.scene},
        Helper::IncludeTitles | Helper::IncludeLabelAndStatus | Helper::IncludeMainText, &binder.delegate);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), QStringLiteral("Scene\nBody"));
    // Just the label is replaced; the status stays empty, which is why "Red" has no parentheses
    // after it.
    binder.delegate.labelStringForBinderDocument = [](const Helper::Item&) { return QStringLiteral("Red"); };
    const auto withLine = Helper::sharedInstance().compiledTextForBinderDocuments_options_delegate({binder.scene},
        Helper::IncludeTitles | Helper::IncludeLabelAndStatus | Helper::IncludeMainText, &binder.delegate);
    ASSERT_TRUE(withLine);
    EXPECT_EQ(withLine->string(), QStringLiteral("Scene\nRed\n\nBody"));
    // "Scene" and its line break fill indexes 0 to 5, so index 6 is the "R" of the label. The
    // title at index 0 keeps its 18 points despite the 9-point metadata font.
    EXPECT_EQ(withLine->attribute(platform::FontAttributeName, 6).value<QFont>().pointSizeF(), 9);
    EXPECT_EQ(withLine->attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 18);
}

TEST(SimpleCompile, SeparatorsDropTheFormattingAroundThem)
{
    SimpleCompileBinder binder;
    AttributedString body(QStringLiteral("Body"),
        {{JXAnnotationAttributeName, QColor(Qt::red)}, {platform::LinkAttributeName, QStringLiteral("x")}});
    binder.delegate.mainTextForBinderDocument = [&](const Helper::Item&) { return body; };
    const auto text = Helper::sharedInstance().compiledTextForBinderDocuments_options_delegate(
        {binder.scene, binder.excluded}, Helper::IncludeMainText | Helper::IncludeExcludedItems, &binder.delegate);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->string(), QStringLiteral("Body\n\nBody"));
    // The first "Body" covers 0 to 3, the two line breaks are 4 and 5, and the second "Body"
    // starts at 6.
    for (qsizetype i : {4, 5}) {
        EXPECT_FALSE(text->attribute(JXAnnotationAttributeName, i).isValid()) << i;
        EXPECT_FALSE(text->attribute(platform::LinkAttributeName, i).isValid()) << i;
    }
    // Guards against passing merely because the formatting was stripped everywhere.
    EXPECT_TRUE(text->attribute(JXAnnotationAttributeName, 6).isValid());
}

TEST(SimpleCompile, CancellingGivesNoText)
{
    SimpleCompileBinder binder;
    QList<qsizetype> numbers;
    binder.delegate.simpleCompileHelper_willProcessDocumentNumber
        = [&](const Helper&, qsizetype number) { numbers << number; };
    // Becomes true once three numbers are recorded. Four items are passed in, so the absence of 4
    // shows that the run stopped early, and the text gathered until then is discarded.
    binder.delegate.simpleCompileHelperShouldCancelCompile = [&](const Helper&) { return numbers.size() >= 3; };
    EXPECT_EQ(compiled(binder, Helper::IncludeTitles, binder.items()), QStringLiteral("<cancelled>"));
    EXPECT_EQ(numbers, (QList<qsizetype> {1, 2, 3}));
}

TEST(SimpleCompile, WordCountFollowsThePlatformWords)
{
    // The Japanese sample has no spaces, so splitting on whitespace would find a single word and
    // fail the check for more than one.
    const QString samples[] = {
        QStringLiteral("The quick brown fox, it's said, jumped over 2 lazy dogs."),
        QStringLiteral("Größere Häuser stehen an der Straße, sagte Jürgen."),
        QStringLiteral("私は東京で日本語を勉強しています。"),
    };
    SimpleCompileBinder binder;
    for (const QString& sample : samples) {
        binder.delegate.mainTextForBinderDocument = [&](const Helper::Item&) { return AttributedString(sample); };
        qsizetype characters = -1;
        // Counting just included items leaves out the second document, so the sample counts once.
        // The scene's synopsis and note add nothing to the total.
        const qsizetype words
            = Helper::sharedInstance().wordCountForBinderDocuments_delegate_characterCount_onlyCountIncluded(
                {binder.scene, binder.excluded}, &binder.delegate, &characters, true);
        EXPECT_EQ(words, platform::wordRanges(sample, {0, sample.length()}).size()) << sample.toStdString();
        EXPECT_GT(words, 1);
        EXPECT_EQ(characters, sample.length());
        // With excluded items counted, both documents return the same sample, which doubles the
        // total. The character count pointer may be null.
        EXPECT_EQ(Helper::sharedInstance().wordCountForBinderDocuments_delegate_characterCount_onlyCountIncluded(
                      {binder.scene, binder.excluded}, &binder.delegate, nullptr, false),
            2 * words);
    }
    qsizetype characters = -1;
    qsizetype asked = 0;
    // Cancels at the second query, although a single document is counted, so the helper has to ask
    // more than once per run. The body callback still returns the last sample, so the zeros come
    // from cancelling and not from empty text.
    binder.delegate.simpleCompileHelperShouldCancelWordCount = [&](const Helper&) { return ++asked == 2; };
    EXPECT_EQ(Helper::sharedInstance().wordCountForBinderDocuments_delegate_characterCount_onlyCountIncluded(
                  {binder.scene}, &binder.delegate, &characters, false),
        0);
    // Starting from -1 shows that the helper writes 0 on cancelling instead of leaving the
    // variable untouched or storing a partial count.
    EXPECT_EQ(characters, 0);
    EXPECT_EQ(Helper::sharedInstance().wordCountForBinderDocuments_delegate_characterCount_onlyCountIncluded(
                  {binder.scene}, nullptr, &characters, false),
        0);
}
