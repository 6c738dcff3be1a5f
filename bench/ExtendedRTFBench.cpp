// The extended RTF writer on a compiled book: 100,000 words in 30 sections (the first front matter, the
// last back matter) with 500 footnotes, 100 linked comments with their texts, 2,000 style runs (a
// paragraph style on every paragraph, a character style in each) and headers and footers by page kind
// with section titles and roman numbers. Target: under 1 s.
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/notes/JXComment.h"
#include "framework/styles/JXStyle.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/io/DocumentAttributes.h"

#include <QFont>
#include <QSizeF>
#include <benchmark/benchmark.h>

using namespace platform;

namespace {

constexpr int wordCount = 100000;
constexpr int sectionCount = 30;
constexpr int footnoteCount = 500;
constexpr int commentCount = 100;
constexpr int wordsPerParagraph = 100;

QFont helvetica(bool italic = false)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(12);
    font.setItalic(italic);
    return font;
}

// Returns the style as its map of values, the form in which the benchmark puts it into the
// JXRTFStyles list.
QVariantMap style(const QString& uuid, const QString& name, qint64 type, bool italic)
{
    JXStyle made;
    made.setUUID(uuid);
    made.setName(name);
    made.setType(type);
    made.setAttributes({{FontAttributeName, helvetica(italic)}});
    made.setAffectsFont(true);
    return made.values();
}

// Builds the text paragraph by paragraph. The runs are copies of the paragraph's body attributes
// with something added, so section info and paragraph style go unbroken through stressed words,
// comments and footnotes.
MutableAttributedString book()
{
    MutableAttributedString text;
    // 100,000 / 100 = 1,000 paragraphs, and 1,000 / 30 gives 33 a section in whole numbers.
    const int paragraphs = wordCount / wordsPerParagraph;
    const int paragraphsPerSection = paragraphs / sectionCount;
    // Counted in half paragraphs, since the inner loop offers a place for a note in each half:
    // 2,000 halves / 500 notes = one in every 4.
    const int footnoteEvery = paragraphs * 2 / footnoteCount;
    int footnotes = 0;
    int comments = 0;
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
        const int section = paragraph / paragraphsPerSection;
        // Sections count from 0 and titles from 1: paragraph 40 is in section 40 / 33 = 1,
        // "Chapter 2". Section 0 is marked as front matter.
        const QVariantMap info {{JXRTFSectionTitle, QStringLiteral("Chapter %1").arg(section + 1)},
            {JXRTFSectionIsPartOfFrontMatter, section == 0},
            {JXRTFSectionIsPartOfBackMatter, section == sectionCount - 1}};
        // Odd paragraphs are BODY and even ones QUOTE, so the paragraph style changes at each
        // paragraph and neighbours can't be merged into one run.
        Attributes body {{FontAttributeName, helvetica()}, {JXRTFSectionInfoAttributeName, info},
            {JXParagraphStyleIDAttributeName, paragraph % 2 ? QStringLiteral("BODY") : QStringLiteral("QUOTE")}};
        // The form feed goes before the first paragraph of a new section and carries that
        // section's info, not the old one's. The first stands before paragraph 33; paragraph 0 has
        // none, as nothing comes before it.
        if (paragraph > 0 && paragraph % paragraphsPerSection == 0 && section < sectionCount)
            text.append(AttributedString(QString(QChar(0x000C)), body));
        for (int half = 0; half < 2; ++half) {
            QString words;
            // 100 / 2 - 2 = 48 words; the two words appended below bring the half to 50 and the
            // paragraph to 100. Remarks and footnote texts come on top of the 100,000.
            for (int word = 0; word < wordsPerParagraph / 2 - 2; ++word)
                words += QStringLiteral("word ");
            text.append(AttributedString(words, body));
            Attributes stressed = body;
            stressed.insert(JXCharacterStyleIDAttributeName, QStringLiteral("STRESS"));
            stressed.insert(FontAttributeName, helvetica(true));
            // The first half ends in the character style in each paragraph, which gives 1,000 such
            // runs beside the 1,000 paragraph styles. The second half ends in a comment or in
            // plain words.
            if (half == 0) {
                text.append(AttributedString(QStringLiteral("stressed words"), stressed));
            } else if (comments < commentCount && paragraph % (paragraphs / commentCount) == 1) {
                // Reached in the second half of paragraphs 1, 11, 21 and so on to 991, since 1,000
                // / 100 = 10: exactly 100 comments. The same comment object is stored with the
                // anchor and with the remark's text, and that shared identity is what ties the two
                // together.
                const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("A remark.")));
                Attributes anchored = body;
                anchored.insert(JXCommentAttributeName, identityValue(comment));
                text.append(AttributedString(QStringLiteral("commented words"), anchored));
                Attributes remark = body;
                remark.insert(JXLinkedCommentAttributeName, identityValue(comment));
                text.append(AttributedString(QStringLiteral("A remark."), remark));
                ++comments;
            } else {
                text.append(AttributedString(QStringLiteral("plain words"), body));
            }
            // With a step of 4, this holds for the first half of each even paragraph (0, 2, 4 ...
            // 998), which gives the 500 notes. The note follows the half's last words directly.
            if (footnotes < footnoteCount && (paragraph * 2 + half) % footnoteEvery == 0) {
                Attributes note = body;
                note.insert(JXFootnoteAttributeName, 1);
                text.append(AttributedString(QStringLiteral("A footnote's text."), note));
                ++footnotes;
            }
        }
        // The line end has the body attributes too, so the paragraph's style covers its
        // terminator.
        text.append(AttributedString(QStringLiteral("\n"), body));
    }
    return text;
}

