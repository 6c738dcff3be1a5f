// Inline notes written into plain text as "((...))" and "{{...}}" and read back, literal marks included, and
// a text updated from a changed plain string.
#include "app/script/JXInlineNoteBrackets.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "tests/support/QtPrinters.h"

#include <QFont>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// One run of an annotation or a footnote. The value is kept too, since an annotation's colour is
// part of what these tests compare.
struct Note {
    QString name;
    Range range;
    QVariant value;
};

// Lists all annotations first and then all footnotes, each group in text order. Expected lists
// have to follow this order even where a footnote stands before an annotation in the text.
QList<Note> notesOf(const AttributedString& text)
{
    QList<Note> notes;
    for (const QString& name : {JXAnnotationAttributeName, JXFootnoteAttributeName}) {
        text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (value.isValid() && !value.isNull())
                notes.append({name, run, value});
        });
    }
    return notes;
}

// Lets whole lists of notes be compared with ==. It stands in the same namespace as Note so that
// the list's own comparison can find it.
bool operator==(const Note& a, const Note& b)
{
    return a.name == b.name && a.range == b.range && a.value == b.value;
}

} // namespace

// The input has no attributes, so each note in the result comes from the marks alone. Ranges count
// characters after the marks are gone.
TEST(InlineNoteBrackets, MarkupConvertsToNotes)
{
    const QColor red = JXColorAdditions::redAnnotationColor();
    struct Case {
        const char* name;
        QString plain;
        QString expected;
        QList<Note> notes;
    };
    // In "A ((note)) and {{foot}}." the marks vanish and "foot" lands at index 11. Annotations do
    // not nest: in "((a ((b)) c))" the first closer ends the note, which gives the five characters
    // "a ((b", and the second closer stays as text. A footnote inside an annotation keeps both
    // attributes. A backslash before a mark is dropped and the mark is kept as text.
    const QList<Case> cases {
        {"no notes", QStringLiteral("Plain (text) {here}."), QStringLiteral("Plain (text) {here}."), {}},
        {"annotation and footnote", QStringLiteral("A ((note)) and {{foot}}."), QStringLiteral("A note and foot."),
            {{JXAnnotationAttributeName, Range(2, 4), red}, {JXFootnoteAttributeName, Range(11, 4), 1}}},
        {"opener without closer", QStringLiteral("A ((note and more."), QStringLiteral("A ((note and more."), {}},
        {"closer without opener", QStringLiteral("A note)) here {{x}}"), QStringLiteral("A note)) here x"),
            {{JXFootnoteAttributeName, Range(14, 1), 1}}},
        {"nested", QStringLiteral("((a ((b)) c))"), QStringLiteral("a ((b c))"),
            {{JXAnnotationAttributeName, Range(0, 5), red}}},
        {"footnote inside an annotation", QStringLiteral("((a {{b}} c))"), QStringLiteral("a b c"),
            {{JXAnnotationAttributeName, Range(0, 5), red}, {JXFootnoteAttributeName, Range(2, 1), 1}}},
        {"escaped marks", QStringLiteral("f\\((x\\)) and \\{{y\\}}"), QStringLiteral("f((x)) and {{y}}"), {}},
    };
    for (const Case& c : cases) {
        const AttributedString converted
            = JXInlineNoteBrackets::attributedStringByConvertingBracketsToInlineFootnotesAndAnnotations(
                AttributedString(c.plain));
        EXPECT_EQ(converted.string(), c.expected) << c.name;
        EXPECT_TRUE(notesOf(converted) == c.notes) << c.name;
    }

    // A mark typed right after an annotation joins it and takes its colour.
    MutableAttributedString typed(QStringLiteral("see ((more)) here"));
    // The green run covers "see ((", so it reaches over the opening mark but not the word. After
    // conversion it spans the eight characters of "see more", in green and not in the default red.
    typed.addAttribute(JXAnnotationAttributeName, QColor(Qt::green), Range(0, 6));
    const AttributedString joined
        = JXInlineNoteBrackets::attributedStringByConvertingBracketsToInlineFootnotesAndAnnotations(typed);
    EXPECT_EQ(joined.string(), QStringLiteral("see more here"));
    EXPECT_TRUE(notesOf(joined) == (QList<Note> {{JXAnnotationAttributeName, Range(0, 8), QColor(Qt::green)}}));
}

