/*
 * Turns Fountain text into attributed text in two stages. A loop over the lines names each line's
 * element from its form, its neighbours and the element before it, joins the formatted paragraphs,
 * and collects sections and synopses for the scene they belong to. Passes over the joined text
 * then treat boneyard, notes, dual dialogue and backslashes, in that order, because the marker
 * searches look at the backslashes and the dual pass reads the element attribute. The list of
 * scenes comes from the same reading with the scene attributes left on, cut along their runs.
 */
#include "JXFountainReader.h"

#include "app/script/JXFountainLineFormatting.h"
#include "app/script/JXFountainWriter.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextBoundaries.h"

#include <QColor>
#include <QFont>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace jxfountainreader {

// These names are compared with the element attribute's values and are also the keys under which
// fonts and colours are looked up, so changing one changes what callers must supply.
const QString Action = QStringLiteral("Action");
const QString Character = QStringLiteral("Character");
const QString Dialogue = QStringLiteral("Dialogue");
const QString Parenthetical = QStringLiteral("Parenthetical");
const QString SceneHeading = QStringLiteral("SceneHeading");
const QString Transition = QStringLiteral("Transition");
const QString SectionMarker = QStringLiteral("SectionMarker");
const QString Synopsis = QStringLiteral("Synopsis");
const QString Padding = QStringLiteral("PlainTextPadding");
// Stands in for SectionMarker and Synopsis when those lines stay in the text, so that the scene
// bookkeeping passes them by.
const QString Generic = QStringLiteral("Generic");

// The elements that let a waiting section title take effect; padding and kept markup lines do not.
bool isScriptElement(const QString& element)
{
    return element == Action || element == Character || element == Dialogue || element == Parenthetical
        || element == SceneHeading || element == Transition;
}

bool isSpeechElement(const QString& element)
{
    return element == Character || element == Dialogue || element == Parenthetical;
}