void BM_ExtendedRTFBook(benchmark::State& state)
{
    // Built once, outside the timed loop: the benchmark measures the writer, not the making of the
    // text.
    const MutableAttributedString text = book();
    // The identifiers BODY, QUOTE and STRESS must be the ones book() puts on its runs; a renamed
    // style here would leave those runs pointing at nothing in the list.
    const QVariantMap options {{JXRTFStyles,
                                   QVariantList {style(QStringLiteral("BODY"), QStringLiteral("Body"), 0, false),
                                       style(QStringLiteral("QUOTE"), QStringLiteral("Quote"), 2, false),
                                       style(QStringLiteral("STRESS"), QStringLiteral("Stress"), 1, true)}},
        {JXRTFHeaderString, QStringLiteral("<$sectiontitle>\t\t<$p>")},
        {JXRTFAlternateHeaderString, QStringLiteral("<$p>\t\tThe Book")},
        {JXRTFFirstPageHeaderString, QStringLiteral("<$p-r>")}, {JXRTFFooterString, QStringLiteral("Author")},
        {JXRTFBackPagesHeaderString, QStringLiteral("Back <$p>")}, {JXRTFDifferentFirstPages, true},
        {JXRTFStartRegularHeaderAndFooterAfterFrontMatter, true}, {JXRTFHasFacingPages, true},
        {JXRTFDifferentBackPages, true}, {JXRTFAvoidWidowsAndOrphans, true}};
    // Sizes are in points, 72 to the inch: a page of 8.5 by 11 inches with side margins of one
    // inch.
    const QVariantMap page {{PaperSizeDocumentAttribute, QSizeF(612, 792)}, {LeftMarginDocumentAttribute, 72.0},
        {RightMarginDocumentAttribute, 72.0}, {AuthorDocumentAttribute, QStringLiteral("Writer")}};
    qsizetype size = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> rtf
            = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
                text, Range(0, text.length()), page, options);
        // A writer that returns nothing leaves 0, so a "bytes" counter of 0 means that the last
        // pass failed and its time is worthless.
        size = rtf ? rtf->size() : 0;
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_ExtendedRTFBook)->Unit(benchmark::kMillisecond);

} // namespace
