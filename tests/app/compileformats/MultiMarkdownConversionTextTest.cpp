/*
 * Checks steps that run around a MultiMarkdown conversion: item links are written out as Markdown,
 * comments are gathered into one text and read back, and blank lines are taken out of lists. Each
 * step changes its text in place, apart from the holder, which is built from the comments and,
 * once converted, is used to update those same comment objects. The numbers inside the holder's
 * tags tie each block to its comment.
 */
#include "app/compileformats/PLMMultiMarkdownConversionText.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"

#include <QFont>
#include <QUrl>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::MutableAttributedString;
namespace Steps = PLMMultiMarkdownConversionText;

TEST(MultiMarkdownConversionText, ItemLinksBecomeMarkdownLinksAndOtherLinksStay)
{
    // The ranges below cover "the Scene" (4 to 12), "web" (19 to 21) and "the Other" (27 to 35).
    MutableAttributedString text(QStringLiteral("See the Scene, the web and the Other."));
    const QFont bold = [] {
        QFont font;
        font.setBold(true);
        return font;
    }();
    text.addAttribute(platform::LinkAttributeName, QStringLiteral("plumlnk://AbCd-1"), {4, 9});
    text.addAttribute(platform::FontAttributeName, bold, {4, 9});
    text.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org/")), {19, 3});
    text.addAttribute(platform::LinkAttributeName, QStringLiteral("plumlnk://XY-2"), {27, 9});
    Steps::mmdConvertPlumenerLinksToURLLinksForText(text);
    EXPECT_EQ(
        text.string().toStdString(), "See [the Scene](plumlnk://AbCd-1), the web and [the Other](plumlnk://XY-2).");
    const qsizetype scene = text.string().indexOf(QStringLiteral("Scene"));
    // The link now stands in the text, so its attribute goes, while other attributes such as the
    // font stay.
    EXPECT_FALSE(text.attribute(platform::LinkAttributeName, scene).isValid());
    EXPECT_TRUE(text.attribute(platform::FontAttributeName, scene).value<QFont>().bold());
    EXPECT_EQ(text.attribute(platform::LinkAttributeName, text.string().indexOf(QStringLiteral("web"))).toUrl(),
        QUrl(QStringLiteral("https://example.org/")));
}

TEST(MultiMarkdownConversionText, CommentsTravelInOneHolderAndComeBackConverted)
{
    const JXCommentRef first = JXComment::create(AttributedString(QStringLiteral("First *one*")));
    const JXCommentRef second = JXComment::create(AttributedString(QStringLiteral("Second")));
    // This comment has no block in the converted text and must keep what it had.
    const JXCommentRef lost = JXComment::create(AttributedString(QStringLiteral("Kept")));
    const Steps::CommentsInfo comments {{QStringLiteral("3"), first}, {QStringLiteral("7"), second}};
    EXPECT_EQ(Steps::mmdCommentsTextHolderFromCommentsInfo(comments).string(),
        QStringLiteral(
            "(!::COMMENT::3::)\nFirst *one*\n(!::ENDCOMMENT::)\n(!::COMMENT::7::)\nSecond\n(!::ENDCOMMENT::)"));
    EXPECT_TRUE(Steps::mmdCommentsTextHolderFromCommentsInfo({}).string().isEmpty());

    // As the converter gives it back: one paragraph per comment, the line breaks gone.
    MutableAttributedString converted(QStringLiteral(
        "(!::COMMENT::3::) First one (!::ENDCOMMENT::)\n(!::COMMENT::7::) Second\u2028(!::ENDCOMMENT::)"));
    QFont italic;
    italic.setItalic(true);
    // The opening tag takes 17 characters and a space, so "First" starts at 18 and "one" at 24.
    converted.addAttribute(platform::FontAttributeName, italic, {24, 3});
    // The update reaches the comments through the shared references, so the checks below look at
    // the objects made above.
    Steps::mmdUpdateCommentsInInfo_fromCommentsTextHolder(
        comments + Steps::CommentsInfo {{QStringLiteral("9"), lost}}, converted);
    EXPECT_EQ(first->string(), QStringLiteral("First one"));
    // Offset 6 in the comment is the "o" of "one", which shows that attributes are copied along
    // with the words.
    EXPECT_TRUE(first->text().attribute(platform::FontAttributeName, 6).value<QFont>().italic());
    EXPECT_EQ(second->string(), QStringLiteral("Second"));
    EXPECT_EQ(lost->string(), QStringLiteral("Kept"));
}

TEST(MultiMarkdownConversionText, BlankLinesGoOnlyFromLists)
{
    // Each list line is 9 characters long with its line separator and line break, so the list
    // style on 0 to 17 covers both and stops before "plain". The separator after "plain" must
    // therefore stay.
    MutableAttributedString text(QStringLiteral("\t1.\tone\u2028\n\t2.\ttwo\u2028\nplain\u2028\nend"));
    platform::ParagraphStyle listed;
    listed.setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{decimal}."))});
    text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(listed), {0, 18});
    Steps::removeBlankLinesFromListsAfterMMDConversionInText(text);
    EXPECT_EQ(text.string(), QStringLiteral("\t1.\tone\n\t2.\ttwo\nplain\u2028\nend"));
}
