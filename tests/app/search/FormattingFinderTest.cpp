/*
 * Builds one attributed text in which each kind of formatting sits at a known range, then checks
 * which of those ranges PLMFormattingFinder finds for a given set of criteria. The fixture records
 * the ranges by name while it builds the text, and a table of cases names the matches expected
 * from it. Each case is searched forward and then backward, with each match fed back in as the
 * start of the next search. The second test hands single attribute sets to the matcher with no
 * text around them, for the rules that the walk does not reach.
 */
#include "app/search/PLMFormattingFinder.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QUrl>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::Range;
using Criteria = PLMFormattingFindCriteria;

namespace {

// Used both as a text colour in the fixture and as the second entry of the revision colours in
// criteriaOf(), so that a search for level 2 has something to find.
const QColor Revision2 = QColor(0, 128, 0);

QFont styledFont(bool bold, bool italic)
{
    QFont font(QStringLiteral("Serif"), 12);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The name matters more than the pixels: the image cases search by file name, so "HARB" has to
// find "harbour.png" whatever the picture shows.
std::shared_ptr<platform::TextAttachment> pictureNamed(const QString& name)
{
    const QByteArray png = testpictures::png(QSize(4, 4), Qt::red, QImage::Format_ARGB32);
    auto wrapper = platform::FileWrapper::regularFile(png, name);
    return platform::TextAttachment::make(wrapper);
}

// One text holding each kind of formatting once (twice for bold italic), between plain words.
struct Fixture {
    platform::MutableAttributedString text;
    // Name of a piece to its range in the text; the cases list these names instead of offsets.
    QMap<QString, Range> at;
    // Shared by the blocks of both cells, which makes them two cells of one table and lets the
    // search return them as a single range.
    std::shared_ptr<platform::TextTable> table = std::make_shared<platform::TextTable>(1);

    void add(const QString& name, const QString& string, const Attributes& attributes)
    {
        // The unformatted words keep neighbouring pieces apart, so two runs with the same
        // formatting can't merge into one match.
        text.append(platform::AttributedString(QStringLiteral(" plain "), {}));
        // Has to come after the separator and before the piece itself, because the current length
        // is the piece's start. The first call gives location 7 (the length of " plain ") and
        // length 10 for "BoldItalic".
        at.insert(name, Range(text.length(), string.length()));
        text.append(platform::AttributedString(string, attributes));
    }
    Fixture()
    {
        const auto font = [](bool b, bool i) { return QVariant::fromValue(styledFont(b, i)); };
        add("boldItalic", QStringLiteral("BoldItalic"), {{platform::FontAttributeName, font(true, true)}});
        add("boldOnly", QStringLiteral("Bold"), {{platform::FontAttributeName, font(true, false)}});
        add("underlinedBold", QStringLiteral("Under"),
            {{platform::FontAttributeName, font(true, false)}, {platform::UnderlineStyleAttributeName, 1}});
        // The word "needle" is in the address but not in the visible words, so a search for
        // "NEEDLE" can only succeed by looking at the URL and ignoring case.
        add("web", QStringLiteral("web words"),
            {{platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org/needle"))}});
        add("document", QStringLiteral("doc words"),
            {{platform::LinkAttributeName, QUrl(JXURLAdditions::plumenerLinkURLFromUniqueID(QStringLiteral("ABC")))}});
        // A comment link is stored under the same attribute as the other two links, yet the "all
        // links" case expects only "web" and "document"; this piece checks that it is left out.
        add("commentLink", QStringLiteral("cmt words"),
            {{platform::LinkAttributeName, QUrl(JXURLAdditions::JXCommentLinkURLPrefix + QStringLiteral("XYZ"))}});
        add("revision2", QStringLiteral("rev two"), {{platform::ForegroundColorAttributeName, Revision2}});
        // The text itself is blue and only the strikethrough line has the revision colour, so the
        // level 2 search finds this piece only if it looks at the strikethrough colour too.
        add("revision2Struck", QStringLiteral("rev struck"),
            {{platform::ForegroundColorAttributeName, QColor(Qt::blue)}, {platform::StrikethroughStyleAttributeName, 1},
                {platform::StrikethroughColorAttributeName, Revision2}});
        add("blue", QStringLiteral("blue words"), {{platform::ForegroundColorAttributeName, QColor(Qt::blue)}});
        add("paragraphStyle", QStringLiteral("styled paragraph"),
            {{JXParagraphStyleIDAttributeName, QStringLiteral("P1")}});
        add("characterStyle", QStringLiteral("styled chars"),
            {{JXCharacterStyleIDAttributeName, QStringLiteral("C1")}});
        // U+FFFC is the object replacement character that stands for an attachment in the text, so
        // this range is one character long.
        add("image", QString(QChar(0xFFFC)),
            {{platform::AttachmentAttributeName, QVariant::fromValue(pictureNamed(QStringLiteral("harbour.png")))}});
        // The comment's own text differs from the words it is attached to. A search for "check"
        // therefore matches through the comment, not through "commented".
        add("comment", QStringLiteral("commented"),
            {{JXCommentAttributeName,
                platform::identityValue(
                    JXComment::create(platform::AttributedString(QStringLiteral("Check this")), false))}});
        add("highlight", QStringLiteral("lit"), {{platform::BackgroundColorAttributeName, QColor(Qt::yellow)}});
        // Ends the running paragraph, so that the table starts at the beginning of a new one.
        text.append(platform::AttributedString(QStringLiteral("\n"), {}));
        // Gives the paragraph style of a cell in row 0 at the given column, one row and one column
        // in size.
        const auto cell = [this](qsizetype column) {
            platform::ParagraphStyle style;
            style.setTextBlocks({std::make_shared<platform::TextTableBlock>(table, 0, 1, column, 1)});
            return Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
        };
        const qsizetype tableStart = text.length();
        text.append(platform::AttributedString(QStringLiteral("cell one\n"), cell(0)));
        text.append(platform::AttributedString(QStringLiteral("cell two\n"), cell(1)));
        // Entered by hand because add() would put plain words between the cells. The range covers
        // both cells with their line ends: 9 + 9 = 18 characters.
        at.insert("table", Range(tableStart, text.length() - tableStart));
        text.append(platform::AttributedString(QStringLiteral("after"), {}));
        // A second bold italic piece behind the table, so that one case has to carry on past its
        // first match and across other formatting.
        add("boldItalic2", QStringLiteral("AgainBI"), {{platform::FontAttributeName, font(true, true)}});
    }
};

// Sets only the type and the revision colours; the remaining fields keep their defaults. Level n
// is entry n - 1 of the list, so level 2 is Revision2, and the three invalid colours stand for
// levels with no colour.
Criteria criteriaOf(int type)
{
    Criteria criteria;
    criteria.findType = type;
    criteria.revisionColors = {QColor(Qt::red), Revision2, QColor(), QColor(), QColor()};
    return criteria;
}

} // namespace

TEST(FormattingFinder, MatchTableForwardAndBackward)
{
    Fixture f;
    struct Case {
        const char* name;
        Criteria criteria;
        QList<QString> forward; // the matches from the start, in order
    };
    // Starts from criteriaOf() and lets the case change just the fields it is about.
    const auto with = [](int type, const std::function<void(Criteria&)>& set) {
        Criteria criteria = criteriaOf(type);
        set(criteria);
        return criteria;
    };
    // An empty list means that the very first search must already report not found. "No box on" is
    // such a case: character formatting with nothing ticked matches nothing, rather than
    // everything.
    const Case cases[] = {
        {"bold and italic", with(Criteria::CharacterFormatting, [](Criteria& c) { c.bold = c.italic = true; }),
            {"boldItalic", "boldItalic2"}},
        {"underline alone", with(Criteria::CharacterFormatting, [](Criteria& c) { c.underline = true; }),
            {"underlinedBold"}},
        {"no box on", criteriaOf(Criteria::CharacterFormatting), {}},
        {"all links", with(Criteria::Links, [](Criteria& c) { c.linkType = 0; }), {"web", "document"}},
        {"web links", with(Criteria::Links, [](Criteria& c) { c.linkType = 1; }), {"web"}},
        {"document links", with(Criteria::Links, [](Criteria& c) { c.linkType = 2; }), {"document"}},
        {"text found only in the address",
            with(Criteria::Links, [](Criteria& c) { c.containingText = QStringLiteral("NEEDLE"); }), {"web"}},
        {"revision level 2", with(Criteria::RevisionColors, [](Criteria& c) { c.revisionLevel = 2; }),
            {"revision2", "revision2Struck"}},
        {"revision level 0", criteriaOf(Criteria::RevisionColors), {"revision2", "revision2Struck", "blue"}},
        {"paragraph style", with(Criteria::Style, [](Criteria& c) { c.styleID = QStringLiteral("P1"); }),
            {"paragraphStyle"}},
        {"character style",
            with(Criteria::Style,
                [](Criteria& c) {
                    c.styleID = QStringLiteral("C1");
                    // "C1" is held only under the character style attribute; the paragraph style
                    // case above leaves this flag unset.
                    c.styleIsCharacterStyle = true;
                }),
            {"characterStyle"}},
        {"image by file name", with(Criteria::Images, [](Criteria& c) { c.containingText = QStringLiteral("HARB"); }),
            {"image"}},
        {"image named otherwise",
            with(Criteria::Images, [](Criteria& c) { c.containingText = QStringLiteral("plain"); }), {}},
        {"whole table", criteriaOf(Criteria::Tables), {"table"}},
        {"comment by its own text",
            with(Criteria::LinkedComments, [](Criteria& c) { c.containingText = QStringLiteral("check"); }),
            {"comment"}},
        {"footnotes only", with(Criteria::LinkedComments, [](Criteria& c) { c.commentType = 2; }), {}},
        {"highlight of another colour",
            with(Criteria::Highlights,
                [](Criteria& c) {
                    // The fixture's one highlight is yellow, so limiting the search to green finds
                    // nothing, while the next case finds it without a limit.
                    c.limitColorSearch = true;
                    c.pickerColor = Qt::green;
                }),
            {}},
        {"highlight", criteriaOf(Criteria::Highlights), {"highlight"}},
    };
    for (const Case& c : cases) {
        QList<Range> expected;
        for (const QString& name : c.forward)
            expected.append(f.at.value(name));
        // Forward from the start, each search starting from the last match.
        QList<Range> found;
        // Not found as the start means there is no previous match: a forward search then begins at
        // the start of the text and a backward one at its end.
        Range start = Range::notFound();
        for (;;) {
            const Range match
                = PLMFormattingFinder::matchingFormatRangeInText_startRange_forward(c.criteria, f.text, start, true);
            // The size check ends the loop if the finder keeps returning the same range. It stops
            // at six entries, more than the three of the longest expected list, so the comparison
            // fails instead of the test hanging.
            if (match.isNotFound() || found.size() > 5)
                break;
            found.append(match);
            start = match;
        }
        EXPECT_EQ(found, expected) << c.name;
        // Backward from the end, the same matches in reverse.
        QList<Range> backward;
        // Needed because start still holds the last forward match.
        start = Range::notFound();
        for (;;) {
            const Range match
                = PLMFormattingFinder::matchingFormatRangeInText_startRange_forward(c.criteria, f.text, start, false);
            if (match.isNotFound() || backward.size() > 5)
                break;
            // Prepending puts the matches back into text order, so the same expected list serves
            // both directions.
            backward.prepend(match);
            start = match;
        }
        EXPECT_EQ(backward, expected) << c.name << " backward";
    }
}

TEST(FormattingFinder, CriteriaOnSingleRuns)
{
    // No attributes never match; formatting present but not asked for does not prevent a match.
    Criteria underline = criteriaOf(Criteria::CharacterFormatting);
    underline.underline = true;
    EXPECT_FALSE(PLMFormattingFinder::attributesMatchFindCriteria(underline, Attributes()));
    EXPECT_TRUE(PLMFormattingFinder::attributesMatchFindCriteria(underline,
        {{platform::UnderlineStyleAttributeName, 1},
            {platform::FontAttributeName, QVariant::fromValue(styledFont(true, true))}}));
    // Annotations by colour limit.
    Criteria annotation = criteriaOf(Criteria::InlineAnnotations);
    annotation.annotationColor = Qt::red;
    const Attributes red {{JXAnnotationAttributeName, QColor(Qt::red)}};
    const Attributes blue {{JXAnnotationAttributeName, QColor(Qt::blue)}};
    // Limit 0 takes an annotation of either colour, 1 only the chosen colour (red here) and 2 only
    // the others.
    for (const auto& [limit, onRed, onBlue] : {std::tuple {0, true, true}, {1, true, false}, {2, false, true}}) {
        annotation.annotationLimit = limit;
        EXPECT_EQ(PLMFormattingFinder::attributesMatchFindCriteria(annotation, red), onRed) << limit;
        EXPECT_EQ(PLMFormattingFinder::attributesMatchFindCriteria(annotation, blue), onBlue) << limit;
    }
    // A revision search without a project finds nothing.
    Criteria revision = criteriaOf(Criteria::RevisionColors);
    // Red is the first of the revision colours, so the colour gives no reason for a miss; the
    // missing project has to be what prevents the match.
    revision.hasProject = false;
    EXPECT_FALSE(PLMFormattingFinder::attributesMatchFindCriteria(
        revision, {{platform::ForegroundColorAttributeName, QColor(Qt::red)}}));
    // Character formatting is spread over several attributes, such as font and underline, so there
    // is no single name to return; inline footnotes have one of their own.
    EXPECT_EQ(PLMFormattingFinder::attributeNameForFindType(Criteria::CharacterFormatting), QString());
    EXPECT_EQ(PLMFormattingFinder::attributeNameForFindType(Criteria::InlineFootnotes), JXFootnoteAttributeName);
}
