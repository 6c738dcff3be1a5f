// Item links in a compile (page references, external item links, links removed for print, web pages), linked
// titles and title case, and the text options, metadata block, embedded linked images and e-book base font.

#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/foundation/JXSpellCheckerAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextAttachment.h"
#include "tests/support/PictureBytes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace compilelinkstitlesandtextoptionstest {

// The link is built from the unique ID alone, so a test can compare it as a string whatever the
// item's title is.
QString itemLink(const PLMBinderDocumentPointer& item)
{
    return JXURLAdditions::plumenerLinkURLFromUniqueID(item->uniqueID());
}

// Links the n-th occurrence (from 0) of target.
void linkOccurrence(MutableAttributedString& text, const QString& target, int n, const QVariant& link)
{
    // Starting at -1 makes the first search begin at 0. For n = 3 the loop searches four times,
    // each time one character past the last hit. The search minds case, so <$P> is not counted
    // among the <$p> tags.
    qsizetype at = -1;
    for (int i = 0; i <= n; ++i)
        at = text.string().indexOf(target, at + 1);
    // ASSERT_GE needs a function that returns void; on a failure it leaves this helper before a
    // link is added, and the calling test goes on.
    ASSERT_GE(at, 0);
    text.addAttribute(platform::LinkAttributeName, link, Range(at, target.size()));
}

// Adds nothing to the shared fixture, but gives these tests a suite name of their own; engine,
// project, document and item() come from the base class.
class CompileLinks : public compiletest::CompileEngineTest { };

TEST_F(CompileLinks, PageReferencesBecomeQuestionMarksWithAFieldForCompiledItemsWithABookmark)
{
    const PLMBinderDocumentPointer compiled = item(project->scenes.at(0));
    const PLMBinderDocumentPointer notCompiled = item(project->scenes.at(3));
    // Both items have a bookmark, but just the first is passed as compiled, so "Storm" must not
    // appear in a field.
    const QHash<QString, QString> bookmarks {
        {compiled->uniqueID(), QStringLiteral("Arrival")}, {notCompiled->uniqueID(), QStringLiteral("Storm")}};
    // The tags are, in order: linked to a compiled item, linked to an item left out, escaped by a
    // backslash, without a link, and linked to a web address. Linked tags become "?" whatever
    // their target, the escaped one loses its backslash, and the one without a link stays as it
    // is.
    MutableAttributedString text(QStringLiteral("Pages <$p>, <$P>, \\<$p>, <$p> and <$p>."));
    linkOccurrence(text, QStringLiteral("<$p>"), 0, itemLink(compiled));
    linkOccurrence(text, QStringLiteral("<$P>"), 0, itemLink(notCompiled));
    linkOccurrence(text, QStringLiteral("<$p>"), 3, QStringLiteral("https://example.org"));
    // The two types give the same characters and differ in the page field, which is written for
    // type 2 and not for type 7.
    for (const quint64 type : {quint64(2), quint64(7)}) {
        engine->setCompileFileType(type);
        const AttributedString result
            = engine
                  ->attributedStringByAddingPageReferencesToAttributedString_compileFileType_docsToCompile_bookmarkTags(
                      text, type, {compiled}, bookmarks);
        EXPECT_EQ(result.string(), QStringLiteral("Pages ?, ?, <$p>, <$p> and ?."));
        QStringList fields;
        result.enumerateAttribute(JXRTFPageRefFieldAttributeName, Range(0, result.length()), {},
            [&](const QVariant& value, Range run, bool&) {
                // The callback also gets runs without the attribute, hence the check. The location
                // belongs to the resulting text: "Pages " has 6 characters, so the field sits on
                // the first question mark as "Arrival@6".
                if (value.isValid())
                    fields << QStringLiteral("%1@%2").arg(value.toString()).arg(run.location);
            });
        EXPECT_EQ(fields, type == 2 ? QStringList {QStringLiteral("Arrival@6")} : QStringList()) << type;
    }
}

