// A screenplay of about 120 pages (about 2,500 paragraphs in the built-in screenplay elements, 100 script
// notes) written as FDX and read back: targets under 50 ms for the writing (the FDX attributes put on the
// text and the document written) and under 50 ms for the reading (the script text read and its notes turned
// into comments; BM_ReadFDXPassOnly is the reading pass alone); recognising the element of every paragraph,
// target under 5 ms. The same screenplay written as Fountain and read back: under 30 ms each way.
#include "app/script/JXFDXConverter.h"
#include "app/script/JXFountainReader.h"
#include "app/script/JXFountainWriter.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/MutableAttributedString.h"

#include <benchmark/benchmark.h>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// Measures one made-up screenplay going out to FDX and Fountain and coming back, and the
// recognition of its paragraphs' elements. The helper with its English elements, the element
// descriptions taken from it and the text styled with its attributes are each built on their first
// call and then shared, so the benchmarks must leave them unchanged and can run in any order. The
// reading benchmarks first write their own input, outside the timed loop. Where counters are
// reported, they let the outcome be checked beside the time.
const JXScreenplayTextHelper& helper()
{
    static const JXScreenplayTextHelper built = [] {
        JXScreenplayTextHelper h;
        h.setScriptElements(JXScreenplayTextHelper::defaultScreenplayElementsForLanguage(QStringLiteral("en")));
        return h;
    }();
    return built;
}

// Joins two parallel lists of the helper by index: the attributes at i get the title and the
// all-capitals setting of element i, stored under the FDX names. The writing and reading
// benchmarks pass this same list, so both directions work from the same elements.
const QList<QVariantMap>& descriptions()
{
    static const QList<QVariantMap> list = [] {
        QList<QVariantMap> all;
        for (qint64 i = 0; i < helper().scriptElements().size(); ++i) {
            QVariantMap entry = helper().scriptElementAttributes().value(i).toVariantMap();
            entry.insert(FDXElementTypeAttributeName, helper().scriptElements().at(i).value(JXScriptElementTitleKey));
            entry.insert(FDXAllCapsAttributeName, helper().scriptElements().at(i).value(JXScriptElementAllCapsKey));
            all.append(entry);
        }
        return all;
    }();
    return list;
}

// Each of the 220 scenes has a heading, an action paragraph and four speeches. A speech is a cue
// and a dialogue paragraph, and 294 of the 880 speeches also have a parenthetical, which gives 440
// + 1,760 + 294 = 2,494 paragraphs. Nothing is random, so every run measures the same text.
const AttributedString& screenplay()
{
    static const AttributedString text = [] {
        static const QStringList words {QStringLiteral("the"), QStringLiteral("house"), QStringLiteral("was"),
            QStringLiteral("quiet"), QStringLiteral("until"), QStringLiteral("morning."), QStringLiteral("Nobody"),
            QStringLiteral("knew"), QStringLiteral("where"), QStringLiteral("she"), QStringLiteral("had"),
            QStringLiteral("gone,"), QStringLiteral("or"), QStringLiteral("why.")};
        // Takes count words in list order from position seed, wrapping round after the 14th: seed
        // 13 with count 3 gives "why. the house".
        const auto sentence = [&](int count, int seed) {
            QStringList list;
            for (int i = 0; i < count; ++i)
                list << words.at((seed + i) % words.size());
            return list.join(u' ');
        };
        const QStringList cues {QStringLiteral("ANNA"), QStringLiteral("BOB"), QStringLiteral("CARL")};
        MutableAttributedString text;
        // The element number is an index into the helper's attribute list. The newline is appended
        // with the paragraph, so it carries the same attributes and the whole paragraph is
        // uniform.
        const auto add = [&](int element, const QString& paragraph) {
            text.append(AttributedString(paragraph + u'\n', helper().scriptElementAttributes().value(element)));
        };
        for (int scene = 0; scene < 220; ++scene) {
            add(0, QStringLiteral("INT. HOUSE %1 - DAY").arg(scene + 1));
            // Taken before the action is added, so it is the index of that paragraph's first
            // character, where the note is then attached.
            const qsizetype action = text.length();
            add(1, sentence(20 + scene % 20, scene));
            // Even scenes from 0 to 198 get a note, 100 in all. The range of 5 characters stays
            // inside the paragraph, which has at least 20 words.
            if (scene % 2 == 0 && scene < 200)
                text.addAttribute(JXCommentAttributeName,
                    platform::identityValue(JXComment::create(AttributedString(QStringLiteral("Note %1").arg(scene)))),
                    Range(action, 5));
            for (int speech = 0; speech < 4; ++speech) {
                const int seed = scene * 4 + speech;
                // Cue and parenthetical both depend on seed % 3, so the parentheticals all fall to
                // ANNA.
                add(2, cues.at(seed % cues.size()));
                if (seed % 3 == 0)
                    add(3, QStringLiteral("(quietly)"));
                // Dialogue runs from 10 to 49 words. As 37 and 40 share no factor, any 40 speeches
                // in a row have 40 different lengths: seed 1 gives 47 words, seed 2 gives 44.
                add(4, sentence(10 + (seed * 37) % 40, seed));
            }
        }
        return AttributedString(text);
    }();
    return text;
}

