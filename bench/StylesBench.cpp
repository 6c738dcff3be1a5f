// Styles over a long text: a paragraph-and-character style applied to 2,000 paragraphs (100,000 words) in a
// text view and undone, a reset of such a text with five styles, and its conversion to target attributes.
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <benchmark/benchmark.h>

using platform::Attributes;
using platform::Range;

namespace {

// Times three operations of the styles manager and the attributes converter on the same generated
// text of 2,000 x 50 = 100,000 words. Applying a style goes through a text view, which finds its
// manager through a delegate and records the change for undo. The reset and the conversion work on
// attributed strings without a view. The style IDs tie the parts together: the styled text refers
// to the five styles by the same strings they are created with.
constexpr int Paragraphs = 2000;
constexpr int WordsPerParagraph = 50;

QFont font(const QString& family, double size, bool bold = false, bool italic = false)
{
    QFont made(family);
    made.setPointSizeF(size);
    made.setBold(bold);
    made.setItalic(italic);
    return made;
}

// The ID also serves as the name. Both font flags are set, so family and size count as part of
// each style, whatever its type.
JXStyleRef makeStyle(const QString& uuid, qint64 type, const Attributes& attributes)
{
    JXStyleRef style = JXStyle::create();
    style->setUUID(uuid);
    style->setName(uuid);
    style->setType(type);
    style->setAffectsFont(true);
    style->setAffectsFontSize(true);
    style->setAttributes(attributes);
    return style;
}

platform::ParagraphStyle aligned(platform::TextAlignment alignment)
{
    platform::ParagraphStyle style;
    style.setAlignment(alignment);
    return style;
}

// Five styles: body, heading, quotation (paragraph and character), a paragraph style and a character style.
JXStyleList fiveStyles()
{
    // makeText writes these IDs into the text and the apply benchmark looks up "Body", so renaming
    // a style here means renaming it there too.
    return {makeStyle("Body", JXStyleType::ParagraphAndCharacter,
                {{platform::FontAttributeName, font("DejaVu Serif", 12)},
                    {platform::ParagraphStyleAttributeName,
                        QVariant::fromValue(aligned(platform::TextAlignment::Justified))}}),
        makeStyle("Heading", JXStyleType::ParagraphAndCharacter,
            {{platform::FontAttributeName, font("DejaVu Sans", 16, true)},
                {platform::ParagraphStyleAttributeName,
                    QVariant::fromValue(aligned(platform::TextAlignment::Center))}}),
        makeStyle("Quote", JXStyleType::ParagraphAndCharacter,
            {{platform::FontAttributeName, font("DejaVu Serif", 11, false, true)},
                {platform::ForegroundColorAttributeName, QColor(Qt::darkGray)}}),
        makeStyle("Aside", JXStyleType::Paragraph,
            {{platform::FontAttributeName, font("Liberation Serif", 12)},
                {platform::ParagraphStyleAttributeName, QVariant::fromValue(aligned(platform::TextAlignment::Right))}}),
        makeStyle(
            "Emph", JXStyleType::Character, {{platform::FontAttributeName, font("DejaVu Serif", 12, false, true)}})};
}

// 2,000 paragraphs of 50 words in DejaVu Sans, a bold word in each; with styles, each paragraph carries one
// of the four paragraph styles and every tenth word the character style.
platform::MutableAttributedString makeText(bool styled)
{
    // The start word shifts by one with each paragraph, so neighbouring paragraphs differ:
    // paragraph 0 begins with "the", paragraph 1 with "quiet".
    static const QStringList vocabulary = {QStringLiteral("the"), QStringLiteral("quiet"), QStringLiteral("draft"),
        QStringLiteral("chapter"), QStringLiteral("revision"), QStringLiteral("author's")};
    const Attributes plain {{platform::FontAttributeName, font("DejaVu Sans", 12)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(aligned(platform::TextAlignment::Left))}};
    Attributes bold = plain;
    bold.insert(platform::FontAttributeName, font("DejaVu Sans", 12, true));
    static const QStringList paragraphStyles = {"Body", "Heading", "Quote", "Aside"};
    platform::MutableAttributedString text;
    text.beginEditing();
    for (int paragraph = 0; paragraph < Paragraphs; ++paragraph) {
        const qsizetype start = text.length();
        for (int word = 0; word < WordsPerParagraph; ++word) {
            // The last word takes the line break in place of a space, which makes each group of 50
            // words one paragraph.
            const QString string = vocabulary[(paragraph + word) % vocabulary.size()]
                + (word + 1 == WordsPerParagraph ? QStringLiteral("\n") : QStringLiteral(" "));
            Attributes attributes = word == 7 ? bold : plain;
            // Words 3, 13, 23, 33 and 43 of a paragraph get the character style, 10,000 words in
            // all. The bold word is number 7, so no word is both bold and in "Emph".
            if (styled && word % 10 == 3)
                attributes.insert(JXCharacterStyleIDAttributeName, QStringLiteral("Emph"));
            text.append(platform::AttributedString(string, attributes));
        }
        // The range runs from the paragraph's first character through its line break, so the whole
        // paragraph carries one ID. Each of the four IDs goes to 500 paragraphs.
        if (styled)
            text.addAttribute(JXParagraphStyleIDAttributeName, paragraphStyles[paragraph % paragraphStyles.size()],
                Range(start, text.length() - start));
    }
    text.endEditing();
    return text;
}

// Hands the view the manager it should use. The pointer is not owned and is null until set, so the
// manager has to outlive the view's use of the delegate.
class ViewDelegate : public JXBaseTextViewDelegate {
public:
    JXStylesManager* styles = nullptr;
    JXStylesManager* stylesManagerForTextView(JXBaseTextView&) override { return styles; }
};

// With argument 0 only the applying is timed; with 1 the figure is the applying and the undo
// together, so the undo's own cost is the difference between the two.
void applyingAStyleInAViewAndUndoingIt(benchmark::State& state)
{
    JXStylesManager manager;
    manager.setReadsStylesFromDisk(false);
    manager.setStyles(fiveStyles());
    ViewDelegate delegate;
    delegate.styles = &manager;
    JXBaseTextView view;
    view.resize(600, 800);
    view.layoutManager()->setBackgroundLayoutEnabled(false);
    view.setDelegate(&delegate);
    const platform::MutableAttributedString text = makeText(false);
    const JXStyleRef body = manager.styleWithID("Body");
    const bool undoing = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts from the unstyled text. The undo history is cleared after the text is
        // set, so that the later undo meets only this pass's change and the history doesn't grow
        // with the passes. The selection comes last because it needs the length of the new text.
        view.setAttributedString(text);
        view.undoManager()->removeAllActions();
        view.setSelectedRange(Range(0, view.textStorage()->length()));
        state.ResumeTiming();
        manager.applyStyle_inTextView_defaultAttributes_ignoredAttributeNames(body, &view, {}, {});
        if (!undoing)
            continue;
        state.PauseTiming();
        // A turn of the event loop separates the command from its undo, as between two actions of
        // a user, and lets undo grouping by event close its group. It is kept out of the timing.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        view.undoManager()->undo();
    }
    // The view is destroyed before the delegate, and clearing the pointer keeps its teardown from
    // calling back.
    view.setDelegate(nullptr);
}
BENCHMARK(applyingAStyleInAViewAndUndoingIt)->ArgName("undo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void resettingATextWithFiveStyles(benchmark::State& state)
{
    JXStylesManager manager;
    manager.setReadsStylesFromDisk(false);
    manager.setStyles(fiveStyles());
    const platform::MutableAttributedString text = makeText(true);
    for (auto _ : state) {
        state.PauseTiming();
        // The reset changes the text in place, so each pass needs a styled copy of its own. Making
        // it is not timed, but its destruction at the end of the pass is.
        platform::MutableAttributedString copy(text);
        state.ResumeTiming();
        manager.resetTextToUseDefaultStyles(copy);
    }
}
BENCHMARK(resettingATextWithFiveStyles)->Unit(benchmark::kMillisecond);

void convertingAText(benchmark::State& state)
{
    const platform::MutableAttributedString text = makeText(true);
    JXAttributedStringAttributesConverter converter(text,
        {{platform::FontAttributeName, font("Liberation Serif", 15, false, true)},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(aligned(platform::TextAlignment::Justified))}});
    // The options are set once, before the loop, so each pass converts under the same ones. The
    // source is left-aligned and the target justified, which gives the two alignment options a
    // difference to decide on. makeText puts no superscript in the text.
    converter.preservesAlignment = true;
    converter.preservesUncommonAlignmentsOnly = true;
    converter.convertSuperscriptToBaselineOffsets = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.convertedAttributedString());
}
BENCHMARK(convertingAText)->Unit(benchmark::kMillisecond);

} // namespace