// A line without any letter fails: "CUT 2" passes, "1984" does not, and "Cut" stops at its "u".
// Letters that have no case pass.
bool holdsLetterAndIsUpperCase(const QString& line)
{
    // Character by character, as the line's upper-case form would compare, without building that form.
    bool letter = false;
    for (const QChar c : line) {
        if (c.toUpper() != c)
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

// The line separator is left out on purpose of this set: it breaks a line inside a paragraph, and
// the source is not split there.
bool isParagraphBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
}

// Splits without the breaks. Empty lines between breaks are kept, but a break at the very end adds
// no line: "a\n\nb\n" gives "a", "" and "b".
QStringList linesOf(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isParagraphBreak(text.at(i)))
            continue;
        lines.append(text.mid(start, i - start));
        // A carriage return with its line feed is one break; counted as two, it would put an empty
        // line after each line and upset the tests on neighbours.
        if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

struct ParagraphRange {
    qsizetype start;
    // The end without the line feed, while "end" includes it; the two are equal in a last
    // paragraph that has no line feed.
    qsizetype contentsEnd;
    qsizetype end;
};

// Takes an index from 0 up to and including the text's length. Only a line feed bounds the
// paragraph, so action lines joined by line separators come back as one.
ParagraphRange paragraphAt(const QString& s, qsizetype index)
{
    qsizetype start = index;
    while (start > 0 && s.at(start - 1) != QLatin1Char('\n'))
        --start;
    qsizetype end = index;
    while (end < s.size() && s.at(end) != QLatin1Char('\n'))
        ++end;
    return {start, end, end < s.size() ? end + 1 : end};
}

// A marker that a backslash before it makes literal.
qsizetype findMarker(const QString& s, const QString& marker, qsizetype from)
{
    for (qsizetype at = s.indexOf(marker, from); at >= 0; at = s.indexOf(marker, at + 1)) {
        if (!JXFountainLineFormatting::isEscapedAt(s, at))
            return at;
    }
    return -1;
}

// An index outside the text gives an empty name, the same as a character that carries no element,
// such as the line feed between two paragraphs.
QString elementAt(const MutableAttributedString& text, qsizetype index)
{
    if (index < 0 || index >= text.length())
        return {};
    return text.attribute(JXFountainElementTypeAttributeName, index).toString();
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::LineSeparator;
}

// A boneyard marker alone on its line: consecutive action lines share one paragraph, so a line separator
// counts as a line end here.
bool standsAlone(const QString& s, qsizetype at)
{
    // The bounds are tested before the characters, and the 2 is the length of either marker, so
    // "at" must be the place of a marker found in this text.
    return (at == 0 || isLineEnd(s.at(at - 1))) && (at + 2 == s.size() || isLineEnd(s.at(at + 2)));
}

void readBoneyard(MutableAttributedString& text)
{
    qsizetype from = 0;
    while (true) {
        // Fetched anew in each round, since the deletions below change the text and every index
        // after them.
        const QString& s = text.string();
        const qsizetype open = findMarker(s, QStringLiteral("/*"), from);
        if (open < 0)
            return;
        const qsizetype close = s.indexOf(QStringLiteral("*/"), open + 2);
        if (close < 0)
            return;
        // The closing marker first, so that the opening one's place stays.
        qsizetype end = close;
        if (standsAlone(s, close) && close > open + 2) {
            // The struck text ends before the line break of the line above the marker.
            end = close - 1;
            // A marker alone on its line takes one line break with it, or an empty line would
            // remain. It is normally the break after it; the break before goes instead when the
            // marker is the last thing in the text or when a line separator ties it to the action
            // line above.
            if (s.at(close - 1) == QChar::LineSeparator || close + 2 == s.size())
                text.deleteCharacters(Range(close - 1, 3));
            else
                text.deleteCharacters(Range(close, 3));
        } else {
            text.deleteCharacters(Range(close, 2));
        }
        // The opening marker takes the break after it along, provided there is one; at the text's
        // end only its two characters can go.
        if (standsAlone(text.string(), open) && open + 2 < text.length()) {
            text.deleteCharacters(Range(open, 3));
            end -= 3;
        } else {
            text.deleteCharacters(Range(open, 2));
            end -= 2;
        }
        end = std::max(end, open);
        if (end > open)
            text.addAttribute(platform::StrikethroughStyleAttributeName, 1, Range(open, end - open));
        from = end;
    }
}

// Finds the text a comment is linked to, by walking back from the note to the nearest letter or
// digit in the same paragraph. Trailing punctuation stays out: for "He runs fast." the anchor is
// "fast". Without a letter or digit there is no anchor, a case the caller rules out beforehand.
Range commentAnchor(const QString& s, qsizetype paragraphStart, qsizetype noteStart)
{
    qsizetype c = noteStart - 1;
    while (c >= paragraphStart && !s.at(c).isLetterOrNumber())
        --c;
    if (c < paragraphStart)
        return Range::notFound();
    bool whitespaceBefore = false;
    for (qsizetype i = paragraphStart; i < c; ++i)
        whitespaceBefore = whitespaceBefore || s.at(i).isSpace();
    // A paragraph with no space before that character is anchored from its start, including any
    // punctuation it opens with.
    if (!whitespaceBefore)
        return Range(paragraphStart, c + 1 - paragraphStart);
    // A word of one character, as the "B" in "Plan B", is settled without asking for word
    // boundaries. The index before c exists, since a space was found between the paragraph's start
    // and c.
    if (s.at(c - 1).isSpace())
        return Range(c, 1);
    const Range word = platform::doubleClickRange(s, c);
    if (word.length > 0 && word.location != Range::NotFound)
        return word;
    // If the word lookup yields nothing, the run back to the last space serves as the word.
    qsizetype from = c;
    while (from > paragraphStart && !s.at(from - 1).isSpace())
        --from;
    return Range(from, c + 1 - from);
}

// Notes in one pass that copies the text into a new one: every change then happens at the end of the text
// being built, which keeps long scripts with many notes fast.
void readNotes(MutableAttributedString& text, const QVariantMap& documentAttributes)
{
    const Attributes commentAttributes
        = Attributes(documentAttributes.value(JXFountainCommentAttributesDocumentAttribute).toMap());
    const QString s = text.string();
    MutableAttributedString out;
    out.beginEditing();
    // Both are indexes into the source string: everything before "copied" has been copied or
    // dropped, and "from" is where the next search begins. Positions in the text being built are
    // smaller once brackets have gone, so the two kinds must not be mixed.
    qsizetype copied = 0;
    qsizetype from = 0;
    const auto copyUpTo = [&](qsizetype end) {
        if (end > copied)
            out.append(text.attributedSubstring(Range(copied, end - copied)));
        copied = std::max(copied, end);
    };
    while (true) {
        const qsizetype open = findMarker(s, QStringLiteral("[["), from);
        if (open < 0)
            break;
        const qsizetype close = s.indexOf(QStringLiteral("]]"), open + 2);
        if (close < 0)
            break;
        from = close + 2;
        const Range note(open + 2, close - open - 2);
        copyUpTo(open);
        copied = note.location;
        // An empty note, "[[]]", vanishes without a comment or an annotation.
        if (note.length == 0) {
            copied = close + 2;
            continue;
        }
        // Measured in the text being built, because the anchor and the annotation are set there.
        // With no line feed found, -1 + 1 gives 0.
        const qsizetype paragraphStart = out.isEmpty() ? 0 : out.string().lastIndexOf(QLatin1Char('\n')) + 1;
        const bool endsInParagraph = !QStringView(s).mid(note.location, note.length).contains(QLatin1Char('\n'));
        bool letterBefore = false;
        for (qsizetype i = paragraphStart; i < out.length() && !letterBefore; ++i)
            letterBefore = out.string().at(i).isLetterOrNumber();
        // A note becomes a comment when it stays within one paragraph and has a letter or digit
        // before it there to hang on. Any other note, such as one that opens a paragraph or runs
        // over several, stays in the text as an annotation.
        if (endsInParagraph && out.length() > paragraphStart && letterBefore) {
            MutableAttributedString commentText(text.attributedSubstring(note));
            if (!commentAttributes.isEmpty())
                commentText.setAttributes(commentAttributes, Range(0, commentText.length()));
            const Range anchor = commentAnchor(out.string(), paragraphStart, out.length());
            const std::shared_ptr<JXComment> comment = JXComment::create(AttributedString(commentText), false);
            out.addAttribute(JXCommentAttributeName, QVariant::fromValue(comment), anchor);
            // Skips the note's words as well as its brackets, as the words now live in the
            // comment.
            copied = close + 2;
            continue;
        }
        const qsizetype annotatedStart = out.length();
        const bool beginsParagraph = annotatedStart == paragraphStart;
        copyUpTo(close);
        copied = close + 2;
        // A note that fills its paragraph takes the paragraph's line break with it.
        if (beginsParagraph && close + 2 < s.size() && s.at(close + 2) == QLatin1Char('\n')) {
            // In "[[A]]\nB" the annotation covers "A" and the line feed. Copying the feed here
            // also moves "copied" one past the search position, which copyUpTo tolerates because
            // it never goes backwards.
            out.append(text.attributedSubstring(Range(close + 2, 1)));
            copied = close + 3;
        }
        out.addAttribute(JXAnnotationAttributeName, JXColorAdditions::redAnnotationColor(),
            Range(annotatedStart, out.length() - annotatedStart));
    }
    // Still 0 means that no note was met, since even an empty one at the start moves it on; the
    // text is then left as it is.
    if (copied == 0)
        return;
    copyUpTo(text.length());
    out.endEditing();
    text.setAttributedString(out);
}

// Walks forward over runs of the element attribute. Dialogue and parentheticals move the result
// on; runs without an element, such as line feeds, are crossed but not counted, so a feed before
// some other element is not included. With no dialogue at all the given index comes back.
qsizetype dialogueEndFrom(const MutableAttributedString& text, qsizetype index)
{
    qsizetype result = index;
    qsizetype at = index;
    while (at < text.length()) {
        Range run;
        const QString element = text.attribute(JXFountainElementTypeAttributeName, at, &run).toString();
        if (element == Dialogue || element == Parenthetical)
            result = run.max();
        else if (!element.isEmpty())
            break;
        at = run.max();
    }
    return result;
}

// Tells whether any cue was marked.
bool readDualDialogue(MutableAttributedString& text)
{
    // The cues are gathered first, so that attributes are added after the enumeration has ended.
    QList<qsizetype> dualCues;
    text.enumerateAttribute(JXFountainIsDualDialogueAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range run, bool&) {
            if (value.toBool())
                dualCues.append(run.location);
        });
    for (const qsizetype cue : std::as_const(dualCues)) {
        qsizetype previous = -1;
        bool onlySpeech = true;
        // Walks back from the marked cue to the cue before it, crossing dialogue, parentheticals
        // and runs without an element. Any other element in between means that the two speeches
        // are not neighbours, and the cue gets no partner.
        for (qsizetype at = cue - 1; at >= 0;) {
            Range run;
            const QString element = text.attribute(JXFountainElementTypeAttributeName, at, &run).toString();
            if (element == Character) {
                previous = run.location;
                break;
            }
            if (!element.isEmpty() && !isSpeechElement(element)) {
                onlySpeech = false;
                break;
            }
            at = run.location - 1;
        }
        if (previous < 0 || !onlySpeech)
            continue;
        const ParagraphRange cueParagraph = paragraphAt(text.string(), cue);
        // In "BOB\nHi\nANN\nYo" with the second cue marked, the previous cue is at 0, the marked
        // one's paragraph ends at 11 and its dialogue at 13, so 0 to 13 is kept together. Line
        // feeds at the end are trimmed, but never into the cue itself.
        const qsizetype end = dialogueEndFrom(text, cueParagraph.end);
        qsizetype last = std::max(end, cueParagraph.contentsEnd);
        while (last > cueParagraph.contentsEnd && text.string().at(last - 1) == QLatin1Char('\n'))
            --last;
        text.addAttribute(JXPreserveFormattingAttributeName, true, Range(previous, last - previous));
    }
    // True also when no cue found a partner, because the marking attribute has to be taken off in
    // either case.
    return !dualCues.isEmpty();
}

