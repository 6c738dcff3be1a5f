// Footnotes turned into MultiMarkdown references with definitions, comments dropped and images stripped, as
// the copy-as-Markdown command does; pandoc reads each reference as a note.
#include "MarkdownTexts.h"

#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"

#include "support/ExternalTool.h"
#include "support/TextBuilders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace platform;
using namespace JXMutableAttributedStringMultiMarkdown;

namespace {

// A text made of plain pieces, inline footnotes, inline annotations and anchors of linked notes.
class NoteText {
public:
    // Like the other builder methods, appends at the end and returns the object itself, so calls
    // chain in the order of the text.
    NoteText& plain(const QString& string)
    {
        textbuilders::append(m_text, string, textbuilders::base());
        return *this;
    }
    // The note's words stand in the running text and are marked by the attribute alone. The
    // conversion has to lift them out and leave a reference in their place.
    NoteText& footnote(const QString& string)
    {
        textbuilders::append(m_text, string, textbuilders::with(textbuilders::base(), {{JXFootnoteAttributeName, 1}}));
        return *this;
    }
    NoteText& annotation(const QString& string)
    {
        textbuilders::append(
            m_text, string, textbuilders::with(textbuilders::base(), {{JXAnnotationAttributeName, true}}));
        return *this;
    }
    // Here the running text holds just the anchor, and the note's words live in the comment object
    // attached to it. The flag decides the outcome: a footnote gets a "[^cf1]" reference behind
    // its anchor, a comment is dropped and the anchor stays as plain text.
    NoteText& linked(const QString& anchor, const QString& note, bool isFootnote)
    {
        const JXCommentRef comment = JXComment::create(AttributedString(note), isFootnote);
        textbuilders::append(m_text, anchor,
            textbuilders::with(textbuilders::base(),
                {{JXCommentAttributeName, identityValue(comment)}, {LinkAttributeName, comment->linkURL()}}));
        return *this;
    }
    // Converts a copy, so the object keeps its unconverted text and the method can be const.
    QString converted() const
    {
        MutableAttributedString text = m_text;
        convertRichTextFootnotesToMultiMarkdownAndRemoveComments(text);
        return text.string();
    }
    // The reference lasts no longer than the object. A caller that chains from a temporary
    // NoteText has to copy the text in the same statement.
    const MutableAttributedString& text() const { return m_text; }

private:
    MutableAttributedString m_text;
};

// Mixes both kinds of footnote to show that they are numbered separately: the notes become fn1,
// cf1 and fn2, so the third note in the text is the second inline one. The spaces around " first
// note " are trimmed in its definition.
NoteText inlineLinkedInline()
{
    return NoteText()
        .plain(QStringLiteral("One"))
        .footnote(QStringLiteral(" first note "))
        .plain(QStringLiteral(" two "))
        .linked(QStringLiteral("anchor"), QStringLiteral("linked note"), true)
        .plain(QStringLiteral(" three"))
        .footnote(QStringLiteral("second note"))
        .plain(QStringLiteral("."));
}

} // namespace