// Literal marks must not turn into notes on the way back, so the writer puts a backslash before
// each of them: "f((x))" goes out with one before the opener and one before the closer.
TEST(InlineNoteBrackets, NotesAndLiteralMarksSurviveARoundTrip)
{
    MutableAttributedString text(QStringLiteral("Math f((x)) stays, {{braces}} too; a note and a foot.\nNext line."));
    const qsizetype note = text.string().indexOf(QStringLiteral("a note"));
    text.addAttribute(JXAnnotationAttributeName, QColor(Qt::blue), Range(note, 6));
    // This run touches the blue one but has another colour, so the plain text gets two pairs of
    // brackets side by side, "((a note))(( and))". Read back, both have the same colour and join
    // into one run of 6 + 4 = 10 characters.
    text.addAttribute(JXAnnotationAttributeName, JXColorAdditions::redAnnotationColor(), Range(note + 6, 4));
    text.addAttribute(JXFootnoteAttributeName, 1, Range(text.string().indexOf(QStringLiteral("foot.")), 4));
    const QString plain = JXInlineNoteBrackets::stringWithInlineAnnotationsAndFootnotesEnclosedInBrackets(text);
    EXPECT_EQ(
        plain, QStringLiteral("Math f\\((x\\)) stays, \\{{braces\\}} too; ((a note))(( and)) a {{foot}}.\nNext line."));
    const AttributedString read
        = JXInlineNoteBrackets::attributedStringByConvertingBracketsToInlineFootnotesAndAnnotations(
            AttributedString(plain));
    EXPECT_EQ(read.string(), text.string());
    // Plain text holds no colours: both stretches come back in the red annotation colour.
    EXPECT_TRUE(notesOf(read)
        == (QList<Note> {{JXAnnotationAttributeName, Range(note, 10), JXColorAdditions::redAnnotationColor()},
            {JXFootnoteAttributeName, Range(text.string().indexOf(QStringLiteral("foot.")), 4), 1}}));

    // Backslashes before marks, literal or written, come back as they were.
    MutableAttributedString slashes(QStringLiteral("a\\((b)) c\\ d\\e"));
    // Annotates only the final "e", which puts a written opener right behind the literal backslash
    // after "d".
    slashes.addAttribute(
        JXAnnotationAttributeName, JXColorAdditions::redAnnotationColor(), Range(slashes.length() - 1, 1));
    const QString slashesPlain
        = JXInlineNoteBrackets::stringWithInlineAnnotationsAndFootnotesEnclosedInBrackets(slashes);
    // A backslash right before a mark is doubled, so that it is not taken as an escape. Before the
    // literal "((" that gives three: two for the backslash and one that escapes the mark. Before
    // the written "((" it gives two, and the mark keeps its meaning. The backslash after "c"
    // stands before a blank and stays single.
    EXPECT_EQ(slashesPlain, QStringLiteral("a\\\\\\((b\\)) c\\ d\\\\((e))"));
    const AttributedString slashesRead
        = JXInlineNoteBrackets::attributedStringByConvertingBracketsToInlineFootnotesAndAnnotations(
            AttributedString(slashesPlain));
    EXPECT_EQ(slashesRead.string(), slashes.string());
    EXPECT_TRUE(notesOf(slashesRead) == notesOf(slashes));

    // Text without literal marks is written as it is.
    EXPECT_EQ(JXInlineNoteBrackets::stringWithInlineAnnotationsAndFootnotesEnclosedInBrackets(
                  AttributedString(QStringLiteral("(a) {b} \\ plain"))),
        QStringLiteral("(a) {b} \\ plain"));
}