// A backslash that made a marker literal has done its work.
void dropEscapes(MutableAttributedString& text)
{
    const QString& s = text.string();
    // Places are collected first and deleted from the last to the first, so that a deletion does
    // not shift those still to come.
    QList<qsizetype> escapes;
    for (qsizetype at = s.indexOf(QLatin1Char('\\')); at >= 0 && at + 1 < s.size();
         at = s.indexOf(QLatin1Char('\\'), at + 1)) {
        const QStringView rest = QStringView(s).mid(at + 1);
        // At a line's start a backslash keeps a speech line from reading as a section, a synopsis or a forced
        // element.
        const bool lineStart = at == 0 || s.at(at - 1) == QLatin1Char('\n') || s.at(at - 1) == QChar::LineSeparator;
        if (rest.startsWith(QLatin1Char('*')) || rest.startsWith(QLatin1Char('_'))
            || rest.startsWith(QLatin1String("[[")) || rest.startsWith(QLatin1String("/*"))
            || rest.startsWith(QLatin1Char('\\')) || (lineStart && QStringView(u"#=!@.>~(").contains(rest.at(0)))) {
            escapes.append(at);
            // Steps over the character made literal, so that the second of two backslashes is not
            // read as an escape itself: two backslashes and a star become one backslash and a
            // star.
            ++at;
        }
    }
    for (auto it = escapes.crbegin(); it != escapes.crend(); ++it)
        text.deleteCharacters(Range(*it, 1));
}

} // namespace jxfountainreader

