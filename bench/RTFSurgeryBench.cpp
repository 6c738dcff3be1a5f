// The writing surgery of the extended RTF writer on a long text: 200,000 words of RTF as the platform
// writer writes it, with 2,000 footnotes (a third of them turned into endnotes) and 500 linked comments
// with their texts, all still as the writer's placeholder tags. Target: under 100 ms.
// The reading surgery on the written result is measured beside it.
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/notes/JXComment.h"
#include "platform/text/io/DocumentAttributes.h"

#include <benchmark/benchmark.h>

namespace {

// Times string surgery on RTF held in a QString, in both directions. taggedRTF builds the input
// and commentInfo the comments that belong to it; the two must agree on the ids C0 to C499. The
// writing benchmark runs three passes over the tagged text, while the reading benchmark starts
// from the result of the first pass alone. Inputs are built before the timed loops, and each
// iteration takes its own copy because the passes edit the string they are given.
constexpr int wordCount = 200000;
constexpr int footnoteCount = 2000;
constexpr int commentCount = 500;
constexpr int wordsPerParagraph = 100;

// The doubled escapes leave two backslashes in the string, which is how RTF spells a literal
// backslash. The value in the brackets is therefore text to an RTF parser, not live formatting.
QString placeholder(const QString& name)
{
    return QStringLiteral("<<**") + name + QStringLiteral("(\\\\b0\\\\i0\\\\ul0 )**>>");
}

QString taggedRTF()
{
    QString rtf
        = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n{\\fonttbl\\f0\\fswiss\\fcharset0 "
                         "Helvetica;\\f1\\froman\\fcharset0 Times-Roman;}\n{\\colortbl;\\red255\\green255\\blue255;}"
                         "\n\\pard\\tx560\\pardirnatural\\partightenfactor0\n\n\\f0\\fs24 \\cf0 ");
    rtf += QStringLiteral("<<**JX_FN_OR_ENDN_TAG**>>\\\n");
    // 200,000 / 2,000 puts a footnote after every 100th word, and 200,000 / 500 a comment in every
    // 400 words. Changing the counts so that they no longer divide evenly shifts these distances.
    const int footnoteEvery = wordCount / footnoteCount;
    const int commentEvery = wordCount / commentCount;
    int footnotes = 0;
    int comments = 0;
    for (int word = 1; word <= wordCount; ++word) {
        rtf += QStringLiteral("word ");
        // Remainder 3 puts the comments after words 3, 403 and so on up to 199,603, which makes
        // exactly 500. Footnotes fall on multiples of 100, so the two never follow the same word.
        if (word % commentEvery == 3 && comments < commentCount) {
            const QString id = QStringLiteral("C%1").arg(comments++);
            rtf += placeholder(QStringLiteral("ZRT_CMMTLNK_START_TAG[") + id + u']') + QStringLiteral("anchored text")
                + placeholder(QStringLiteral("ZRT_CMMTLNK_END_TAG[") + id + u']')
                + placeholder(QStringLiteral("ZRT_CMMTTXT_START_TAG[") + id + u']')
                + QStringLiteral("The comment's text.")
                + placeholder(QStringLiteral("ZRT_CMMTTXT_END_TAG[") + id + u']');
        }
        if (word % footnoteEvery == 0 && footnotes < footnoteCount) {
            // Kinds run 1, 2, 3, 1 and so on, so 2,000 footnotes give 667 of kinds 1 and 2 and 666
            // of kind 3.
            const int kind = 1 + footnotes++ % 3;
            rtf += placeholder(QStringLiteral("ZRT_FN%1_START_TAG").arg(kind))
                + QStringLiteral("\\f1 A footnote's text\\f0 .")
                + placeholder(QStringLiteral("ZRT_FN%1_END_TAG").arg(kind));
        }
        // A backslash before a line break is a paragraph end in RTF.
        if (word % wordsPerParagraph == 0)
            rtf += QStringLiteral("\\\n");
    }
    rtf += u'}';
    return rtf;
}

QMap<QString, JXCommentRef> commentInfo()
{
    QMap<QString, JXCommentRef> comments;
    for (int i = 0; i < commentCount; ++i) {
        auto comment = std::make_shared<JXComment>();
        comment->setUniqueID(QStringLiteral("C%1").arg(i));
        comment->setAuthor(QStringLiteral("Author %1").arg(i % 7));
        comments.insert(comment->uniqueID(), comment);
    }
    return comments;
}

void BM_WritingSurgery(benchmark::State& state)
{
    const QVariantMap options {{JXRTFStringConvertLinkedFootnotesToEndnotesOption, true},
        {JXRTFStringFootnoteStyleOption, 3}, {JXRTFStringFootnoteIndentationOption, 12.0}};
    const QVariantMap documentAttributes {{platform::AuthorDocumentAttribute, QStringLiteral("Writer")}};
    const QString source = taggedRTF();
    const QMap<QString, JXCommentRef> comments = commentInfo();
    for (auto _ : state) {
        // QString shares its data until the first change, so the real copy of the text happens
        // inside the timed passes.
        QString rtf = source;
        JXMutableStringRTFHelperMethods::
            insertCommentsAndFootnotesRTFWithOptions_documentAttributes_footnoteFontTag_commentInfo_containsAnnotations_sectionFootnotesTag(
                rtf, options, documentAttributes, QStringLiteral("\\f0\\fs20"), comments, false, nullptr);
        JXMutableStringRTFHelperMethods::replaceCharacterStyleTagsWithRTF(rtf);
        JXMutableStringRTFHelperMethods::updateInternalRTFHyperlinks(rtf);
        benchmark::DoNotOptimize(rtf.size());
    }
    state.counters["characters"] = double(source.size());
}
BENCHMARK(BM_WritingSurgery)->Unit(benchmark::kMillisecond);

// The written text read back as word-processor RTF: notes and annotations to the reader's tags.
void BM_ReadingSurgery(benchmark::State& state)
{
    // Prepared once, outside the timing. With no options given, this differs from what the writing
    // benchmark produces.
    QString written = taggedRTF();
    JXMutableStringRTFHelperMethods::
        insertCommentsAndFootnotesRTFWithOptions_documentAttributes_footnoteFontTag_commentInfo_containsAnnotations_sectionFootnotesTag(
            written, {}, {}, QStringLiteral("\\f0\\fs20"), commentInfo(), false, nullptr);
    for (auto _ : state) {
        QString rtf = written;
        JXMutableStringRTFHelperMethods::convertRTFCommentsAndFootnotesToPlumenerTagsWithCommentsInline(rtf, false);
        benchmark::DoNotOptimize(rtf.size());
    }
}
BENCHMARK(BM_ReadingSurgery)->Unit(benchmark::kMillisecond);

} // namespace
