// The program's formatted-text flavour: a versioned property list that brings back styles (as pasted-style
// information with their names), footnotes and comments with their texts, and refuses anything else.
#include "framework/conversion/JXFormattedTextPasteboard.h"

#include "framework/notes/JXComment.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/AttributeNames.h"

#include <gtest/gtest.h>

using platform::Range;

// Writes a text to data and reads it back, then probes one position inside each attributed range:
// 3 in the heading, 9 in the annotation and 15 in the footnote's anchor.
TEST(FormattedTextPasteboard, TextStylesAndLinkedNotesComeBack)
{
    JXTextStorage text(platform::AttributedString(QStringLiteral("Heading and a footnote here")));
    text.addAttribute(JXPastedParaStyleInfoAttributeName,
        QVariantMap {
            {QStringLiteral("ID"), QStringLiteral("STYLE-1")}, {QStringLiteral("Name"), QStringLiteral("Title")}},
        Range(0, 7));
    text.addAttribute(JXAnnotationAttributeName, QColor(Qt::red), Range(8, 3));
    // The range covers the word footnote, characters 14 to 21.
    const JXCommentRef footnote
        = text.addFootnoteComment_atRange(platform::AttributedString(QStringLiteral("the note")), Range(14, 8));
    ASSERT_TRUE(footnote);

    const std::optional<platform::MutableAttributedString> read = JXFormattedTextPasteboard::attributedStringWithData(
        JXFormattedTextPasteboard::dataWithAttributedString(text));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->string(), text.string());
    const QVariantMap style = read->attribute(JXPastedParaStyleInfoAttributeName, 3).toMap();
    EXPECT_EQ(style.value(QStringLiteral("ID")).toString(), QStringLiteral("STYLE-1"));
    EXPECT_EQ(style.value(QStringLiteral("Name")).toString(), QStringLiteral("Title"));
    // The style returns only as information about a pasted style. No paragraph style ID may be set
    // as if the style were already applied.
    EXPECT_FALSE(read->attribute(JXParagraphStyleIDAttributeName, 3).isValid());
    EXPECT_TRUE(read->attribute(JXAnnotationAttributeName, 9).isValid());
    const JXCommentRef comment = platform::identityObject<JXComment>(read->attribute(JXCommentAttributeName, 15));
    ASSERT_TRUE(comment);
    EXPECT_TRUE(comment->isFootnote());
    EXPECT_EQ(comment->string(), QStringLiteral("the note"));
    // The comment was rebuilt from data and is another object than the one above, so the unique ID
    // is what shows that it is the same note.
    EXPECT_EQ(comment->uniqueID(), footnote->uniqueID());
}

// Most cases start from an archive known to be good and change a single entry, so a refusal can be
// traced to that entry.
TEST(FormattedTextPasteboard, DataOfAnotherFormOrVersionIsRefused)
{
    const QByteArray good
        = JXFormattedTextPasteboard::dataWithAttributedString(platform::AttributedString(QStringLiteral("x")));
    // If the unchanged archive were refused too, the refusals below would prove nothing.
    ASSERT_TRUE(JXFormattedTextPasteboard::attributedStringWithData(good));
    const QVariantMap archive = platform::readPropertyList(good)->toMap();
    QVariantMap newer = archive;
    newer.insert(QStringLiteral("Version"), 2);
    QVariantMap unversioned = archive;
    unversioned.remove(QStringLiteral("Version"));
    // The entry has to hold bytes. The same kind of RTF stored as a string is refused.
    QVariantMap textRTF = archive;
    textRTF.insert(QStringLiteral("RTF"), QStringLiteral("{\\rtf1 x}"));
    // The RTF in this archive is still good. The cut-off comments alone must make the whole read
    // fail, so that a text never arrives with its notes silently lost.
    QVariantMap brokenComments = archive;
    brokenComments.insert(QStringLiteral("Comments"), QStringLiteral("<Comments><Comment"));
    const struct {
        const char* name;
        // The last case has the right version and the right type, so only the attempt to read its
        // bytes as RTF can refuse it.
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a property list", QByteArrayLiteral("{\\rtf1 plain}")},
        {"an array", platform::writeBinaryPropertyList(QVariantList {1, 2})},
        {"a newer version", platform::writeBinaryPropertyList(newer)},
        {"no version", platform::writeBinaryPropertyList(unversioned)},
        {"RTF as a string", platform::writeBinaryPropertyList(textRTF)},
        {"unreadable comments", platform::writeBinaryPropertyList(brokenComments)},
        {"not RTF",
            platform::writeBinaryPropertyList(QVariantMap {
                {QStringLiteral("Version"), 1}, {QStringLiteral("RTF"), QByteArrayLiteral("plain bytes")}})},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(JXFormattedTextPasteboard::attributedStringWithData(c.data)) << c.name;
}
