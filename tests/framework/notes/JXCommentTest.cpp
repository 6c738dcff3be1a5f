/*
 * Exercises JXComment: the values a new note starts with, the notifications its setters post,
 * copying, archiving, and the lookup of notes attached to text. The user's name and the default
 * comment colour live in the process-wide UserDefaults, so tests change them there and the fixture
 * removes them afterwards. The notification test puts counters on a single comment before it calls
 * the setters, then compares totals. Copying and decoding follow one rule: the contents carry
 * over, while the identifier is new and the author is the user set at that moment.
 */
#include "framework/notes/JXComment.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/MutableAttributedString.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;

namespace {

// Sets the user's name for one test and clears it afterwards, with the stored comment colour.
class CommentTest : public ::testing::Test {
protected:
    // Runs even when a test fails, so a name or colour left in the shared defaults cannot change
    // the default text, author or colour that the next test expects.
    void TearDown() override
    {
        setUserName(QString(), QString());
        platform::UserDefaults::standard().removeObject(JXComment::defaultCommentColorKey());
    }

    // An empty part removes its key instead of storing an empty string. setUserName(QString(),
    // "Byron") therefore leaves the last name alone in the defaults, and two empty parts clear
    // both keys.
    static void setUserName(const QString& first, const QString& last)
    {
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        for (const auto& [key, value] : {std::pair {QStringLiteral("PLMUserFirstName"), first},
                 std::pair {QStringLiteral("PLMUserLastName"), last}}) {
            if (value.isEmpty())
                defaults.removeObject(key);
            else
                defaults.setString(key, value);
        }
    }
};

// Counts the notifications of one name that a comment posts.
struct NotificationCounter {
    int count = 0;
    platform::ObserverToken token;
    // The callback holds the address of this object, so a counter has to stay where it was built;
    // the tests keep counters as locals for that reason. Passing the comment as sender limits the
    // count to posts from that one note.
    NotificationCounter(const QString& name, const JXComment* comment)
        : token(platform::observe(name, comment, [this](const platform::Notification&) { ++count; }))
    {
    }
};

TEST_F(CommentTest, NewNotesTakeTheDefaultsOfTheirKind)
{
    const JXCommentRef comment = JXComment::create();
    EXPECT_FALSE(comment->isFootnote());
    EXPECT_FALSE(comment->isCollapsed());
    // -1 means that no number has been assigned. Being a footnote does not change that: the one
    // created below starts with -1 too.
    EXPECT_EQ(comment->footnoteNumber(), -1);
    EXPECT_EQ(comment->color(), JXComment::defaultYellowCommentColor());
    EXPECT_EQ(comment->author(), QString());
    // Without a user name the default text is the date and time alone.
    EXPECT_FALSE(comment->string().isEmpty());
    // A leading space would mean that the separator after the name had been written although there
    // is no name.
    EXPECT_FALSE(comment->string().startsWith(QLatin1Char(' ')));
    EXPECT_TRUE(comment->containsDefaultCommentString());

    const JXCommentRef footnote = JXComment::create(std::nullopt, true);
    EXPECT_TRUE(footnote->isFootnote());
    EXPECT_EQ(footnote->string(), QString());
    EXPECT_EQ(footnote->color(), QColor::fromRgbF(0.96f, 0.96f, 0.96f));
    EXPECT_EQ(footnote->footnoteNumber(), -1);

    const JXCommentRef given = JXComment::create(AttributedString(QStringLiteral("Check this")));
    EXPECT_EQ(given->string(), QStringLiteral("Check this"));
    EXPECT_NE(given->uniqueID(), comment->uniqueID());
}

TEST_F(CommentTest, DefaultTextStartsWithTheUserNameAndIsRecognised)
{
    setUserName(QStringLiteral("Ada"), QStringLiteral("Byron"));
    const JXCommentRef comment = JXComment::create();
    EXPECT_EQ(comment->author(), QStringLiteral("Ada Byron"));
    EXPECT_TRUE(comment->string().startsWith(QStringLiteral("Ada Byron ")));
    EXPECT_TRUE(comment->containsDefaultCommentString());

    struct Case {
        QString text;
        bool expected;
    };
    // The user is still "Ada Byron" here. In the row with another name, mid(10) drops the nine
    // characters of the name and the space after it, which leaves a genuine date and time behind
    // the wrong name. Together the rows ask for the full name somewhere in the text, a separator
    // after it and then a date.
    const Case cases[] = {
        {QString(), false}, {QStringLiteral("Ada Byron"), false}, // ends with the name
        {QStringLiteral("Ada Byron "), false}, // nothing after the separator
        {QStringLiteral("Ada Byron wrote this"), false}, // not a date
        {QStringLiteral("Someone else ") + JXComment::defaultCommentString().mid(10), false}, // no name
        {QStringLiteral("Note: ") + JXComment::defaultCommentString(), true}, // the name may come later
    };
    for (const Case& testCase : cases) {
        comment->setText(AttributedString(testCase.text));
        EXPECT_EQ(comment->containsDefaultCommentString(), testCase.expected) << testCase.text.toStdString();
    }

    // Only one name part set: the name is that part.
    setUserName(QString(), QStringLiteral("Byron"));
    // Joining both parts with a fixed space would give " Byron" here.
    EXPECT_EQ(JXComment::currentUserFullName(), QStringLiteral("Byron"));
}

TEST_F(CommentTest, SettersPostTheirNotifications)
{
    const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("A")));
    // The four counters watch different notification names of the same comment. They have to exist
    // before the first setter runs, since earlier posts are not counted.
    NotificationCounter text(JXCommentTextDidChangeNotification, comment.get());
    NotificationCounter footnote(JXCommentIsFootnoteDidChangeNotification, comment.get());
    NotificationCounter color(JXCommentColorDidChangeNotification, comment.get());
    NotificationCounter collapsed(JXCommentDidExpandOrCollapseNotification, comment.get());

    comment->setText(comment->text()); // the very object: nothing
    EXPECT_EQ(text.count, 0);
    comment->setText(AttributedString(QStringLiteral("A"))); // equal, but another object
    EXPECT_EQ(text.count, 1);

    // Unchanged values still post; changing the footnote flag leaves the colour alone.
    const QColor before = comment->color();
    comment->setFootnote(false);
    comment->setFootnote(true);
    comment->setColor(comment->color());
    comment->setCollapsed(false);
    EXPECT_EQ(footnote.count, 2);
    EXPECT_EQ(color.count, 1);
    EXPECT_EQ(collapsed.count, 1);
    EXPECT_EQ(comment->color(), before);

    // The plain stores post nothing.
    comment->setUniqueID(QStringLiteral("X"));
    comment->setFootnoteNumber(4);
    comment->setAuthor(QStringLiteral("B"));
    // Five is the sum so far: one text, two footnote, one colour and one collapse notification. A
    // higher total would mean that one of the three setters just called had posted.
    EXPECT_EQ(text.count + footnote.count + color.count + collapsed.count, 5);
}