TEST(MultiMarkdownNotes, FootnotesBecomeReferencesWithDefinitions)
{
    // Definitions follow the text in the order of their references, each after a blank line, and
    // further lines of a note are indented with a tab. An exclamation mark right before a
    // reference gets a backslash, because "![" would start an image; one that already has a
    // backslash is not escaped again. A note of nothing but spaces keeps its reference and gets no
    // definition.
    const struct {
        const char* name;
        NoteText text;
        const char* expected;
    } cases[] = {
        {"inline, linked, inline", inlineLinkedInline(),
            "One[^fn1] two anchor[^cf1] three[^fn2].\n\n[^fn1]: first note\n\n[^cf1]: linked note\n\n[^fn2]: second "
            "note"},
        {"two paragraphs", NoteText().plain(QStringLiteral("a")).footnote(QStringLiteral("p1\np2")),
            "a[^fn1]\n\n[^fn1]: p1\n\tp2"},
        {"exclamation mark", NoteText().plain(QStringLiteral("Wow!")).footnote(QStringLiteral("n")),
            "Wow\\![^fn1]\n\n[^fn1]: n"},
        {"escaped exclamation mark", NoteText().plain(QStringLiteral("Wow\\!")).footnote(QStringLiteral("n")),
            "Wow\\![^fn1]\n\n[^fn1]: n"},
        {"linked anchor ending in !", NoteText().linked(QStringLiteral("Yes!"), QStringLiteral("n"), true),
            "Yes\\![^cf1]\n\n[^cf1]: n"},
        {"annotation",
            NoteText().plain(QStringLiteral("a")).annotation(QStringLiteral("aside")).plain(QStringLiteral("b")), "ab"},
        {"linked comment", NoteText().linked(QStringLiteral("anchored"), QStringLiteral("remark"), false), "anchored"},
        {"empty note", NoteText().plain(QStringLiteral("a")).footnote(QStringLiteral("  ")).plain(QStringLiteral("b")),
            "a[^fn1]b"},
        {"adjacent notes",
            NoteText()
                .plain(QStringLiteral("a"))
                .footnote(QStringLiteral("x"))
                .linked(QStringLiteral("b"), QStringLiteral("y"), true),
            "a[^fn1]b[^cf1]\n\n[^fn1]: x\n\n[^cf1]: y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text.converted(), QString::fromUtf8(c.expected)) << c.name;
}

TEST(MultiMarkdownNotes, CommentsLeaveNoAttributesBehind)
{
    // Copies the text out of the temporary builder, so that pieces can be appended that the
    // builder has no method for.
    MutableAttributedString text = NoteText()
                                       .plain(QStringLiteral("x "))
                                       .linked(QStringLiteral("anchored"), QStringLiteral("remark"), false)
                                       .linked(QStringLiteral(" foot"), QStringLiteral("note"), true)
                                       .text();
    // A footnote inside an annotation goes with the annotation.
    textbuilders::append(
        text, QStringLiteral("[gone"), textbuilders::with(textbuilders::base(), {{JXAnnotationAttributeName, true}}));
    // These characters are footnote and annotation at once. If footnotes were collected without
    // regard to the annotation, an "[^fn1]" with a definition would appear in the result.
    textbuilders::append(text, QStringLiteral("note]"),
        textbuilders::with(textbuilders::base(), {{JXAnnotationAttributeName, true}, {JXFootnoteAttributeName, 1}}));
    convertRichTextFootnotesToMultiMarkdownAndRemoveComments(text);
    EXPECT_EQ(text.string(), QStringLiteral("x anchored foot[^cf1]\n\n[^cf1]: note"));
    // Goes through each character, because a leftover attribute could sit on a single one. Neither
    // the comment attribute nor the conversion's own working attribute may remain anywhere.
    for (qsizetype i = 0; i < text.length(); ++i) {
        const Attributes attributes = text.attributesAtIndex(i);
        EXPECT_FALSE(attributes.contains(JXCommentAttributeName)) << i;
        EXPECT_FALSE(attributes.contains(QStringLiteral("_JXMMDFootnoteAttribute"))) << i;
    }
    EXPECT_TRUE(text.attributesAtIndex(text.length() - 1).isEmpty()) << "definitions carry no attributes";
}

TEST(MultiMarkdownNotes, ImagesAreStripped)
{
    // An image is the object replacement character U+FFFC with an attachment attribute. The value
    // is just a string, as the stripping is not expected to look into the attachment.
    const Attributes image = textbuilders::with(textbuilders::base(), {{AttachmentAttributeName, QStringLiteral("x")}});
    MutableAttributedString text(QStringLiteral("x\n"), textbuilders::base());
    textbuilders::append(text, QStringLiteral("\uFFFC"), image);
    textbuilders::append(text, QStringLiteral("\ny "), textbuilders::base());
    textbuilders::append(text, QStringLiteral("\uFFFC"), image);
    // The last two replacement characters have no attachment attribute and are expected to go as
    // well.
    textbuilders::append(text, QStringLiteral(" z\n\uFFFC\n\uFFFC"), textbuilders::base());
    stripImagesForMultiMarkdownConversion(text);
    // An image alone on its line takes the line's newline with it, so "x" and "y" end up on
    // neighbouring lines. The image between "y " and " z" leaves both its spaces, which gives two
    // in a row.
    EXPECT_EQ(text.string(), QStringLiteral("x\ny  z\n"));

    MutableAttributedString none(QStringLiteral("plain"));
    stripImagesForMultiMarkdownConversion(none);
    EXPECT_EQ(none.string(), QStringLiteral("plain"));
}

namespace {

// Walks the whole JSON tree and adds the words of each note in document order. A note is not
// searched further once its words are taken. Strings and numbers end the recursion, since
// toObject() gives an empty object for them.
void collectNotes(const QJsonValue& value, QStringList& notes)
{
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            collectNotes(element, notes);
        return;
    }
    const QJsonObject object = value.toObject();
    if (object[QStringLiteral("t")].toString() == QStringLiteral("Note")) {
        QStringList words;
        // Gathers the words from all blocks of the note and joins them with single spaces. Space
        // and line break nodes are skipped, so a note written as "a\n\tb" is collected as "a b".
        for (const QJsonValue& block : object[QStringLiteral("c")].toArray()) {
            for (const QJsonValue& inlineNode : block[QStringLiteral("c")].toArray()) {
                if (inlineNode[QStringLiteral("t")].toString() == QStringLiteral("Str"))
                    words << inlineNode[QStringLiteral("c")].toString();
            }
        }
        notes << words.join(u' ');
        return;
    }
    for (const QJsonValue& child : object)
        collectNotes(child, notes);
}

} // namespace

TEST(MultiMarkdownNotes, PandocReadsEachReferenceAsANote)
{
    REQUIRE_TOOL("pandoc");
    // The added note has the two-line form with a tab that the conversion writes for longer notes.
    // Its number 9 does not clash with fn1 and fn2 from the converted text, and the blank line
    // first keeps "More" out of the last definition.
    const QString markdown = inlineLinkedInline().converted() + QStringLiteral("\n\nMore[^fn9].\n\n[^fn9]: a\n\tb");
    const auto blocks = markdowntexts::pandocBlocks(markdown);
    ASSERT_TRUE(blocks);
    QStringList notes;
    collectNotes(*blocks, notes);
    EXPECT_EQ(notes,
        (QStringList {QStringLiteral("first note"), QStringLiteral("linked note"), QStringLiteral("second note"),
            QStringLiteral("a b")}))
        << markdown.toStdString();
}