TEST_F(CompileLinks, ItemLinksBecomeExternalLinksAndComeBack)
{
    const PLMBinderDocumentPointer target = item(project->scenes.at(0));
    MutableAttributedString text(QStringLiteral("See Arrival on page <$p> and Gone."));
    // The 20 characters run from "Arrival" at 4 to the end of <$p>, which starts at 20. One link
    // therefore covers both ordinary words and a page tag, and the two parts must come out
    // differently.
    text.addAttribute(platform::LinkAttributeName, itemLink(target), Range(4, 20));
    // The ID belongs to no item, so there is nothing for this link to point to after the
    // conversion.
    text.addAttribute(platform::LinkAttributeName, QStringLiteral("plumlnk://NO-SUCH-ITEM"), Range(29, 4));
    PLMBinderController& binder = *PLMBinderController::of(engine->binderController());
    PLMCompilationTextMethods::convertDocumentLinksToExternalLinksWithBinderController(
        text, binder, document->projectPath());
    const QString external = text.attribute(platform::LinkAttributeName, 4).toString();
    EXPECT_TRUE(external.startsWith(QStringLiteral("x-plumener-item://"))) << external.toStdString();
    EXPECT_TRUE(external.endsWith(QStringLiteral("?id=") + target->uniqueID()));
    // The page tag keeps its item link, which the page reference step needs to tell the item's
    // page; a link to an unknown item is taken away instead.
    EXPECT_EQ(text.attribute(platform::LinkAttributeName, 20).toString(), itemLink(target));
    EXPECT_FALSE(text.attribute(platform::LinkAttributeName, 30).isValid());

    // Works on the text just converted, so the check below covers the way there and back. The
    // removed link on "Gone" cannot return.
    PLMCompilationTextMethods::convertExternalLinksToDocumentLinksWithBinderController(
        text, binder, document->projectPath());
    EXPECT_EQ(text.attribute(platform::LinkAttributeName, 4).toString(), itemLink(target));
    // A link to another project stays.
    MutableAttributedString other(QStringLiteral("Elsewhere"));
    // The ID is that of an item in this project, but the path names another one. The path has to
    // decide, or the link would be turned to an item of the wrong project.
    const QString elsewhere = QStringLiteral("x-plumener-item:///tmp/Other.plum?id=") + target->uniqueID();
    other.addAttribute(platform::LinkAttributeName, elsewhere, Range(0, 9));
    PLMCompilationTextMethods::convertExternalLinksToDocumentLinksWithBinderController(
        other, binder, document->projectPath());
    EXPECT_EQ(other.attribute(platform::LinkAttributeName, 0).toString(), elsewhere);
}

TEST_F(CompileLinks, ItemLinksWrittenAsTextAndIdentifierTagsBecomeLinkedText)
{
    const PLMBinderDocumentPointer target = item(project->scenes.at(0));
    // Holds the same item twice, once as a written-out address and once as an ID tag, and then a
    // tag with an unknown ID. The two conversions below each handle one of these notations.
    MutableAttributedString text(QStringLiteral("Open x-plumener-item://") + document->projectPath()
        + QStringLiteral("?id=") + target->uniqueID() + QStringLiteral(" or <ID:") + target->uniqueID()
        + QStringLiteral("> or <ID:NO-SUCH-ITEM>."));
    PLMBinderController& binder = *PLMBinderController::of(engine->binderController());
    PLMCompilationTextMethods::convertExternalPlainTextLinksToDocumentLinksWithBinderController(
        text, binder, document->projectPath());
    // The address starts at 5, after "Open ", so 6 lies inside it.
    EXPECT_EQ(text.attribute(platform::LinkAttributeName, 6).toString(), itemLink(target));
    PLMCompilationTextMethods::convertDocumentUUIDTagsToDocumentLinksWithBinderController(text, binder);
    // The tag is replaced by text of another length, so its place is searched for. The link is
    // then read one character in, on the word after the bracket.
    const qsizetype open = text.string().indexOf(QStringLiteral("[Open \"Arrival\"]"));
    ASSERT_GE(open, 0) << text.string().toStdString();
    EXPECT_EQ(text.attribute(platform::LinkAttributeName, open + 1).toString(), itemLink(target));
    // A tag whose ID belongs to no item stays in the text as written.
    EXPECT_TRUE(text.string().endsWith(QStringLiteral(" or <ID:NO-SUCH-ITEM>.")));
}