TEST_F(CommentTest, CopyIsANewNoteWithTheSameContents)
{
    const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("Text")), true);
    // The values set here differ from those a new footnote starts with, so a copy that fell back
    // to a default would be noticed.
    comment->setColor(Qt::red);
    comment->setFootnoteNumber(3);
    comment->setCollapsed(true);
    comment->setAuthor(QStringLiteral("Someone"));
    // Changing the user between setAuthor() and copy() shows where the copy's author comes from:
    // the current user, not the "Someone" stored in the original.
    setUserName(QStringLiteral("Copier"), QString());

    const JXCommentRef copy = comment->copy();
    EXPECT_NE(copy.get(), comment.get());
    EXPECT_NE(copy->uniqueID(), comment->uniqueID());
    EXPECT_EQ(copy->text(), comment->text());
    EXPECT_TRUE(copy->isFootnote());
    EXPECT_EQ(copy->color(), QColor(Qt::red));
    EXPECT_EQ(copy->footnoteNumber(), 3);
    EXPECT_TRUE(copy->isCollapsed());
    EXPECT_EQ(copy->author(), QStringLiteral("Copier"));
}

TEST_F(CommentTest, LinkTooltipAndIdentifierForms)
{
    const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("Look")));
    // The pattern covers the whole string: 8, 4, 4, 4 and 12 upper-case hexadecimal digits, which
    // makes 36 characters with the four hyphens.
    const QRegularExpression uuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    EXPECT_TRUE(uuid.match(comment->uniqueID()).hasMatch()) << comment->uniqueID().toStdString();
    EXPECT_EQ(comment->linkURL(), QStringLiteral("plumcmt://") + comment->uniqueID());
    // The identifier sits where a URL has its host, a part that QUrl turns to lower case. A
    // mixed-case identifier shows that linkURL() leaves the case alone.
    comment->setUniqueID(QStringLiteral("AbC-1"));
    EXPECT_EQ(comment->linkURL(), QStringLiteral("plumcmt://AbC-1")); // character for character
    EXPECT_EQ(comment->tooltipString(), QStringLiteral("Comment: Look"));
    // The prefix depends on the flag at the time of the call, so the same note changes its tooltip
    // once it becomes a footnote.
    comment->setFootnote(true);
    EXPECT_EQ(comment->tooltipString(), QStringLiteral("Footnote: Look"));
}

