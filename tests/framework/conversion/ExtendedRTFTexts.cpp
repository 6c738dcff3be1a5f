/*
 * Builds one rich sample document in memory, together with the styles, export options and page
 * setup that go with it, and offers a brace check for RTF text. The text and the options are tied
 * together by style IDs: a run names a STYLE- identifier, and richOptions defines the style under
 * the same one, so the two must change together. The bookmark name ties the target paragraph to
 * the page reference in the same way. The functions keep no state and build their values afresh
 * for each call.
 */
#include "ExtendedRTFTexts.h"

#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/notes/JXComment.h"
#include "framework/styles/JXStyle.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/io/DocumentAttributes.h"

#include <QFont>
#include <QSizeF>

using namespace platform;

namespace extendedrtftexts {

namespace {

QFont helvetica(double size, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

Attributes body()
{
    return {{FontAttributeName, helvetica(12)}, {JXParagraphStyleIDAttributeName, QStringLiteral("STYLE-BODY")}};
}

// Takes the attributes by value, so calls can be nested and the caller's set stays as it was. An
// inserted value replaces one of the same name, which is how the stressed words swap the body font
// for an italic one.
Attributes withAttribute(Attributes attributes, const QString& name, const QVariant& value)
{
    attributes.insert(name, value);
    return attributes;
}

// Both font flags are on, so the family and size count as part of the style.
QVariantMap style(const QString& uuid, const QString& name, qint64 type, const Attributes& attributes)
{
    JXStyle made;
    made.setUUID(uuid);
    made.setName(name);
    made.setType(type);
    made.setAttributes(attributes);
    made.setAffectsFont(true);
    made.setAffectsFontSize(true);
    return made.values();
}

JXCommentRef comment(const QString& text, const QString& author)
{
    const JXCommentRef made = JXComment::create(AttributedString(text));
    made->setAuthor(author);
    return made;
}

} // namespace

// The space becomes an underscore, giving Target_section. At 14 characters the name is short
// enough to need no digest.
QString bookmarkName()
{
    return JXAttributedStringAdditions::RTFBookmarkNameForString(QStringLiteral("Target section"));
}

// The name holds a letter outside ASCII, so the style sheet has to escape it.
QString bodyStyleName()
{
    return QStringLiteral("Flie\u00dftext");
}

// The order of the runs matters: notes and remarks stand inside the sentence, directly after the
// words they belong to, and are told from body text by their attributes alone.
MutableAttributedString richText()
{
    ParagraphStyle headingParagraph;
    headingParagraph.setHeaderLevel(1);
    const Attributes heading {{FontAttributeName, helvetica(18, true)},
        {ParagraphStyleAttributeName, QVariant::fromValue(headingParagraph)},
        {JXParagraphStyleIDAttributeName, QStringLiteral("STYLE-HEADING")}, {JXKeepWithNextAttributeName, 1}};
    MutableAttributedString text(QStringLiteral("Chapter \u00c9t\u00e9\n"), heading);
    const auto add = [&](const QString& string, const Attributes& attributes) {
        text.append(AttributedString(string, attributes));
    };
    add(QStringLiteral("Body text with "), body());
    add(QStringLiteral("stressed words"),
        withAttribute(withAttribute(body(), JXCharacterStyleIDAttributeName, QStringLiteral("STYLE-STRESS")),
            FontAttributeName, helvetica(12, false, true)));
    add(QStringLiteral(" and a note"), body());
    add(QStringLiteral("The footnote text."), withAttribute(body(), JXFootnoteAttributeName, 1));
    add(QStringLiteral(" and a second"), body());
    // Value 2 marks the other kind of note. richOptions turns on JXRTFLinkedFootnotesAsEndnotes,
    // which matches the wording of this one.
    add(QStringLiteral("The endnote text."), withAttribute(body(), JXFootnoteAttributeName, 2));
    add(QStringLiteral(" with "), body());
    // Compile puts each comment's text after its anchor.
    const auto commented = [&](const QString& anchor, const QString& remark, const QString& author) {
        // One comment object goes on both the anchor and the remark, so the two runs can be paired
        // by identity. Two objects with equal text would not be the same comment.
        const JXCommentRef made = comment(remark, author);
        add(anchor, withAttribute(body(), JXCommentAttributeName, identityValue(made)));
        add(remark, withAttribute(body(), JXLinkedCommentAttributeName, identityValue(made)));
    };
    commented(QStringLiteral("commented words"), QStringLiteral("First remark."), QStringLiteral("Ann Author"));
    add(QStringLiteral(" and "), body());
    commented(QStringLiteral("more words"), QStringLiteral("Second remark."), QStringLiteral("Bob Writer"));
    add(QStringLiteral(".\n"), body());
    add(QStringLiteral("The target paragraph."), withAttribute(body(), JXRTFBookmarkAttributeName, bookmarkName()));
    add(QStringLiteral("\nSee page "), body());
    // The digit is just the text shown for the field. The attribute names the bookmark set on the
    // target paragraph, and both come from bookmarkName().
    add(QStringLiteral("1"), withAttribute(body(), JXRTFPageRefFieldAttributeName, bookmarkName()));
    add(QStringLiteral(".\nThe closing paragraph."), body());
    return text;
}

QVariantMap richOptions()
{
    // No run in richText uses STYLE-UNUSED and it is not flagged for constant inclusion, so it
    // shows whether unused styles stay out.
    const QVariantList styles {
        style(QStringLiteral("STYLE-HEADING"), QStringLiteral("Heading 1"), 0,
            {{FontAttributeName, helvetica(18, true)}, {JXKeepWithNextAttributeName, 1}}),
        style(QStringLiteral("STYLE-BODY"), bodyStyleName(), 0, {{FontAttributeName, helvetica(12)}}),
        style(QStringLiteral("STYLE-STRESS"), QStringLiteral("Stress"), 1,
            {{FontAttributeName, helvetica(12, false, true)}}),
        style(QStringLiteral("STYLE-UNUSED"), QStringLiteral("Unused"), 0, {{FontAttributeName, helvetica(10)}}),
    };
    // A twip is a twentieth of a point, so the column gap of 720 is 36 points or half an inch.
    return {{JXRTFStyles, styles}, {JXRTFAvoidWidowsAndOrphans, true}, {JXRTFNumberOfColumns, 2},
        {JXRTFColumnSpacingInTwips, 720}, {JXRTFLinkedFootnotesAsEndnotes, true}};
}

QVariantMap richDocumentAttributes()
{
    // Sizes are in points: 612 by 792 is 8.5 by 11 inches, and margins of 72 are one inch each.
    return {{PaperSizeDocumentAttribute, QSizeF(612, 792)}, {LeftMarginDocumentAttribute, 72.0},
        {RightMarginDocumentAttribute, 72.0}, {TopMarginDocumentAttribute, 72.0}, {BottomMarginDocumentAttribute, 72.0},
        {AuthorDocumentAttribute, QStringLiteral("Doc Author")}};
}

bool bracesBalance(const QString& rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // A backslash escapes the character after it, so both are skipped and an escaped brace
        // does not count. After an escaped backslash the next brace counts again.
        if (rtf.at(i) == u'\\') {
            ++i;
            continue;
        }
        // The depth falls only on a closing brace. Dropping below zero fails at once, because a
        // closing brace before its opening one would otherwise even out by the end.
        if (rtf.at(i) == u'{')
            ++depth;
        else if (rtf.at(i) == u'}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

} // namespace extendedrtftexts