// Updating takes a plain string and an old attributed text: paragraphs that match keep their old
// attributes, and a changed one is given attributes from the old text.
TEST(InlineNoteBrackets, UpdateKeepsUnchangedParagraphs)
{
    QFont body(QStringLiteral("Courier"), 12);
    // Differs from the body font so that the checks can tell which source a paragraph took its
    // font from. The middle paragraph has 60 characters against 24 in the other two together,
    // which makes the body font the most used one.
    QFont special(QStringLiteral("Courier"), 20);
    platform::ParagraphStyle indented;
    indented.setHeadIndent(30);
    MutableAttributedString old;
    old.append(AttributedString(QStringLiteral("First stays.\n"), {{platform::FontAttributeName, special}}));
    old.append(AttributedString(QStringLiteral("Middle goes, a long paragraph that sets the most used font.\n"),
        {{platform::FontAttributeName, body}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(indented)}}));
    old.append(AttributedString(QStringLiteral("Last stays."), {{platform::FontAttributeName, special}}));
    const qsizetype last = old.string().indexOf(QStringLiteral("Last"));
    // Blue and not the default red: if the last paragraph were rebuilt from its brackets instead
    // of matched with the old one, the colour would show it.
    old.addAttribute(JXAnnotationAttributeName, QColor(Qt::blue), Range(last, 4));

    // The last line is written as "((Last)) stays." in both rounds, which is the bracketed form of
    // the old paragraph. It must match as unchanged even when brackets are not converted, so the
    // result reads "Last stays." either way.
    for (const bool convert : {false, true}) {
        const QString changed = convert ? QStringLiteral("First stays.\nChanged ((middle)).\n((Last)) stays.")
                                        : QStringLiteral("First stays.\nChanged middle.\n((Last)) stays.");
        const MutableAttributedString updated
            = JXInlineNoteBrackets::attributedStringByUpdatingWithString_convertBracketsToInlineNotes(
                old, changed, convert);
        EXPECT_EQ(updated.string(),
            convert ? QStringLiteral("First stays.\nChanged middle.\nLast stays.")
                    : QStringLiteral("First stays.\nChanged middle.\nLast stays."));
        EXPECT_EQ(updated.attribute(platform::FontAttributeName, 0).value<QFont>(), special) << convert;
        const qsizetype middle = updated.string().indexOf(QStringLiteral("Changed"));
        // The changed paragraph matches no old one, so its font and indent must come from the old
        // middle paragraph and not from the large font of its neighbours.
        EXPECT_EQ(updated.attribute(platform::FontAttributeName, middle).value<QFont>(), body) << convert;
        EXPECT_EQ(updated.attribute(platform::ParagraphStyleAttributeName, middle).value<platform::ParagraphStyle>(),
            indented);
        const qsizetype newLast = updated.string().indexOf(QStringLiteral("Last"));
        EXPECT_EQ(updated.attribute(platform::FontAttributeName, newLast).value<QFont>(), special) << convert;
        // Blue shows that the annotation was carried over from the old text, with conversion on or
        // off.
        EXPECT_EQ(updated.attribute(JXAnnotationAttributeName, newLast).value<QColor>(), QColor(Qt::blue)) << convert;
    }

    // Two equal paragraphs match two equal new ones, one each.
    MutableAttributedString twice;
    twice.append(AttributedString(QStringLiteral("Same\n"), {{platform::FontAttributeName, special}}));
    twice.append(AttributedString(QStringLiteral("Same"), {{platform::FontAttributeName, body}}));
    // Each old paragraph may be used for one new paragraph only. Index 5 is the start of the
    // second "Same"; if both had been matched with the first, it would show the large font there.
    const MutableAttributedString both
        = JXInlineNoteBrackets::attributedStringByUpdatingWithString(twice, QStringLiteral("Same\nSame"));
    EXPECT_EQ(both.attribute(platform::FontAttributeName, 0).value<QFont>(), special);
    EXPECT_EQ(both.attribute(platform::FontAttributeName, 5).value<QFont>(), body);
}