TEST_F(CompileLinks, PrintRemovesLinksButThoseOfPageNumbersInItemLinks)
{
    const PLMBinderDocumentPointer target = item(project->scenes.at(0));
    for (const bool print : {true, false}) {
        // The call edits the text in place, so each round builds a fresh one.
        MutableAttributedString text(QStringLiteral("Web and Arrival, page <$p-r>."));
        text.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org")), Range(0, 3));
        // The link covers "Arrival, page <$p-r>", from 8 up to 28, with the tag at 22. When print
        // is true the link is split: it goes from the words and stays on the tag. When print is
        // false it goes from both.
        text.addAttribute(platform::LinkAttributeName, itemLink(target), Range(8, 20));
        PLMCompilationTextMethods::removeAllHyperlinksForPrintOrPDF(text, print);
        EXPECT_FALSE(text.attribute(platform::LinkAttributeName, 0).isValid());
        // The removed address is kept under a second attribute, so later steps can still find it
        // although the text no longer acts as a link.
        EXPECT_EQ(text.attribute(PLMDeletedLinkAttribute, 0).toUrl(), QUrl(QStringLiteral("https://example.org")));
        EXPECT_FALSE(text.attribute(platform::LinkAttributeName, 8).isValid());
        EXPECT_EQ(text.attribute(platform::LinkAttributeName, 22).isValid(), print);
    }
}

TEST_F(CompileLinks, LinksToSavedWebPagesLinkToTheirAddressAndDeletedItemsLoseTheirs)
{
    const PLMBinderDocumentPointer page = item(project->scenes.at(1));
    // The address in the media settings is what sets this item apart from the plain one, whose
    // link must stay an item link.
    page->setMediaSettings({{QStringLiteral("OriginalURL"), QStringLiteral("https://example.org/page")}});
    const PLMBinderDocumentPointer plain = item(project->scenes.at(2));
    MutableAttributedString text(QStringLiteral("Page, plain, gone."));
    text.addAttribute(platform::LinkAttributeName, itemLink(page), Range(0, 4));
    text.addAttribute(platform::LinkAttributeName, itemLink(plain), Range(6, 5));
    text.addAttribute(platform::LinkAttributeName, QStringLiteral("plumlnk://NO-SUCH-ITEM"), Range(13, 4));
    // One pass over three links gives three outcomes: "Page" takes the saved address, "plain"
    // keeps its link, and "gone" loses its link because no item has that ID.
    PLMCompilationTextMethods::replaceWebDocumentPlumenerLinksWithHyperlinksUsingBinderController(
        text, *engine->binderController());
    EXPECT_EQ(text.attribute(platform::LinkAttributeName, 0).toUrl(), QUrl(QStringLiteral("https://example.org/page")));
    EXPECT_EQ(text.attribute(platform::LinkAttributeName, 6).toString(), itemLink(plain));
    EXPECT_FALSE(text.attribute(platform::LinkAttributeName, 13).isValid());
}

