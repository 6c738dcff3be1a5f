// The extended RTF writer on books of 1,000, 4,000 and 20,000 items of 200 words, each item with a footnote and
// a linked comment, as a compile hands them over: the time per item stays flat from 1,000 to 20,000 items
// (within 1.5 times), and 20,000 items are written in under 10 s. The "ms_per_1000_items" counter is the figure
// to compare between the sizes. Then the note tags' replacement alone in RTF where most tags carry no value
// and no "(" follows them (bookmark tags of every item): the same flat time per item.
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/io/DocumentAttributes.h"

#include <QElapsedTimer>
#include <QFont>
#include <QSizeF>
#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// 1,000, 4,000 and 20,000 items, each run once in wall time.
void itemCounts(benchmark::internal::Benchmark* cases)
{
    cases->Arg(1000)->Arg(4000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

MutableAttributedString itemsWithNotes(int items)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(12);
    const Attributes body {{FontAttributeName, font}};
    QString words;
    for (int word = 0; word < 96; ++word)
        words += QStringLiteral("word ");
    MutableAttributedString text;
    for (int item = 0; item < items; ++item) {
        text.append(AttributedString(QStringLiteral("Scene %1\n").arg(item + 1), body));
        text.append(AttributedString(words, body));
        Attributes note = body;
        note.insert(JXFootnoteAttributeName, 1);
        text.append(AttributedString(QStringLiteral("A footnote of scene %1.").arg(item + 1), note));
        const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("A remark.")));
        Attributes anchored = body;
        anchored.insert(JXCommentAttributeName, identityValue(comment));
        text.append(AttributedString(QStringLiteral("commented words "), anchored));
        Attributes remark = body;
        remark.insert(JXLinkedCommentAttributeName, identityValue(comment));
        text.append(AttributedString(QStringLiteral("A remark."), remark));
        text.append(AttributedString(QStringLiteral(" ") + words + QStringLiteral("\n"), body));
    }
    return text;
}

void BM_ExtendedRTFOfItemsWithNotes(benchmark::State& state)
{
    const int items = int(state.range(0));
    const MutableAttributedString text = itemsWithNotes(items);
    const QVariantMap page {{PaperSizeDocumentAttribute, QSizeF(612, 792)}, {LeftMarginDocumentAttribute, 72.0},
        {RightMarginDocumentAttribute, 72.0}};
    qsizetype size = 0;
    double milliseconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::optional<QByteArray> rtf
            = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
                text, Range(0, text.length()), page, {});
        milliseconds = double(clock.nsecsElapsed()) / 1e6;
        size = rtf ? rtf->size() : 0;
        benchmark::DoNotOptimize(size);
    }
    state.counters["items"] = items;
    state.counters["bytes"] = double(size);
    state.counters["ms_per_1000_items"] = milliseconds * 1000.0 / items;
}
BENCHMARK(BM_ExtendedRTFOfItemsWithNotes)->Apply(itemCounts);

QString rtfWithBookmarkTags(int items)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi ");
    for (int item = 0; item < items; ++item) {
        rtf += QStringLiteral("<<**JX_BK_MK_START_TAG:<<item%1>>:JX_BK_MARK_START_TAG>>Scene\\par ").arg(item);
        for (int word = 0; word < 200; ++word)
            rtf += QStringLiteral("word ");
        rtf += QStringLiteral("\\par\n");
    }
    rtf += QStringLiteral("<<**ZRT_FN1_START_TAG(1)**>>A note.<<**ZRT_FN1_END_TAG(1)**>>}");
    return rtf;
}

void BM_NoteTagsAmongBookmarkTags(benchmark::State& state)
{
    const int items = int(state.range(0));
    const QString source = rtfWithBookmarkTags(items);
    double milliseconds = 0;
    for (auto _ : state) {
        QString rtf = source;
        QElapsedTimer clock;
        clock.start();
        JXMutableStringRTFHelperMethods::replacePlaceholderTagsWithRTFUsingStartTagName_endTagName_startRTF_endRTF(rtf,
            QStringLiteral("ZRT_FN1_START_TAG"), QStringLiteral("ZRT_FN1_END_TAG"), QStringLiteral("{\\footnote "),
            QStringLiteral("}"));
        milliseconds = double(clock.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(rtf.size());
    }
    state.counters["items"] = items;
    state.counters["ms_per_1000_items"] = milliseconds * 1000.0 / items;
}
BENCHMARK(BM_NoteTagsAmongBookmarkTags)->Apply(itemCounts);

} // namespace