// The hashes count only when a space follows them: "## Act" gives 2, while "##Act" and a bare "##"
// give 0.
qsizetype JXFountainReader::numberOfFountainHashesAtStartOfLine(const QString& line)
{
    qsizetype count = 0;
    while (count < line.size() && line.at(count) == QLatin1Char('#'))
        ++count;
    return count < line.size() && line.at(count) == QLatin1Char(' ') ? count : 0;
}

// First collects the lines up to the first empty line, then reads them as keys and values. One
// line that fits neither form rejects the whole block, and the range then stays at not found.
std::optional<QVariantMap> JXFountainReader::titlePageMetaDataForFountainString_titlePageRange(
    const QString& fountain, Range* titlePageRange)
{
    if (titlePageRange)
        *titlePageRange = Range::notFound();
    QStringList block;
    qsizetype start = 0;
    qsizetype blockEnd = -1;
    while (start <= fountain.size()) {
        qsizetype end = start;
        while (end < fountain.size() && !jxfountainreader::isParagraphBreak(fountain.at(end)))
            ++end;
        const QString line = fountain.mid(start, end - start);
        qsizetype next = end + 1;
        if (end < fountain.size() && fountain.at(end) == QLatin1Char('\r') && next < fountain.size()
            && fountain.at(next) == QLatin1Char('\n'))
            ++next;
        if (line.isEmpty()) {
            // Reaching the end of the text is not the same as an empty line: "Title: X\n" has no
            // title page, while "Title: X\n\n" has one with the range 0 to 10.
            if (end >= fountain.size())
                break;
            blockEnd = next;
            break;
        }
        block.append(line);
        if (end >= fountain.size())
            break;
        start = next;
    }
    // A block that ends in a colon is refused, so a script that opens with "FADE IN:" and an empty
    // line keeps that line as script.
    if (blockEnd < 0 || block.isEmpty() || block.last().endsWith(QLatin1Char(':')))
        return std::nullopt;
    QVariantMap metadata;
    std::optional<QString> pendingKey;
    QString pendingValue;
    for (const QString& line : std::as_const(block)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // A key line begins with a letter. An indented line that happens to contain a colon
        // therefore continues the value above it. If a key comes twice, the later value replaces
        // the earlier.
        if (!line.isEmpty() && line.at(0).isLetter() && colon > 0) {
            if (pendingKey)
                metadata.insert(*pendingKey, pendingValue);
            pendingKey.reset();
            // The value may go on in indented lines below its key, also after a first part beside it.
            pendingKey = line.left(colon);
            pendingValue = line.mid(colon + 1).trimmed();
            continue;
        }
        if (!pendingKey)
            return std::nullopt;
        // Continuation lines need a tab or three spaces; "Author: A" followed by "   B" gives the
        // value "A\nB".
        if (!line.startsWith(QLatin1Char('\t')) && !line.startsWith(QLatin1String("   ")))
            return std::nullopt;
        if (!pendingValue.isEmpty())
            pendingValue += QLatin1Char('\n');
        pendingValue += line.trimmed();
    }
    if (pendingKey)
        metadata.insert(*pendingKey, pendingValue);
    if (titlePageRange)
        *titlePageRange = Range(0, blockEnd);
    return metadata;
}