TEST_F(CompileLinks, LinkableTitlesJoinPrefixTitleAndSuffix)
{
    struct Case {
        const char* name;
        bool override;
        const char* separator;
        const char* title;
        const char* prefix;
        const char* suffix;
        const char* expected;
    };
    // Without the override, the line break after a prefix becomes a space. With it, the separator
    // takes the place of the break, and a colon already ending the prefix is dropped, so "Chapter
    // 1:" with ": " does not give two colons. <$title> in the separator is filled from the
    // original title, yet a title, prefix and suffix that are all empty give "Untitled document"
    // and not "Arrival".
    const std::vector<Case> cases {
        {"prefix on its own line", false, "", "Intro", "Chapter 1\n", "", "Chapter 1 Intro"},
        {"separator for the line break", true, ": ", "Intro", "Chapter 1\n", "", "Chapter 1: Intro"},
        {"colon dropped", true, ": ", "Intro", "Chapter 1:\n", "", "Chapter 1: Intro"},
        {"title in the separator", true, ": <$title>", "", "Chapter 1\n", "", "Chapter 1: Arrival"},
        {"suffix", false, "", "Intro", "", "  (draft)\n", "Intro (draft)"},
        {"restart tags go", false, "", "Intro", "Chapter <$rst>1 ", "", "Chapter 1 Intro"},
        {"all empty", false, "", "", "", "", "Untitled document"},
    };
    for (const Case& test : cases) {
        // Starting from the current options keeps the other settings. The three keys below are set
        // anew in each round, so no case inherits a separator from the one before.
        QVariantMap format = engine->formatCompileOptions();
        format.insert(PLMCompileFormatOverridePrefixSeparatorInInlineLinks, test.override);
        format.insert(PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly, true);
        format.insert(PLMCompileFormatInlinePrefixSeparator, QString::fromUtf8(test.separator));
        engine->setFormatCompileOptions(format);
        EXPECT_EQ(engine->linkableTitleForTitle_withPrefix_andSuffix_originalBinderDocumentTitle(
                      QString::fromUtf8(test.title), QString::fromUtf8(test.prefix), QString::fromUtf8(test.suffix),
                      QStringLiteral("Arrival")),
            QString::fromUtf8(test.expected))
            << test.name;
    }
}

TEST_F(CompileLinks, LinksShowTheCompiledTitleOfTheirItem)
{
    const PLMBinderDocumentPointer arrival = item(project->scenes.at(0));
    const PLMBinderDocumentPointer visitor = item(project->scenes.at(2));
    MutableAttributedString text;
    const QString heading = QStringLiteral("Chapter 1\nArrival\nAlice walked in.\n");
    text.append(AttributedString(heading));
    // The title information covers the item's whole stretch, while the prefix and title marks
    // below pick out "Chapter 1" with its break (0 to 9) and "Arrival" (10 to 16). Together they
    // give the compiled title "Chapter 1 Arrival".
    text.addAttribute(PLMBinderDocTitleInfo,
        QVariantMap {
            {QStringLiteral("BinderUUID"), arrival->uniqueID()}, {QStringLiteral("Title"), QStringLiteral("Arrival")}},
        Range(0, heading.size()));
    text.addAttribute(PLMTitlePrefix, true, Range(0, 10));
    text.addAttribute(PLMTitle, true, Range(10, 7));
    const QString body = QStringLiteral("Back to Arrival, on to Visitor, to the gone, and (Arrival).");
    // The offsets of the links count from here. The updated body is read from the same place, as
    // the heading before it does not change in length.
    const qsizetype at = text.length();
    text.append(AttributedString(body));
    text.addAttribute(platform::LinkAttributeName, itemLink(arrival), Range(at + 8, 7));
    text.addAttribute(platform::LinkAttributeName, itemLink(visitor), Range(at + 23, 7));
    text.addAttribute(platform::LinkAttributeName, QStringLiteral("plumlnk://NO-SUCH-ITEM"), Range(at + 39, 4));
    text.addAttribute(platform::LinkAttributeName, itemLink(arrival), Range(at + 49, 9));
    // This mark keeps the text "(Arrival)" as it is, although its link leads to the same item as
    // the first one, whose text is replaced.
    text.addAttribute(QStringLiteral("DoNotUpdateTitleLink"), true, Range(at + 49, 9));
    const AttributedString updated = engine->attributedStringByUpdatingLinkedTitlesFromAttributedString(text);
    // "Visitor" has no compiled title in this text and so keeps its wording; the link to a missing
    // item keeps its words too.
    EXPECT_EQ(updated.string().mid(at),
        QStringLiteral("Back to Chapter 1 Arrival, on to Visitor, to the gone, and (Arrival)."));
    EXPECT_EQ(updated.attribute(platform::LinkAttributeName, at + 8).toString(), itemLink(arrival));
    // The first link grew from 7 to 17 characters, so "gone" moved from 39 to 49 and index 51 now
    // falls inside it. Its link is removed while its text remains.
    EXPECT_FALSE(updated.attribute(platform::LinkAttributeName, at + 51).isValid());

    QString raw;
    PLMBinderDocumentPointer found;
    // The result joins prefix and title, while raw receives the title without its prefix and found
    // the item named by the BinderUUID of the title information.
    EXPECT_EQ(engine->updatedLinkableTitleStringFromText_range_rawTitle_binderDocument(
                  updated, Range(0, updated.length()), &raw, &found),
        std::optional<QString>(QStringLiteral("Chapter 1 Arrival")));
    EXPECT_EQ(raw, QStringLiteral("Arrival"));
    EXPECT_EQ(found, arrival);
}

