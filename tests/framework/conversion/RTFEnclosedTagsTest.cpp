// Enclosing the runs of an attribute in placeholder tags: the text is rebuilt once for all runs, and must come
// out exactly as inserting the tags one by one, run after run, makes it (the reference below), whatever the
// runs' places: at either end of the text, touching one another, empty once trimmed, inside runs of another
// attribute enclosed before.
#include "PackageRTFTexts.h"

#include "framework/conversion/JXMutableAttributedStringRTFHelperMethods.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"

#include "support/QtPrinters.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;
using namespace packagertftexts;

namespace {

QString referenceSwitchesAt(const AttributedString& text, qsizetype index)
{
    // A run that reaches the end of the text has no character after it to read, so every switch is
    // turned off. This form has a space after each switch, unlike the one composed below, and the
    // comparison is exact.
    if (index >= text.length())
        return QStringLiteral("\\b0 \\i0 \\ul0 ");
    const Attributes attributes = text.attributesAtIndex(index);
    const QFont font = attributes.value(FontAttributeName).value<QFont>();
    // A missing font converts to a default one whose weight and slant say nothing about the text,
    // so bold and italic count only when the attribute is present.
    const bool hasFont = attributes.contains(FontAttributeName);
    const bool underlined = attributes.value(UnderlineStyleAttributeName).toLongLong() != 0;
    return QString(hasFont && font.bold() ? QStringLiteral("\\b1") : QStringLiteral("\\b0"))
        + (hasFont && font.italic() ? QStringLiteral("\\i1") : QStringLiteral("\\i0"))
        + (underlined ? QStringLiteral("\\ul") : QStringLiteral("\\ul0"));
}

QString referenceValueText(const QVariant& value, const QString& propertyKey, const QString& fallback)
{
    QString text;
    // A comment supplies its ID when the key is empty or "uniqueID", and its author for any other
    // key. Other values use their plain text, so footnote number 1 gives "1".
    if (const JXCommentRef comment = identityObject<JXComment>(value))
        text = propertyKey.isEmpty() || propertyKey == u"uniqueID" ? comment->uniqueID() : comment->author();
    else
        text = value.toString();
    // The fallback steps in only for an empty text, and a null fallback means that there is none.
    return text.isEmpty() && !fallback.isNull() ? fallback : text;
}

// One run at a time: the end tag inserted after it, then the start tag before it.
bool encloseOneByOne(MutableAttributedString& text, const QString& name, const QString& startTagName,
    const QString& endTagName, bool trimWhitespace, bool formatTags, const QString& propertyKey,
    const QString& fallback)
{
    // Tags copy their formatting from neighbouring text. The note attributes and links are taken
    // off the copy, or a tag would itself count as part of a note when the next attribute is
    // enclosed.
    const auto withoutNotes = [](Attributes attributes) {
        for (const QString& note : {JXFootnoteAttributeName, JXAnnotationAttributeName, JXCommentAttributeName,
                 JXLinkedCommentAttributeName, LinkAttributeName})
            attributes.remove(note);
        return attributes;
    };
    bool found = false;
    qsizetype position = 0;
    while (position < text.length()) {
        Range run;
        // The lookup is limited to the text from position on, so tags already inserted are not
        // visited again.
        const QVariant value = text.attribute(name, position, &run, Range(position, text.length() - position));
        if (!value.isValid()) {
            position = run.max();
            continue;
        }
        // This is set before trimming, so a run of blanks that trims to nothing still counts as
        // found and still gets both its tags.
        found = true;
        if (name == JXCommentAttributeName)
            text.removeAttribute(LinkAttributeName, run);
        // Both sets of switches are read before trimming and inserting move the text. The start
        // tag describes the run's first character, the end tag the character just after the run,
        // even when that one belongs to another note.
        const QString startSwitches = referenceSwitchesAt(text, run.location);
        const QString endSwitches = referenceSwitchesAt(text, run.max());
        const QString tagValue = formatTags ? referenceValueText(value, propertyKey, fallback) : QString();
        const auto tagText = [&](QString tagName, const QString& switches) -> QString {
            // Every "%@" in the name is replaced: "FN%@_START" with the value 1 becomes
            // "<<**FN1_START(", followed by the switches. Without formatting the name is used as
            // it stands.
            if (formatTags)
                tagName.replace(QStringLiteral("%@"), tagValue);
            return QStringLiteral("<<**") + tagName + u'(' + switches + QStringLiteral(")**>>");
        };
        if (trimWhitespace) {
            const AttributedString trimmed
                = JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(text.attributedSubstring(run));
            text.replaceCharacters(run, trimmed);
            // The length has to follow the trimming, since run.max() places the end tag: " one "
            // shrinks from 5 to 3.
            run.length = trimmed.length();
        }
        Attributes endAttributes;
        // The end tag looks like the text before the run, less its paragraph style. At the start
        // of the text there is nothing before, so the run's last character serves instead. A run
        // trimmed to nothing gives the tag no attributes.
        if (run.location > 0 && run.length > 0) {
            endAttributes = text.attributesAtIndex(run.location - 1);
            endAttributes.remove(ParagraphStyleAttributeName);
        } else if (run.length > 0) {
            endAttributes = text.attributesAtIndex(run.max() - 1);
        }
        const QString endTag = tagText(endTagName, endSwitches);
        // Inserting the end tag first leaves run.location valid for the start tag.
        text.replaceCharacters(Range(run.max(), 0), AttributedString(endTag, withoutNotes(endAttributes)));
        // The end tag is already in, so index 0 exists even when the whole text was blank and has
        // been trimmed away; the start tag then copies from the end tag. For touching runs the
        // character before is the last one of the previous end tag.
        const Attributes startAttributes = text.attributesAtIndex(run.location > 0 ? run.location - 1 : 0);
        const QString startTag = tagText(startTagName, startSwitches);
        text.replaceCharacters(Range(run.location, 0), AttributedString(startTag, withoutNotes(startAttributes)));
        // The run's range still counts without the tags, so both sizes are added to land just
        // after the end tag. A run at 2 of length 4 with tags of 28 and 26 characters continues at
        // 60.
        position = run.max() + startTag.size() + endTag.size();
    }
    return found;
}

struct Segment {
    QString text;
    Attributes attributes;
};

// Building from segments gives each comparison its own fresh text, because enclosing changes a
// text in place.
MutableAttributedString textOf(const std::vector<Segment>& segments)
{
    MutableAttributedString text;
    for (const Segment& segment : segments)
        append(text, segment.text, segment.attributes);
    return text;
}

struct Enclosing {
    QString name;
    QString startTag;
    QString endTag;
    bool trim;
    bool formatTags;
    QString propertyKey;
};

// The formats of neighbouring segments differ throughout, so a tag that takes its switches or
// attributes from the wrong character shows up as a difference.
TEST(RTFEnclosedTags, OnePassGivesTheTextOfOneInsertionPerTag)
{
    const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("c")));
    comment->setUniqueID(QStringLiteral("C1"));
    const JXCommentRef other = JXComment::create(AttributedString(QStringLiteral("d")));
    // The empty ID makes this comment's tags use the fallback "Ann", where the first comment's
    // read "CMT_START[C1]".
    other->setUniqueID(QString());
    const Attributes plain = base();
    const Attributes heading = base(headerStyle(1));
    const Attributes bold = with(base(), {{FontAttributeName, font(12, true)}});
    const Attributes italicUnderlined
        = with(base(headerStyle(2)), {{FontAttributeName, font(12, false, true)}, {UnderlineStyleAttributeName, 1}});
    // The number decides where runs end. Neighbours with the same number form one run despite
    // different formats, as in "formats within"; different numbers stay separate runs, as in
    // "touching".
    const auto note = [](Attributes attributes, qint64 number) {
        attributes.insert(JXFootnoteAttributeName, number);
        return attributes;
    };
    const auto annotated = [](Attributes attributes) {
        attributes.insert(JXAnnotationAttributeName, true);
        return attributes;
    };
    // The link goes in because enclosing comments must also remove it from the commented text.
    const auto commented = [](Attributes attributes, const JXCommentRef& by) {
        attributes.insert(JXCommentAttributeName, identityValue(by));
        attributes.insert(LinkAttributeName, QUrl(QStringLiteral("https://example.org/")));
        return attributes;
    };
    // The blank cases matter when trimming is on: the run disappears and its two tags stand side
    // by side, at an end of the text or between two letters. In "one character apart" the same
    // number comes back after a gap and must give separate pairs of tags.
    const std::vector<std::pair<const char*, std::vector<Segment>>> cases {
        {"empty text", {}},
        {"no runs", {{QStringLiteral("plain text\n"), plain}}},
        {"whole text", {{QStringLiteral(" all of it "), note(bold, 1)}}},
        {"at the start", {{QStringLiteral("note"), note(italicUnderlined, 1)}, {QStringLiteral(" after"), heading}}},
        {"formats within, at the start",
            {{QStringLiteral("bold "), note(bold, 1)}, {QStringLiteral("head"), note(heading, 1)},
                {QStringLiteral(" after"), plain}}},
        {"at the end", {{QStringLiteral("before "), bold}, {QStringLiteral("note "), note(plain, 2)}}},
        {"blank at the start", {{QStringLiteral("  "), note(heading, 1)}, {QStringLiteral("text"), bold}}},
        {"blank at the end", {{QStringLiteral("text"), heading}, {QStringLiteral(" \n"), note(bold, 1)}}},
        {"blank in the middle",
            {{QStringLiteral("a"), bold}, {QStringLiteral(" "), note(plain, 1)}, {QStringLiteral("b"), heading}}},
        {"touching",
            {{QStringLiteral("x"), italicUnderlined}, {QStringLiteral(" one "), note(heading, 1)},
                {QStringLiteral("two"), note(bold, 2)}, {QStringLiteral("  "), note(plain, 3)},
                {QStringLiteral("three"), note(italicUnderlined, 4)}}},
        {"touching from the start",
            {{QStringLiteral(" "), note(plain, 1)}, {QStringLiteral("b"), note(bold, 2)},
                {QStringLiteral("c"), note(heading, 3)}}},
        {"one character apart",
            {{QStringLiteral("a"), note(bold, 1)}, {QStringLiteral(" "), heading}, {QStringLiteral("b"), note(bold, 1)},
                {QStringLiteral("\n"), plain}, {QStringLiteral("c"), note(plain, 1)}}},
        {"nested in other notes",
            {{QStringLiteral("p "), plain}, {QStringLiteral("an "), annotated(bold)},
                {QStringLiteral("inner "), annotated(note(italicUnderlined, 1))},
                {QStringLiteral("said"), commented(note(heading, 1), comment)},
                {QStringLiteral(" more"), commented(heading, comment)}, {QStringLiteral(" and "), plain},
                {QStringLiteral("other"), commented(annotated(bold), other)}}},
        {"comments touching",
            {{QStringLiteral("one"), commented(bold, comment)}, {QStringLiteral("two"), commented(plain, other)},
                {QStringLiteral(" "), commented(heading, comment)}}},
    };
    // Order matters in the combined round, where each entry works on text that already holds the
    // tags of those before it. Footnotes come twice: the text keeps its footnote attribute after
    // the first time, so the second puts untrimmed, unnumbered tags inside the first ones.
    const std::vector<Enclosing> enclosings {
        {JXCommentAttributeName, QStringLiteral("CMT_START[%@]"), QStringLiteral("CMT_END[%@]"), false, true,
            QStringLiteral("uniqueID")},
        {JXAnnotationAttributeName, QStringLiteral("ANNOT_START"), QStringLiteral("ANNOT_END"), true, false, QString()},
        {JXFootnoteAttributeName, QStringLiteral("FN%@_START"), QStringLiteral("FN%@_END"), true, true, QString()},
        {JXFootnoteAttributeName, QStringLiteral("FN_START"), QStringLiteral("FN_END"), false, false, QString()},
    };
    for (const auto& [label, segments] : cases) {
        // Each attribute alone, and all of them one after another as the RTF writer encloses them.
        for (size_t only = 0; only <= enclosings.size(); ++only) {
            MutableAttributedString batched = textOf(segments);
            MutableAttributedString reference = textOf(segments);
            for (size_t index = 0; index < enclosings.size(); ++index) {
                // Values 0 to 3 of the outer loop pick one entry each; the last value, 4, skips
                // nothing and runs all four in order on the same pair of texts.
                if (only < enclosings.size() && index != only)
                    continue;
                const Enclosing& e = enclosings[index];
                const bool found = JXMutableAttributedStringRTFHelperMethods::
                    encloseAttribute_withStartTagName_endTagName_trimWhitespace_formatTagsWithAttributeValue_propertyKey_fallbackPropertyValue(
                        batched, e.name, e.startTag, e.endTag, e.trim, e.formatTags, e.propertyKey,
                        QStringLiteral("Ann"));
                // The reference is changed inside this check, so it has to come before the two
                // comparisons below and cannot be dropped as a mere test of the result.
                EXPECT_EQ(found,
                    encloseOneByOne(reference, e.name, e.startTag, e.endTag, e.trim, e.formatTags, e.propertyKey,
                        QStringLiteral("Ann")))
                    << label << " " << index;
                EXPECT_EQ(batched.string(), reference.string()) << label << " " << index;
                // Comparing the strings first gives a readable difference; this check then covers
                // the attributes, which can differ while the characters agree.
                EXPECT_TRUE(batched == reference) << label << " " << index << ": runs differ";
            }
        }
    }
}

} // namespace