// Steps from one paragraph's end to the next, which relies on that end lying past the newline;
// otherwise the position would not move. The last newline brings the position to the text's
// length, so no empty paragraph is counted after it. An empty text gives 0.
qsizetype paragraphCount(const AttributedString& text)
{
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.length(); ++count)
        at = platform::paragraphBounds(text.string(), Range(at, 0)).end;
    return count;
}

void BM_WriteFDX(benchmark::State& state)
{
    const AttributedString& text = screenplay();
    qsizetype bytes = 0;
    for (auto _ : state) {
        // The attributes are put on afresh in each pass, so the time covers both that step and the
        // writing of the document.
        JXFDXConverter converter(
            JXFDXConverter::attributedStringWithFDXScriptAttributes(text, descriptions()), descriptions());
        converter.setNumberedElementNames({QStringLiteral("Scene Heading")});
        const std::optional<QByteArray> data = converter.FDXData();
        // A failed write shows as 0 bytes in the counter.
        bytes = data ? data->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["paragraphs"] = double(paragraphCount(text));
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WriteFDX)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadFDX(benchmark::State& state)
{
    JXFDXConverter writer(
        JXFDXConverter::attributedStringWithFDXScriptAttributes(screenplay(), descriptions()), descriptions());
    const QByteArray data = *writer.FDXData();
    // Reset in each pass, so the counter describes the last one. The fixture holds 100 notes, each
    // on its own run of text, which is the number to compare it with.
    qsizetype comments = 0;
    for (auto _ : state) {
        JXFDXConverter reader(descriptions());
        reader.setLeftMargin(1.0);
        reader.setAttributedStringFromFDXData(data);
        const AttributedString program
            = JXFDXConverter::attributedStringByConvertingFDXScriptAttributes(*reader.attributedString());
        comments = 0;
        program.enumerateAttribute(JXCommentAttributeName, Range(0, program.length()), {},
            [&](const QVariant& value, Range, bool&) { comments += value.isValid() ? 1 : 0; });
    }
    state.counters["comments"] = double(comments);
}
BENCHMARK(BM_ReadFDX)->Unit(benchmark::kMillisecond)->UseRealTime();

// Leaves out the conversion of the script attributes and the counting of comments, so the
// difference from BM_ReadFDX is the cost of those two.
void BM_ReadFDXPassOnly(benchmark::State& state)
{
    JXFDXConverter writer(
        JXFDXConverter::attributedStringWithFDXScriptAttributes(screenplay(), descriptions()), descriptions());
    const QByteArray data = *writer.FDXData();
    for (auto _ : state) {
        JXFDXConverter reader(descriptions());
        reader.setLeftMargin(1.0);
        reader.setAttributedStringFromFDXData(data);
    }
}
BENCHMARK(BM_ReadFDXPassOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecogniseElements(benchmark::State& state)
{
    const AttributedString& text = screenplay();
    // The paragraph starts are found before the clock runs, so the loop times the attribute lookup
    // and the recognition without the search for paragraphs.
    QList<qsizetype> starts;
    for (qsizetype at = 0; at < text.length();) {
        starts.append(at);
        at = platform::paragraphBounds(text.string(), Range(at, 0)).end;
    }
    qint64 general = 0;
    for (auto _ : state) {
        general = 0;
        // The first character can stand for its paragraph because the element's attributes cover
        // all of it. On an action with a note, that character also carries the comment attribute.
        // Each comparison adds 1 when the result is the general text tag, which is reported as
        // unrecognised.
        for (const qsizetype start : std::as_const(starts))
            general += helper().elementTagForAttributes(text.attributesAtIndex(start)) == helper().generalTextTag();
        benchmark::DoNotOptimize(general);
    }
    state.counters["paragraphs"] = double(starts.size());
    state.counters["unrecognised"] = double(general);
}
BENCHMARK(BM_RecogniseElements)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// This function and BM_ReadFountain stand outside the unnamed namespace, so their names must not
// clash with others in the same program.
void BM_WriteFountain(benchmark::State& state)
{
    const AttributedString& text = screenplay();
    qsizetype characters = 0;
    for (auto _ : state) {
        const QString fountain
            = JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(text, helper(), {});
        characters = fountain.size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["characters"] = double(characters);
}
BENCHMARK(BM_WriteFountain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadFountain(benchmark::State& state)
{
    const QString fountain = JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(
        screenplay(), helper(), {});
    const QVariantMap attributes {{JXFountainElementStylesDocumentAttribute,
        helper().fountainScriptElementInfo().value(QStringLiteral("ParagraphStyles"))}};
    qsizetype paragraphs = 0;
    for (auto _ : state) {
        const MutableAttributedString text
            = JXFountainReader::attributedStringWithFountainString_documentAttributes(fountain, attributes);
        // This is the length in characters and just keeps the result in use; the reported
        // paragraph count is worked out after the loop.
        paragraphs = text.length();
        benchmark::DoNotOptimize(paragraphs);
    }
    // Reads the text once more off the clock, so that walking its paragraphs does not add to the
    // measured time.
    state.counters["paragraphs"] = double(paragraphCount(AttributedString(
        JXFountainReader::attributedStringWithFountainString_documentAttributes(fountain, attributes))));
}
BENCHMARK(BM_ReadFountain)->Unit(benchmark::kMillisecond)->UseRealTime();