TEST_F(CompileLinks, ATitleThatIsOnlyAnImageIsNamedAfterTheImage)
{
    // The object replacement character is the single character that carries the attachment, so
    // this heading has no letters to build a title from.
    MutableAttributedString text(QString(QChar::ObjectReplacementCharacter) + QStringLiteral("\nText"));
    const QByteArray png = testpictures::png(QSize(4, 4), Qt::red);
    const auto attachment
        = platform::TextAttachment::make(platform::FileWrapper::regularFile(png, QStringLiteral("Ornament.png")));
    text.addAttribute(platform::AttachmentAttributeName, QVariant::fromValue(attachment), Range(0, 1));
    // The prefix mark takes in the line break as well, and no PLMTitle mark is set, so the image
    // is all there is to name the title. Its file name is used without the extension.
    text.addAttribute(PLMTitlePrefix, true, Range(0, 2));
    text.addAttribute(PLMBinderDocTitleInfo, QVariantMap {{QStringLiteral("BinderUUID"), QStringLiteral("NONE")}},
        Range(0, text.length()));
    // Both output pointers are null here: a caller that wants just the title may leave them out.
    EXPECT_EQ(engine->updatedLinkableTitleStringFromText_range_rawTitle_binderDocument(
                  text, Range(0, text.length()), nullptr, nullptr),
        std::optional<QString>(QStringLiteral("Ornament")));
}

// Needs no engine or project, as the functions under test take nothing but the text, hence a plain
// TEST.
TEST(TitleCase, SmallCapitalsAreMarkedForEPub3AndRealInRTF)
{
    MutableAttributedString text(QStringLiteral("Intro and more"));
    text.addAttribute(platform::FontAttributeName, QFont(QStringLiteral("Serif"), 20), Range(0, text.length()));
    // As the results show, 2 asks for small capitals and 1 for capitals, while "more" has no mark
    // and must stay untouched.
    text.addAttribute(PLMTitleComponentCase, 2, Range(0, 5));
    text.addAttribute(PLMTitleComponentCase, 1, Range(6, 3));
    // The copy is taken before either conversion, since both edit their text in place and would
    // otherwise not start from the same letters.
    MutableAttributedString ebook(text);
    // Has to run before the case change: afterwards "and" already reads "AND" and its former
    // spelling can no longer be taken from the text.
    PLMCompilationTextMethods::updateTitleAttributesToIncludeTextBeforeCaseChange(ebook);
    PLMCompilationTextMethods::updateCaseForTitlesFromTemporaryCaseAttributesUsingHTMLSmallCaps_forHTML5Conversion(
        ebook, true, true);
    // Small capitals leave the letters alone here and are passed on as an attribute, while the
    // other mark changes the characters themselves.
    EXPECT_EQ(ebook.string(), QStringLiteral("Intro AND more"));
    EXPECT_TRUE(ebook.attribute(PLMCompileSmallCapsAttributeName, 0).toBool());

    PLMCompilationTextMethods::updateCaseForTitlesFromTemporaryCaseAttributesUsingHTMLSmallCaps_forHTML5Conversion(
        text, false, false);
    // Without the HTML form the letters are really raised, and the small capitals come from font
    // sizes: "I" keeps a larger size than the "N" after it. The whole text began in one 20 point
    // font, so the difference comes from the conversion.
    EXPECT_EQ(text.string(), QStringLiteral("INTRO AND more"));
    EXPECT_FALSE(text.attribute(PLMCompileSmallCapsAttributeName, 0).toBool());
    const double capital = text.attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF();
    const double small = text.attribute(platform::FontAttributeName, 1).value<QFont>().pointSizeF();
    EXPECT_LT(small, capital);
}