// Names the element by the first rule that matches, so the order of the tests matters: forced
// forms come before those that depend on empty neighbours, and action is what remains. Section and
// synopsis lines are settled before anything else and need no empty lines around them.
QString JXFountainReader::fountainElementForLine_previousLine_nextLine_previousLineElement_sectionLevel(
    const QString& original, const std::optional<QString>& previousLine, const std::optional<QString>& nextLine,
    const QString& previousElement, qsizetype* sectionLevel)
{
    using namespace jxfountainreader;
    if (sectionLevel)
        *sectionLevel = 0;
    if (original.startsWith(QLatin1Char('#'))) {
        if (sectionLevel)
            *sectionLevel = numberOfFountainHashesAtStartOfLine(original);
        return SectionMarker;
    }
    if (original.startsWith(QLatin1String("= ")))
        return Synopsis;
    // A boneyard marker alone on a line counts as empty, so a heading directly inside a struck
    // passage is still recognised as one.
    const auto countsAsEmpty = [](const std::optional<QString>& line) {
        return !line || line->isEmpty() || *line == QLatin1String("/*") || *line == QLatin1String("*/");
    };
    const bool previousEmpty = countsAsEmpty(previousLine);
    const bool nextEmpty = countsAsEmpty(nextLine);
    QString line = original;
    // Taking off the signs of a centred line keeps it from reading as a forced transition: ">THE
    // END<" between empty lines comes out as action.
    if (line.size() >= 2 && line.startsWith(QLatin1Char('>')) && line.endsWith(QLatin1Char('<')))
        line = line.mid(1, line.size() - 2);
    // A line of spaces alone is not stripped. Two spaces therefore do not count as an empty line,
    // and after dialogue they read as dialogue, which lets a speech go on across a visual gap.
    if (!line.trimmed().isEmpty()) {
        qsizetype lead = 0;
        while (lead < line.size() && line.at(lead).isSpace())
            ++lead;
        line = line.mid(lead);
    }

    const auto decide = [&]() -> QString {
        if (line.isEmpty())
            return previousElement == Action && previousLine && previousLine->isEmpty() ? Action : Padding;
        if (line.startsWith(QLatin1Char('!')))
            return Action;
        if (line.startsWith(QLatin1Char('@')))
            return Character;
        if (line.startsWith(QLatin1Char('>')))
            return Transition;
        // The character after the dot must be a letter or digit, so an action line that begins
        // with "..." is no heading.
        if (line.size() > 1 && line.at(0) == QLatin1Char('.') && line.at(1).isLetterOrNumber())
            return SceneHeading;
        if (previousEmpty && nextEmpty) {
            if (line.startsWith(QLatin1Char('.')) && !line.startsWith(QLatin1String("..")) && line.size() > 1) {
                for (qsizetype i = 1; i < line.size(); ++i) {
                    if (line.at(i).isLetterOrNumber())
                        return SceneHeading;
                }
            }
            // The prefix must be followed by a dot or a space, which keeps "INTERESTING" from
            // matching "int". The length test comes first so that this next character exists.
            for (const char* prefix : {"int./ext", "int/ext", "i/e", "int", "ext", "est"}) {
                const QLatin1String p(prefix);
                if (line.size() > p.size() && line.startsWith(p, Qt::CaseInsensitive)
                    && (line.at(p.size()) == QLatin1Char('.') || line.at(p.size()) == QLatin1Char(' ')))
                    return SceneHeading;
            }
            if (holdsLetterAndIsUpperCase(line) && line.endsWith(QLatin1String("TO:")))
                return Transition;
        }
        // What follows tells a cue from shouted action: "BOB" with text on the next line is a
        // character, with an empty line after it action.
        if (holdsLetterAndIsUpperCase(line) && previousEmpty && !nextEmpty)
            return Character;
        if (line.startsWith(QLatin1Char('(')) && line.endsWith(QLatin1Char(')'))
            && (previousElement == Character || previousElement == Dialogue))
            return Parenthetical;
        // Speech carries on from the previous element until an empty line, whose padding becomes
        // the previous element and ends it.
        if (previousElement == Character || previousElement == Parenthetical || previousElement == Dialogue)
            return Dialogue;
        return Action;
    };
    const QString element = decide();
    // Two spaces at the end of the line before carry its element over, but only onto a line that
    // would otherwise be action; a recognised heading or cue keeps its own.
    if (element == Action && previousLine && previousLine->endsWith(QLatin1String("  ")) && !previousElement.isEmpty())
        return previousElement;
    return element;
}