TEST_F(CommentTest, DefaultCommentColourFollowsTheLastPick)
{
    // This holds while no colour is stored; one left over from another test would make it fail.
    EXPECT_EQ(JXComment::defaultCommentColor(), QColor::fromRgbF(1.0f, 0.96f, 0.8f));
    JXComment::setDefaultCommentColor(QColor::fromRgbF(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(JXComment::defaultCommentColor(), QColor::fromRgbF(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(JXComment::create()->color(), QColor::fromRgbF(0.5f, 0.25f, 1.0f));
    // Passing an invalid colour is the way to reset: the yellow default applies again afterwards.
    JXComment::setDefaultCommentColor(QColor());
    EXPECT_EQ(JXComment::defaultCommentColor(), JXComment::defaultYellowCommentColor());
    // A stored value that is not a colour counts as absent.
    platform::UserDefaults::standard().setString(JXComment::defaultCommentColorKey(), QStringLiteral("purple"));
    EXPECT_EQ(JXComment::defaultCommentColor(), JXComment::defaultYellowCommentColor());
}

TEST_F(CommentTest, CommentsInTextAreComparedByIdentity)
{
    const JXCommentRef first = JXComment::create(AttributedString(QStringLiteral("Same")));
    const JXCommentRef second = JXComment::create(AttributedString(QStringLiteral("Same")));
    // Text and identifier now agree, so the notes differ only as objects. If the attribute values
    // were compared by contents, the two adjoining runs could count as one run of six characters,
    // and the ranges below would be wrong.
    second->setUniqueID(first->uniqueID());

    platform::MutableAttributedString text(QStringLiteral("abcdef"));
    text.addAttribute(JXCommentAttributeName, platform::identityValue(first), Range(0, 3));
    text.addAttribute(JXCommentAttributeName, platform::identityValue(second), Range(3, 3));
    Range run;
    EXPECT_EQ(JXCommentAt(text, 1, &run), first);
    EXPECT_EQ(run, Range(0, 3));
    EXPECT_EQ(JXCommentAt(text, 4, &run), second);
    EXPECT_EQ(run, Range(3, 3));
    // Index 6 equals the length of the text, one past its last character. The lookup answers null
    // there.
    EXPECT_EQ(JXCommentAt(text, 6), nullptr);
}

} // namespace

namespace {

TEST_F(CommentTest, ArchivesDecodeAsNewNotesWithTheSameContents)
{
    const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("Archived \u00e9")), true);
    comment->setColor(QColor::fromRgbF(0.2f, 0.4f, 0.6f));
    comment->setFootnoteNumber(7);
    comment->setCollapsed(true);
    comment->setAuthor(QStringLiteral("Someone"));
    const QVariantMap archive = comment->encodeWithCoder();
    // Ties the archive to mutableKeys(): a key added to that list without being encoded, or the
    // other way round, breaks the count.
    EXPECT_EQ(QStringList(archive.keys()).size(), JXComment::mutableKeys().size());

    // The name is set after encoding, so "Decoder" can reach the decoded note only from the
    // defaults, not from the archive.
    setUserName(QStringLiteral("Decoder"), QString());
    const JXCommentRef decoded = JXComment::initWithCoder(archive);
    EXPECT_EQ(decoded->string(), comment->string());
    EXPECT_TRUE(decoded->isFootnote());
    EXPECT_EQ(decoded->color(), comment->color());
    EXPECT_EQ(decoded->footnoteNumber(), 7);
    EXPECT_TRUE(decoded->isCollapsed());
    EXPECT_NE(decoded->uniqueID(), comment->uniqueID());
    EXPECT_EQ(decoded->author(), QStringLiteral("Decoder"));

    // Missing or mistyped values: no text, no colour, flags off, no number.
    const JXCommentRef sparse = JXComment::initWithCoder(
        {{QStringLiteral("footnote"), QStringLiteral("YES")}, {QStringLiteral("footnoteNumber"), QStringLiteral("3")}});
    // QVariant itself would convert these strings, "YES" to true and "3" to 3. Getting false and
    // -1 shows that the decoder looks at the stored type first.
    EXPECT_EQ(sparse->string(), QString());
    // No colour in the archive means no colour in the note; the default of a newly created note
    // does not step in.
    EXPECT_FALSE(sparse->color().isValid());
    EXPECT_FALSE(sparse->isFootnote());
    EXPECT_EQ(sparse->footnoteNumber(), -1);
    EXPECT_FALSE(sparse->isCollapsed());
}

} // namespace