TEST_F(CompileLinks, TextOptionsStraightenPunctuationForSimpleOutputs)
{
    QVariantMap format = engine->formatCompileOptions();
    format.insert(PLMCompileFormatRemoveSmartPunctuation, true);
    engine->setFormatCompileOptions(format);
    // Holds an em dash, an en dash and an ellipsis. Type 30 writes them as three hyphens, two
    // hyphens and three dots; type 7 uses one hyphen fewer for each dash, so the two dashes remain
    // distinct in both.
    const AttributedString source(QStringLiteral("Wait\u2014now\u2013then\u2026"));
    engine->setCompileFileType(30);
    EXPECT_EQ(engine->attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(source, true)
                  .string(),
        QStringLiteral("Wait---now--then..."));
    engine->setCompileFileType(7);
    EXPECT_EQ(engine->attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(source, true)
                  .string(),
        QStringLiteral("Wait--now-then..."));

    const AttributedString english(QStringLiteral("\u201CHello\u201D, \u2018you\u2019"));
    // The German closing mark is the character that opens a quotation in English, so the marks to
    // straighten come from the language's own list.
    const AttributedString german(QStringLiteral("\u201EHallo\u201C, \u201Adu\u2018"));
    EXPECT_EQ(PLMCompileDraftHelper::attributedStringByStraighteningSmartQuotes_fromAttributedString(
                  JXSpellCheckerAdditions::smartQuotesForLanguage(QStringLiteral("en_US")), english)
                  .string(),
        QStringLiteral("\"Hello\", 'you'"));
    EXPECT_EQ(PLMCompileDraftHelper::attributedStringByStraighteningSmartQuotes_fromAttributedString(
                  JXSpellCheckerAdditions::smartQuotesForLanguage(QStringLiteral("de_DE")), german)
                  .string(),
        QStringLiteral("\"Hallo\", 'du'"));
    // A list of one mark is not a full set of quotes: the text stays whole, even the opening mark
    // that the list does contain.
    EXPECT_EQ(PLMCompileDraftHelper::attributedStringByStraighteningSmartQuotes_fromAttributedString(
                  {QStringLiteral("\u201C")}, english)
                  .string(),
        english.string());
}

TEST_F(CompileLinks, TheMetadataBlockHasFourLinesAndAnEmptyOne)
{
    const PLMBinderDocumentPointer pause = item(project->scenes.at(1));
    const QString block
        = engine->attributedMetaDataStringForBinderDocument_attributes_multiMarkdownFormat(pause, {}, false).string();
    const QStringList lines = block.split(u'\n');
    // Four lines and an empty one end in five line breaks, which split into six parts, the last
    // two empty. This must be an ASSERT, since the at() calls below would go out of range on a
    // shorter list.
    ASSERT_EQ(lines.size(), 6) << block.toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("Created:\t")));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Modified:\t")));
    // The wording of the third and fourth labels is left open; the test asks just for a colon in
    // each.
    EXPECT_TRUE(lines.at(2).contains(u':'));
    EXPECT_TRUE(lines.at(3).contains(u':'));
    EXPECT_TRUE(lines.at(4).isEmpty() && lines.at(5).isEmpty());
    // Custom metadata joins on, and every line starts with a tab in MultiMarkdown.
    const QString withCustom = engine
                                   ->attributedMetaDataStringForBinderDocument_attributes_multiMarkdownFormat(
                                       item(project->scenes.at(0)), {}, true)
                                   .string();
    EXPECT_TRUE(withCustom.contains(QStringLiteral("\n\tDone:\t"))) << withCustom.toStdString();
    // Empty parts are skipped because they come from the closing breaks and have no tab to start
    // with.
    for (const QString& line : withCustom.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith(u'\t')) << line.toStdString();
}