MutableAttributedString JXFountainReader::
    attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
        const QString& source, const QVariantMap& documentAttributes, bool scenePropertiesInline,
        bool removeTemporarySceneAttributes, QVariantMap* titlePageMetaData)
{
    using namespace jxfountainreader;
    QString fountain = source;
    // With a byte order mark in front, the first line would not begin with a letter and its title
    // page key would be missed.
    if (fountain.startsWith(QChar(0xFEFF)))
        fountain.remove(0, 1);
    Range titlePageRange;
    const std::optional<QVariantMap> titlePage
        = titlePageMetaDataForFountainString_titlePageRange(fountain, &titlePageRange);
    if (titlePage) {
        // The first script line then has no line before it, which counts as an empty one.
        fountain = fountain.mid(titlePageRange.max());
        if (titlePageMetaData)
            *titlePageMetaData = *titlePage;
    }
    const QVariantMap styles = documentAttributes.value(JXFountainElementStylesDocumentAttribute).toMap();
    const QVariantMap fonts = documentAttributes.value(JXFountainElementFontsDocumentAttribute).toMap();
    const QVariantMap colors = documentAttributes.value(JXFountainElementTextColorsDocumentAttribute).toMap();
    const QVariant keepWithNext = documentAttributes.value(JXFountainKeepWithNextElementsAttribute);
    const QVariant defaultFontValue = documentAttributes.value(JXFountainFontDocumentAttribute);
    const QFont defaultFont
        = defaultFontValue.canConvert<QFont>() ? defaultFontValue.value<QFont>() : QFont(QStringLiteral("Courier"), 12);

    const QStringList lines = linesOf(fountain);
    MutableAttributedString text;
    text.beginEditing();
    std::optional<QString> previousLine;
    QString previousElement;
    // The four scene values describe the scene being built, whose text begins at sceneStart. The
    // pending ones come from a section already met and wait for the next scene heading to show
    // whether they open a new scene.
    qsizetype sceneStart = 0;
    QString sceneTitle;
    qsizetype sceneLevel = 0;
    QString sceneSynopsis;
    std::optional<QString> pendingTitle;
    std::optional<QString> pendingSynopsis;
    qsizetype lastSectionLevel = 0;
    bool afterSection = false;
    qint64 sceneCounter = 0;
    const auto sceneProperties = [&](bool withID, const QString& synopsis) {
        // A scene with no section before it gets level 1.
        QVariantMap properties {{QStringLiteral("Level"), qint64(sceneLevel == 0 ? 1 : sceneLevel)}};
        if (!sceneTitle.isEmpty())
            properties.insert(QStringLiteral("Title"), sceneTitle);
        if (!synopsis.isEmpty())
            properties.insert(QStringLiteral("Synopsis"), synopsis);
        // The counter makes the values of two scenes differ even if level, title and synopsis
        // agree. The last scene goes without it.
        if (withID)
            properties.insert(QStringLiteral("UniqueID"), sceneCounter);
        return properties;
    };
    const auto appendLine = [](QString& to, const QString& line) {
        if (!to.isEmpty())
            to += QLatin1Char('\n');
        to += line;
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const std::optional<QString> nextLine
            = i + 1 < lines.size() ? std::optional<QString>(lines.at(i + 1)) : std::nullopt;
        qsizetype level = 0;
        QString element = fountainElementForLine_previousLine_nextLine_previousLineElement_sectionLevel(
            line, previousLine, nextLine, previousElement, &level);
        const QVariant fontValue = fonts.value(element);
        const QFont font = fontValue.canConvert<QFont>() ? fontValue.value<QFont>() : defaultFont;
        const QVariant colorValue = colors.value(element);
        std::optional<MutableAttributedString> paragraph = JXFountainLineFormatting::
            attributedStringForFountainLine_element_font_textColor_elementStyles_keepWithNextElements(line, element,
                font, colorValue.canConvert<QColor>() ? colorValue.value<QColor>() : QColor(), styles, keepWithNext);
        // Keeps the recognised name while "element" may turn into Generic, so that the next line
        // is judged by what this one really was.
        const QString realElement = element;
        if (scenePropertiesInline && (element == SectionMarker || element == Synopsis)) {
            element = Generic;
            // Marked as kept, so that writers tell it from a paragraph that only begins the same way.
            if (paragraph && !paragraph->isEmpty())
                paragraph->addAttribute(JXScriptMarkupLineAttributeName, true, Range(0, paragraph->length()));
        }

        // A heading closes the running scene and hands the waiting title and synopsis to the new
        // one. With "# One", a scene, "## Two" and another heading, the text so far is marked
        // "One" at level 1 and the next scene starts as "Two" at level 2. Text before the first
        // heading forms a scene of its own.
        if (element == SceneHeading && !text.isEmpty()) {
            text.addAttribute(JXScenePropertiesAttributeName, sceneProperties(true, sceneSynopsis),
                Range(sceneStart, text.length() - sceneStart));
            sceneSynopsis = pendingSynopsis.value_or(QString());
            ++sceneCounter;
            sceneTitle = pendingTitle.value_or(QString());
            sceneLevel = lastSectionLevel;
            pendingTitle.reset();
            pendingSynopsis.reset();
            afterSection = false;
        } else if (paragraph && isScriptElement(element)) {
            // Reached by a heading at the very start of the text, or by script text after a
            // section without a heading: an untitled scene takes the title, a titled one lets it
            // lapse.
            if (sceneTitle.isEmpty() && pendingTitle) {
                sceneTitle = *pendingTitle;
                sceneLevel = lastSectionLevel;
            }
            pendingTitle.reset();
        }

        if (element == Synopsis) {
            const QString synopsis = line.mid(2);
            // A synopsis after a section belongs to the scene still to come, any other to the
            // running one. While the text is empty there is no earlier scene, so it goes straight
            // to the running one.
            if (afterSection && !text.isEmpty()) {
                QString pending = pendingSynopsis.value_or(QString());
                appendLine(pending, synopsis);
                pendingSynopsis = pending;
            } else {
                // A synopsis still waiting came earlier in the script, so it is added first.
                if (pendingSynopsis)
                    appendLine(sceneSynopsis, *pendingSynopsis);
                pendingSynopsis.reset();
                appendLine(sceneSynopsis, synopsis);
            }
            // Leaving here, as section lines do below, keeps previousLine and previousElement
            // unchanged: the next line is judged against the last line that was not markup.
            continue;
        }
        if (element == SectionMarker) {
            pendingTitle = line.mid(level + 1);
            // A marker without a usable level leaves the last section's level in force.
            if (level != 0)
                lastSectionLevel = level;
            afterSection = true;
            continue;
        }
        if (paragraph) {
            // Consecutive action lines form one paragraph. The separator copies the attributes of
            // the character before it, so the element run is not broken there.
            if (previousElement == Action && realElement == Action && !text.isEmpty()) {
                text.append(AttributedString(QString(QChar::LineSeparator), text.attributesAtIndex(text.length() - 1)));
            } else if ((!text.isEmpty() && !paragraph->isEmpty())
                || (line == QLatin1String("  ") && paragraph->isEmpty() && previousElement == Dialogue
                    && realElement == Dialogue)) {
                text.append(AttributedString(QStringLiteral("\n")));
            }
            // Set after the line feed was added, so that the feed lies outside both scenes.
            if (realElement == SceneHeading)
                sceneStart = text.length();
            text.append(*paragraph);
        }
        // Empty lines may stand between a section and its synopsis; other text ends the
        // connection.
        afterSection = afterSection && element == Padding;
        previousLine = line;
        previousElement = realElement;
    }
    // No heading follows to close the last scene, so it is marked here, together with a synopsis
    // that was still waiting.
    if (!text.isEmpty()) {
        QString synopsis = sceneSynopsis;
        if (pendingSynopsis)
            appendLine(synopsis, *pendingSynopsis);
        text.addAttribute(JXScenePropertiesAttributeName, sceneProperties(false, synopsis),
            Range(sceneStart, text.length() - sceneStart));
    }
    // Boneyard and notes must run before dropEscapes, since an escaped marker would look like a
    // real one once its backslash is gone.
    readBoneyard(text);
    readNotes(text, documentAttributes);
    const bool dualCues = readDualDialogue(text);
    dropEscapes(text);
    if (dualCues)
        text.removeAttribute(JXFountainIsDualDialogueAttributeName, Range(0, text.length()));
    if (removeTemporarySceneAttributes) {
        text.removeAttribute(JXFountainElementTypeAttributeName, Range(0, text.length()));
        text.removeAttribute(JXScenePropertiesAttributeName, Range(0, text.length()));
    }
    text.endEditing();
    return text;
}

