/*
 * Turns notes held in attributes into Markdown footnotes, and strips comment attributes, annotated
 * runs and image attachments. Runs with a footnote attribute and comments that are footnotes first
 * get one shared temporary mark. A single walk over the marks then writes numbered references into
 * the text and gathers the note strings. The definitions are appended only after that walk, so it
 * never meets them.
 */
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"

#include "framework/conversion/JXBatchedTextEdits.h"
#include "framework/conversion/JXMultiMarkdownParagraphs.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"

using namespace platform;

namespace mmdnotes {

// Marks each note to convert while the references are numbered; removed again afterwards.
const QString footnoteMarkAttributeName = QStringLiteral("_JXMMDFootnoteAttribute");

// The label ties a reference to its definition: the same one stands in the text and before the
// note's string at the end.
struct NoteEntry {
    QString label;
    QString string;
};

std::vector<Range> runsWithValue(const AttributedString& text, const QString& name)
{
    // The ranges are gathered first, so that the caller changes the text only after the
    // enumeration has ended.
    std::vector<Range> runs;
    text.enumerateAttribute(
        name, Range(0, text.length()), EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            if (value.isValid())
                runs.push_back(run);
        });
    return runs;
}

} // namespace mmdnotes

namespace JXMutableAttributedStringMultiMarkdown {

using namespace mmdnotes;

void convertRichTextFootnotesToMultiMarkdownAndRemoveComments(MutableAttributedString& text)
{
    text.beginEditing();
    // Annotated runs go first, text and all, so that a note inside them is not numbered.
    JXBatchedTextEdits::deleteRanges(text, runsWithValue(text, JXAnnotationAttributeName));

    text.enumerateAttribute(JXFootnoteAttributeName, Range(0, text.length()), EnumerationOption::None,
        [&](const QVariant& value, Range run, bool&) {
            if (value.isValid())
                text.addAttribute(footnoteMarkAttributeName, value, run);
        });
    // Runs after the footnote pass, so where both attributes cover the same text the comment's
    // mark replaces the other. A plain comment just loses its attribute and its text stays.
    text.enumerateAttribute(JXCommentAttributeName, Range(0, text.length()), EnumerationOption::None,
        [&](const QVariant& value, Range run, bool&) {
            if (!value.isValid())
                return;
            const auto comment = identityObject<JXComment>(value);
            if (comment && comment->isFootnote())
                text.addAttribute(footnoteMarkAttributeName, value, run);
            text.removeAttribute(JXCommentAttributeName, run);
        });

    std::vector<NoteEntry> notes;
    qsizetype inlineCount = 0;
    qsizetype linkedCount = 0;
    qsizetype position = 0;
    while (position < text.length()) {
        Range run;
        const QVariant mark
            = text.attribute(footnoteMarkAttributeName, position, &run, Range(position, text.length() - position));
        position = run.max();
        if (!mark.isValid())
            continue;
        NoteEntry entry;
        qsizetype labelAt = 0;
        // A footnote comment belongs to text that stays, and its label follows that text.
        // Otherwise the run itself is the note: its trimmed text goes to the definition and the
        // label takes its place. The two kinds are numbered apart.
        if (const auto comment = identityObject<JXComment>(mark)) {
            entry.label = QStringLiteral("[^cf%1]").arg(++linkedCount);
            entry.string = comment->text().string();
            labelAt = run.max();
        } else {
            entry.label = QStringLiteral("[^fn%1]").arg(++inlineCount);
            entry.string
                = JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(text.attributedSubstring(run))
                      .string();
            text.deleteCharacters(run);
            labelAt = run.location;
        }
        // Inserted as plain characters: the label takes the attributes of the character before it.
        text.replaceCharacters(Range(labelAt, 0), entry.label);
        // The edits moved the text, so the walk resumes right after the label. An inline note of
        // 20 characters at 10 ends at 30; with "[^fn1]" in its place the walk goes on at 16.
        position = labelAt + entry.label.size();
        // "!" followed by "[" would read as an image.
        const QString& string = text.string();
        // "Wow!" before a note becomes "Wow\![^fn1]". An exclamation mark that already follows a
        // backslash is left alone.
        if (labelAt > 0 && string.at(labelAt - 1) == u'!' && !(labelAt > 1 && string.at(labelAt - 2) == u'\\')) {
            text.replaceCharacters(Range(labelAt - 1, 0), QStringLiteral("\\"));
            // The backslash pushes the label one place on, and the removal below finds the label
            // by counting back from position.
            ++position;
        }
        // The label must not join the next note's run.
        text.removeAttribute(footnoteMarkAttributeName, Range(position - entry.label.size(), entry.label.size()));
        notes.push_back(entry);
    }
    // The text of footnote comments is still there and carries the mark until now.
    text.removeAttribute(footnoteMarkAttributeName, Range(0, text.length()));

    for (const NoteEntry& note : notes) {
        QString definition = note.string;
        // Later lines need an indent to stay part of the definition: "a\nb" becomes "a\n\tb".
        definition.replace(u'\n', QStringLiteral("\n\t"));
        if (definition.isEmpty())
            continue;
        JXMutableAttributedStringAttributeUtilities::replaceCharactersInRange_withAttributedStringWithString_attributes(
            text, Range(text.length(), 0), QStringLiteral("\n\n"), Attributes());
        JXMutableAttributedStringAttributeUtilities::replaceCharactersInRange_withAttributedStringWithString_attributes(
            text, Range(text.length(), 0), note.label + QStringLiteral(": ") + definition, Attributes());
    }
    text.endEditing();
}

void stripImagesForMultiMarkdownConversion(MutableAttributedString& text)
{
    std::vector<Range> images;
    const QString& string = text.string();
    qsizetype from = 0;
    while (true) {
        const qsizetype found = string.indexOf(AttachmentCharacter, from);
        if (found < 0)
            break;
        const ParagraphBounds paragraph = mmdparagraphs::paragraphAt(string, found);
        // An attachment alone in its paragraph takes the line ending with it, so no empty line is
        // left behind. In a longer paragraph only the one character goes.
        if (paragraph.contentsEnd - paragraph.start == 1) {
            images.push_back(Range(paragraph.start, paragraph.end - paragraph.start));
            from = paragraph.end;
        } else {
            images.push_back(Range(found, 1));
            from = found + 1;
        }
    }
    text.beginEditing();
    JXBatchedTextEdits::deleteRanges(text, images);
    text.endEditing();
}

} // namespace JXMutableAttributedStringMultiMarkdown
