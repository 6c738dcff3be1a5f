#include "framework/notes/JXCommentedTextAdditions.h"

#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"

#include <QUrl>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace platform {
void PrintTo(const Range& range, std::ostream* out)
{
    *out << range.toString().toStdString();
}
} // namespace platform

namespace {

JXCommentRef commentWithText(const char* text)
{
    return JXComment::create(AttributedString(QString::fromUtf8(text)));
}

TEST(CommentedText, AllCommentsAsOneString)
{
    JXTextStorage storage(QStringLiteral("one two three four"));
    storage.addComment_atRange(AttributedString(QStringLiteral("first")), Range(0, 3));
    storage.addComment_atRange(AttributedString(), Range(4, 3));
    storage.addComment_atRange(AttributedString(QStringLiteral("third")), Range(8, 5));
    // A storage joins its whole list, empty texts included.
    EXPECT_EQ(JXAttributedStringCommentedTextAdditions::allCommentsAsString(storage), QStringLiteral("first\n\nthird"));
    // Any other text walks its anchors and leaves empty comments out.
    const AttributedString plain = storage;
    EXPECT_EQ(JXAttributedStringCommentedTextAdditions::allCommentsAsString(plain), QStringLiteral("first\nthird"));
    EXPECT_EQ(JXAttributedStringCommentedTextAdditions::allCommentsAsString(AttributedString(QStringLiteral("x"))),
        QString());
}

TEST(CommentedText, FindingWithComments)
{
    // "alpha [beta] gamma delta": the comment on "beta" says "look at delta".
    JXTextStorage storage(QStringLiteral("alpha beta gamma delta"));
    storage.addComment_atRange(AttributedString(QStringLiteral("look at delta")), Range(6, 4));
    const Range whole(0, storage.length());
    using JXAttributedStringCommentedTextAdditions::rangeOfString_options_range_loosePunctuation_includeComments;
    struct Case {
        const char* find;
        bool includeComments;
        Range expected;
    };
    const Case cases[] = {
        {"delta", true, Range(6, 4)}, // the anchor comes before the body's match
        {"delta", false, Range(17, 5)},
        {"gamma", true, Range(11, 5)}, // only in the body
        {"look", true, Range(6, 4)}, // only in the comment
        {"beta", true, Range(6, 4)}, // both at the same place: the anchor
        {"zeta", true, Range::notFound()},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(
            rangeOfString_options_range_loosePunctuation_includeComments(storage, QString::fromUtf8(testCase.find),
                platform::CaseInsensitiveSearch, whole, false, testCase.includeComments),
            testCase.expected)
            << testCase.find;
    }
    // Comment texts of a plain attributed string are never searched.
    const AttributedString plain = storage;
    EXPECT_EQ(rangeOfString_options_range_loosePunctuation_includeComments(
                  plain, QStringLiteral("look"), 0, whole, false, true),
        Range::notFound());
    // Outside the searched range the anchor does not count.
    EXPECT_EQ(rangeOfString_options_range_loosePunctuation_includeComments(
                  storage, QStringLiteral("delta"), 0, Range(11, 11), false, true),
        Range(17, 5));
}

// "abc def ghi jkl": a comment link, a link to a missing comment, a web link, a link whose ID a URL
// lower-cased.
MutableAttributedString textWithLinks(const JXCommentRef& first, const JXCommentRef& last)
{
    MutableAttributedString text(QStringLiteral("abc def ghi jkl"));
    text.addAttribute(platform::LinkAttributeName, first->linkURL(), Range(0, 3));
    text.addAttribute(platform::LinkAttributeName, QStringLiteral("plumcmt://MISSING"), Range(4, 3));
    text.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.com/")), Range(8, 3));
    text.addAttribute(platform::LinkAttributeName, QUrl(last->linkURL()), Range(12, 3));
    return text;
}

TEST(CommentedText, LoadingCommentsAttachesThemToTheirAnchors)
{
    const JXCommentRef first = commentWithText("First");
    const JXCommentRef last = commentWithText("Last");
    const JXCommentsInfo comments {{first->uniqueID(), first}, {last->uniqueID(), last}};

    JXTextStorage storage(textWithLinks(first, last));
    JXTextStorageCommentedTextStorageAdditions::loadCommentsFromDictionary(storage, comments);
    EXPECT_EQ(storage.comments(), QList<JXCommentRef>({first, last}));
    EXPECT_EQ(storage.rangeOfComment(first), Range(0, 3));
    EXPECT_EQ(storage.attribute(platform::LinkAttributeName, 1).toString(), first->linkURL());
    EXPECT_EQ(storage.attribute(platform::ToolTipAttributeName, 1).toString(), QStringLiteral("Comment: First"));
    EXPECT_FALSE(storage.attribute(platform::LinkAttributeName, 5).isValid()); // missing comment: plain text
    EXPECT_EQ(JXCommentAt(storage, 5), nullptr);
    EXPECT_EQ(storage.attribute(platform::LinkAttributeName, 9).toUrl(), QUrl(QStringLiteral("https://example.com/")));
    EXPECT_EQ(storage.rangeOfComment(last), Range(12, 3));
    EXPECT_EQ(storage.attribute(platform::LinkAttributeName, 13).toString(), last->linkURL()); // exact case again

    // A plain text storage gets the comment attribute alone.
    platform::TextStorage plain(textWithLinks(first, last));
    JXTextStorageCommentedTextStorageAdditions::loadCommentsFromDictionary(plain, comments);
    EXPECT_EQ(JXCommentAt(plain, 0), first);
    EXPECT_FALSE(plain.attribute(platform::LinkAttributeName, 0).isValid());
}

} // namespace