// Section and synopsis lines are left out of the text here, and their titles are lost with the
// scene attributes.
MutableAttributedString JXFountainReader::attributedStringWithFountainString_documentAttributes(
    const QString& fountain, const QVariantMap& documentAttributes)
{
    return attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
        fountain, documentAttributes, false, true, nullptr);
}

QList<QVariantMap> JXFountainReader::scenesFromFountainString_documentAttributes_titlePageMetaData(
    const QString& fountain, const QVariantMap& documentAttributes, QVariantMap* titlePageMetaData)
{
    using namespace jxfountainreader;
    // The temporary attributes have to stay on, because the scenes are cut and their headings
    // found by them.
    const MutableAttributedString text
        = attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
            fountain, documentAttributes, false, false, titlePageMetaData);
    QList<QVariantMap> scenes;
    // A script with only a title page gives no scenes, though its metadata has been handed out by
    // then.
    if (text.isEmpty())
        return scenes;
    QList<std::pair<Range, QVariantMap>> runs;
    text.enumerateAttribute(
        JXScenePropertiesAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            // The line feed between two scenes belongs to neither.
            if (!value.toMap().isEmpty())
                runs.append({run, value.toMap()});
        });
    for (const auto& [run, properties] : std::as_const(runs)) {
        QVariantMap scene = properties;
        // The counter serves the reading alone and is not passed on to callers.
        scene.remove(QStringLiteral("UniqueID"));
        // Without a section title the heading's own paragraph becomes the title. A scene that
        // begins with anything else stays without one.
        if (!scene.contains(QStringLiteral("Title")) && elementAt(text, run.location) == SceneHeading) {
            const ParagraphRange heading = paragraphAt(text.string(), run.location);
            const QString title = text.string().mid(heading.start, heading.contentsEnd - heading.start).trimmed();
            if (!title.isEmpty())
                scene.insert(QStringLiteral("Title"), title);
        }
        MutableAttributedString sceneText(text.attributedSubstring(run));
        sceneText.removeAttribute(JXScenePropertiesAttributeName, Range(0, sceneText.length()));
        sceneText.removeAttribute(JXFountainElementTypeAttributeName, Range(0, sceneText.length()));
        // Trailing white space goes, so empty lines or line feeds at a scene's end do not reach
        // its text; a scene of white space alone is still listed, with empty text.
        qsizetype end = sceneText.length();
        while (end > 0
            && (sceneText.string().at(end - 1).isSpace() || sceneText.string().at(end - 1) == QChar::LineSeparator))
            --end;
        sceneText.deleteCharacters(Range(end, sceneText.length() - end));
        scene.insert(QStringLiteral("Text"), QVariant::fromValue(AttributedString(sceneText)));
        scenes.append(scene);
    }
    return scenes;
}