TEST_F(CompileLinks, AnEmbeddedLinkedImageIsNamedAfterItsItem)
{
    const PLMBinderDocumentPointer map = item(project->scenes.at(1));
    // The slash cannot be part of a file name, so the expected name drops it and reads "MapNorth".
    map->setTitle(QStringLiteral("Map/North"));
    // The image is called content.png and the text carries no other hint of its item, so the
    // unique ID in the folder name is what ties the file to the title.
    const QString folder = QDir(document->projectPath()).filePath(QStringLiteral("Files/Data/") + map->uniqueID());
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString file = QDir(folder).filePath(QStringLiteral("content.png"));
    // The attachment below is just a link to this path, so the picture must be on disk before the
    // conversion reads it.
    ASSERT_TRUE(image.save(file, "PNG"));
    MutableAttributedString text {QString(QChar::ObjectReplacementCharacter)};
    text.addAttribute(platform::AttachmentAttributeName,
        QVariant::fromValue(
            platform::TextAttachment::make(platform::FileWrapper::symbolicLink(QUrl::fromLocalFile(file)))),
        Range(0, 1));
    engine->convertSymbolicLinkImagesInText_allowVectorImages(text, true);
    const auto attachment
        = text.attribute(platform::AttachmentAttributeName, 0).value<std::shared_ptr<platform::TextAttachment>>();
    ASSERT_TRUE(attachment && attachment->fileWrapper());
    // After the conversion the attachment holds the picture itself, and its name joins the item's
    // title with the extension of the linked file.
    EXPECT_FALSE(attachment->fileWrapper()->isSymbolicLink());
    EXPECT_EQ(attachment->fileWrapper()->preferredFilename(), QStringLiteral("MapNorth.png"));
}

TEST_F(CompileLinks, TheDefaultFormatTakesAnUprightEBookBaseFontFromTheDraft)
{
    QVariantMap format = PLMCompileDraftHelper::defaultCompileFormatOptions();
    engine->setFormatCompileOptions(format);
    // Bold and italic are set on purpose: they must not reach the base font, while the size of 13
    // must.
    const QFont italic = [] {
        QFont font(QStringLiteral("Serif"), 13);
        font.setItalic(true);
        font.setBold(true);
        return font;
    }();
    PLMBinderDocumentList items;
    for (const PLMBinderDocumentPointer& scene : project->scenes) {
        const PLMBinderDocumentPointer compiled = item(scene);
        auto storage = document->mainTextStorageForBinderDocument(compiled);
        // An item may have no text storage or an empty one; it gets no font but still joins the
        // list, as it is part of the compile.
        if (storage && storage->length() > 0)
            storage->addAttribute(platform::FontAttributeName, italic, Range(0, storage->length()));
        items << compiled;
    }
    EXPECT_TRUE(engine->shouldGenerateBaseFormattingFromTextForBinderDocuments(items));
    engine->setCompileFileType(11);
    // Returns nothing: the formatting it finds is stored in the engine's format options, so these
    // have to be read again and the local format from above is out of date.
    engine->generateBaseEbookFormattingFromTextIfNecessaryFromBinderDocuments(items);
    const QVariantMap base = engine->formatCompileOptions().value(PLMCompileFormatEBookBaseAttributes).toMap();
    const QFont font = base.value(platform::FontAttributeName).value<QFont>();
    EXPECT_EQ(font.pointSizeF(), 13);
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.bold());
}

} // namespace compilelinkstitlesandtextoptionstest
