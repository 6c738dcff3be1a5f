/*
 * Exercises a text storage that keeps a running word count, a list of comments anchored to ranges,
 * and paragraph attributes that it repairs after edits. The word tests compare the running count
 * with a full recount of the text and check the change that each notification reports. The comment
 * tests follow one anchor through typing, pasting, deleting and copying, where comments are told
 * apart by object and not by content. The repair tests build inconsistent attributes first and
 * then make an edit, since construction alone leaves them as they are.
 */
#include "framework/text/JXTextStorage.h"

#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXWordCounting.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextList.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// The statistics and comments notifications one storage posts.
struct StorageEvents {
    QList<std::pair<qint64, qint64>> statistics; // changed words, changed characters
    int commentsChanges = 0;
    platform::ObserverToken statisticsToken;
    platform::ObserverToken commentsToken;

    // The observers hold this, so the object must stay where it was built. The list and the
    // counter are declared before the tokens and are therefore ready before an observer can run.
    explicit StorageEvents(const JXTextStorage& storage)
        : statisticsToken(platform::observe(JXTextStorageStatisticsDidChangeNotification, &storage,
            [this](const platform::Notification& notification) {
                statistics.append({notification.userInfo.value(JXTextStorageChangedWordsCountKey).toLongLong(),
                    notification.userInfo.value(JXTextStorageChangedCharactersCountKey).toLongLong()});
            }))
        , commentsToken(platform::observe(JXTextStorageCommentsDidChangeNotification, &storage,
              [this](const platform::Notification&) { ++commentsChanges; }))
    {
    }
};

// Counts the whole text afresh under the storage's current hyphen rule, without using the running
// count that it is compared with.
qint64 fullCount(const JXTextStorage& storage)
{
    return JXWordCounting::wordCountForRange(
        storage.string(), Range(0, storage.length()), storage.countsHyphenatedWordsSeparately());
}

JXCommentRef commentAt(const JXTextStorage& storage, qsizetype index)
{
    return JXCommentAt(storage, index);
}

TEST(TextStorageWords, EditsPostTheChangeInWordsAndCharacters)
{
    struct Case {
        const char* text;
        Range range;
        const char* replacement;
        qint64 changedWords;
        qint64 changedCharacters;
    };
    // Characters are UTF-16 units: a space and an emoji add 3 but no word. Removing five units
    // from "one two three" leaves "wo three", so the change is -1 word and -5 characters. An edit
    // may also change words outside its range, as when a hyphen between "a" and "b" joins them
    // into one. Chinese text is split into words and not characters, so five characters give three
    // words.
    const Case cases[] = {
        {"well-known", Range(5, 0), "un", 0, 2}, // well-unknown
        {"one two three", Range(3, 1), "", -1, -1}, // onetwo three
        {"onetwo three", Range(3, 0), " ", 1, 1}, // one two three
        {"one two three", Range(4, 3), "six", 0, 0}, // equal length
        {"one two three", Range(0, 5), "", -1, -5}, // "wo three"
        {"one two three", Range(0, 8), "", -2, -8}, {"a b", Range(1, 1), "-", -1, 0}, // a-b joins
        {"a-b", Range(1, 1), "\u2014", 1, 0}, // an em dash splits
        {"", Range(0, 0), "\u6211\u4eec\u662f\u5b66\u751f", 3, 5}, {"x", Range(1, 0), " \U0001F600", 0, 3},
        {"word", Range(4, 0), "\u0301", 0, 1}, // a combining mark joins the word
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        JXTextStorage storage(QString::fromUtf8(testCase.text));
        // Watching starts after construction, so the only event expected is that of the
        // replacement.
        StorageEvents events(storage);
        const qint64 before = storage.wordCount();
        storage.replaceCharacters(testCase.range, QString::fromUtf8(testCase.replacement));
        // One notification comes even when both changes are zero, as with "six" for "two".
        ASSERT_EQ(events.statistics.size(), 1);
        EXPECT_EQ(events.statistics[0].first, testCase.changedWords);
        EXPECT_EQ(events.statistics[0].second, testCase.changedCharacters);
        EXPECT_EQ(storage.wordCount(), before + testCase.changedWords);
        EXPECT_EQ(storage.wordCount(), fullCount(storage));
    }
}

// Random edits from fragments that exercise every word rule; after each one the running count must equal
// a count of the whole text.
TEST(TextStorageWords, RunningCountEqualsAFullRecountAfterRandomEdits)
{
    // Many pieces count differently depending on their neighbours: a lone combining mark, a
    // joiner, an apostrophe or a full stop may extend the word before it, join two words or count
    // as nothing. Random order puts such pieces next to each other across edit boundaries.
    const QStringList fragments = {QStringLiteral("word"), QStringLiteral(" "), QStringLiteral("-"),
        QStringLiteral("--"), QStringLiteral("well-known"), QStringLiteral("can't"), QStringLiteral("it\u2019s"),
        QStringLiteral("3.14"), QStringLiteral("1,000"), QStringLiteral("."), QStringLiteral(","), QStringLiteral("\n"),
        QStringLiteral("\r\n"), QStringLiteral("\t"), QStringLiteral("\u2014"), QStringLiteral("\u6211\u4eec\u662f"),
        QStringLiteral("\u5b66\u751f"), QStringLiteral("\u3002"),
        QStringLiteral("\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35"), QStringLiteral("\U0001F600"),
        QStringLiteral("\U0001F468\u200D\U0001F469"), QStringLiteral("\U0001F1EB\U0001F1F7"), QStringLiteral("\u0301"),
        QStringLiteral("\u200D"), QStringLiteral("e"), QStringLiteral("_"), QStringLiteral("'"), QStringLiteral("a-b"),
        QStringLiteral("\u00a0"), QStringLiteral("x\u00b2")};

    for (const bool hyphensSeparately : {false, true}) {
        SCOPED_TRACE(hyphensSeparately ? "hyphens counted separately" : "default rule");
        // The fixed seed gives the same edits on each run, so a failure can be repeated by its
        // edit number. Both hyphen rules see the same sequence.
        QRandomGenerator random(20240611);
        JXTextStorage storage;
        storage.setCountsHyphenatedWordsSeparately(hyphensSeparately);
        for (int edit = 0; edit < 2000; ++edit) {
            const qsizetype length = storage.length();
            // Edits never split a surrogate pair: pick positions on code point boundaries.
            auto boundary = [&](qsizetype position) {
                if (position > 0 && position < length && storage.string().at(position).isLowSurrogate())
                    --position;
                return position;
            };
            // bounded() excludes its upper limit, so length + 1 makes an insertion at the very end
            // possible.
            const qsizetype location = boundary(qsizetype(random.bounded(int(length + 1))));
            qsizetype end = location;
            // About one edit in three replaces up to 11 units; the others only insert. The end is
            // clamped to the text and can't fall before location, since location is itself a code
            // point boundary.
            if (length > 0 && random.bounded(3) == 0)
                end = boundary(std::min(length, location + qsizetype(random.bounded(12))));
            QString replacement;
            // A text shorter than 20 units gets new pieces in every edit, which lets it grow from
            // empty. Beyond that, about a quarter of the edits bring no new pieces and so delete,
            // or change nothing when the range is empty as well.
            if (random.bounded(4) != 0 || length < 20) {
                for (int piece = int(random.bounded(3)) + 1; piece > 0; --piece)
                    replacement += fragments[int(random.bounded(int(fragments.size())))];
            }
            // Some edits put the replaced characters back around a change inside them, as a whole table
            // written back does: only the change counts as edited.
            if (end > location && random.bounded(3) == 0) {
                // With "abcd" kept and "X" going in at 2, the replacement is "abXcd": the range
                // spans four units while only one is new.
                const QString kept = storage.string().mid(location, end - location);
                qsizetype inside = qsizetype(random.bounded(int(kept.size() + 1)));
                if (inside > 0 && inside < kept.size() && kept.at(inside).isLowSurrogate())
                    --inside;
                replacement = kept.left(inside) + replacement + kept.mid(inside);
            }
            storage.replaceCharacters(Range(location, end - location), replacement);
            // A running count that is wrong once stays wrong, so the test stops at the first edit
            // that differs and prints the text it left.
            ASSERT_EQ(storage.wordCount(), fullCount(storage))
                << "edit " << edit << " at " << location << ": " << storage.string().toStdString();
        }
        // Makes sure that the text really grew, so that the comparisons did not run on nearly
        // empty strings alone.
        EXPECT_GT(storage.wordCount(), 50);
    }
}

// Many replacements in one batch leave the text and the running count as the same edits made one by one
// (the last first), with one notification of their sum; edits near each other and far apart alike.
TEST(TextStorageWords, BatchedReplacementsEqualSingleEdits)
{
    // Quotes, hyphens, digits and Chinese text make words whose count can change when one or two
    // of their characters are replaced.
    const QStringList words = {QStringLiteral("word"), QStringLiteral("it\u2019s"), QStringLiteral("\u201Cso\u201D"),
        QStringLiteral("well-known"), QStringLiteral("\u6211\u4eec"), QStringLiteral("3.14")};
    const QStringList replacements = {QStringLiteral("'"), QStringLiteral("\""), QString(), QStringLiteral(" "),
        QStringLiteral("-"), QStringLiteral("x y"), QStringLiteral("\u2014")};
    for (const bool hyphensSeparately : {false, true}) {
        QRandomGenerator random(20261230);
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE(round);
            QString text;
            for (int word = int(random.bounded(400)) + 1; word > 0; --word)
                text += words[int(random.bounded(int(words.size())))] + (random.bounded(9) == 0 ? u'\n' : u' ');
            QList<std::pair<Range, QString>> edits;
            // Gaps from none to far beyond the stretch that is counted as one.
            const int spread = round % 2 == 0 ? 6 : 700;
            // Ranges ascend and do not overlap, with at least one untouched character between
            // them: an edit at 4 of length 2 moves the position to 6, and the next starts at 7 or
            // later. Lengths run from 0 to 2, cut at the end of the text.
            for (qsizetype at = qsizetype(random.bounded(spread)); at < text.size();
                 at += qsizetype(random.bounded(spread)) + 1) {
                const qsizetype length = std::min<qsizetype>(qsizetype(random.bounded(3)), text.size() - at);
                edits.append({Range(at, length), replacements[int(random.bounded(int(replacements.size())))]});
                at += length;
            }
            JXTextStorage batched;
            JXTextStorage single;
            batched.setCountsHyphenatedWordsSeparately(hyphensSeparately);
            single.setCountsHyphenatedWordsSeparately(hyphensSeparately);
            batched.replaceCharacters(Range(0, 0), text);
            single.replaceCharacters(Range(0, 0), text);
            // Taken after the text has gone in and before the observer starts, so the count and
            // the events cover the batch alone.
            const qint64 before = batched.wordCount();
            StorageEvents events(batched);
            batched.replaceCharactersInRanges(edits);
            // The ranges all refer to the text before the batch. Going from the last to the first
            // keeps the positions of those still to come valid, since a replacement shifts only
            // what follows it.
            for (auto it = edits.crbegin(); it != edits.crend(); ++it)
                single.replaceCharacters(it->first, it->second);
            ASSERT_EQ(batched.string(), single.string());
            EXPECT_EQ(batched.wordCount(), fullCount(batched));
            EXPECT_EQ(batched.wordCount(), single.wordCount());
            ASSERT_EQ(events.statistics.size(), 1);
            // The sum for the whole batch is reported, in words here and in characters below.
            EXPECT_EQ(events.statistics[0].first, batched.wordCount() - before);
            EXPECT_EQ(events.statistics[0].second, batched.length() - text.size());
        }
    }
    // Ranges out of order are made one by one, the last first.
    JXTextStorage storage(QStringLiteral("one two three"));
    // "1 1" is as long as "one", so Range(8, 5) still names "three" after the front has been
    // replaced. The result has four words where there were three.
    storage.replaceCharactersInRanges({{Range(8, 5), QStringLiteral("3")}, {Range(0, 3), QStringLiteral("1 1")}});
    EXPECT_EQ(storage.string(), QStringLiteral("1 1 two 3"));
    EXPECT_EQ(storage.wordCount(), 4);
}

TEST(TextStorageWords, ConstructorsCountWithoutPosting)
{
    JXTextStorage plain(QStringLiteral("one two three"));
    EXPECT_EQ(plain.wordCount(), 3);
    EXPECT_EQ(JXTextStorage(AttributedString(QStringLiteral("a b"))).wordCount(), 2);
    // A known count is taken as given.
    EXPECT_EQ(JXTextStorage(AttributedString(QStringLiteral("a b")), 42).wordCount(), 42);
    // Switching the rule keeps the count until someone recounts.
    JXTextStorage hyphenated(QStringLiteral("well-known"));
    // The setter changes the rule but leaves the stored count at 1; counting a range applies the
    // new rule at once and finds 2.
    hyphenated.setCountsHyphenatedWordsSeparately(true);
    EXPECT_EQ(hyphenated.wordCount(), 1);
    EXPECT_EQ(hyphenated.wordCountForRange(Range(0, 10)), 2);
    // The text is 10 units long. A range that runs one past it is not shortened to fit but counts
    // as nothing.
    EXPECT_EQ(hyphenated.wordCountForRange(Range(0, 11)), 0); // beyond the text
}

TEST(TextStorageWords, NegativeCountIsRepairedByARecount)
{
    // A count given by the caller that is too small goes below zero at the next deletion.
    JXTextStorage storage(AttributedString(QStringLiteral("one two three")), 0);
    StorageEvents events(storage);
    // Deleting "one " takes one word from a stored count of 0, which would give -1. The storage
    // recounts instead and finds 2, and the notification reports the step from 0 to 2 rather than
    // the loss of one word.
    storage.replaceCharacters(Range(0, 4), QString());
    EXPECT_EQ(storage.wordCount(), 2);
    ASSERT_EQ(events.statistics.size(), 1);
    EXPECT_EQ(events.statistics[0].first, 2);
}

// The sample is 19 units long. The anchor takes 7 to 12, with a space at 6 and another at 13, and
// the positions in the tests below count from there.
class TextStorageComments : public ::testing::Test {
protected:
    // "before [anchor] after" with a comment over "anchor".
    void SetUp() override
    {
        storage = std::make_unique<JXTextStorage>(QStringLiteral("before anchor after"));
        comment = storage->addComment_atRange(AttributedString(QStringLiteral("Note")), Range(7, 6));
    }

    std::unique_ptr<JXTextStorage> storage;
    JXCommentRef comment;
};

TEST_F(TextStorageComments, AnchorsCarryLinkAndToolTipAndAreListed)
{
    EXPECT_EQ(storage->comments(), QList<JXCommentRef>({comment}));
    EXPECT_EQ(storage->rangeOfComment(comment), Range(7, 6));
    // The caller gave only the comment's text and range; the storage set the link and the tool tip
    // over the anchor itself.
    EXPECT_EQ(storage->attribute(platform::LinkAttributeName, 9).toString(), comment->linkURL());
    EXPECT_EQ(storage->attribute(platform::ToolTipAttributeName, 9).toString(), QStringLiteral("Comment: Note"));

    // A comment with the same text and ID that is not this object is not found.
    const JXCommentRef lookalike = JXComment::create(AttributedString(QStringLiteral("Note")));
    lookalike->setUniqueID(comment->uniqueID());
    EXPECT_TRUE(storage->rangeOfComment(lookalike).isNotFound());

    // A comment can be made without text. This one is added second but stands at the start of the
    // text, so it comes first in the list.
    const JXCommentRef footnote = storage->addFootnoteComment_atRange(std::nullopt, Range(0, 6));
    EXPECT_TRUE(footnote->isFootnote());
    EXPECT_EQ(storage->comments(), QList<JXCommentRef>({footnote, comment})); // in text order
}

TEST_F(TextStorageComments, TypingInsideAnAnchorExtendsItButNotAtItsEdges)
{
    StorageEvents events(*storage);
    // A plain string takes the attributes around it, so the two letters become part of the anchor,
    // which grows from 6 to 8 units.
    storage->replaceCharacters(Range(10, 0), QStringLiteral("XY")); // anc|XY|hor
    EXPECT_EQ(storage->rangeOfComment(comment), Range(7, 8));
    EXPECT_EQ(storage->attribute(platform::LinkAttributeName, 10).toString(), comment->linkURL());
    EXPECT_EQ(events.commentsChanges, 0); // no rebuild for typing

    // Typed with the typing attributes a text view has at the anchor's edges, which carry no comment.
    storage->replaceCharacters(Range(7, 0), AttributedString(QStringLiteral("<"))); // just before the anchor
    // The "<" has moved the anchor to 8 to 15, so 16 is the first position after it. Both
    // characters are attributed strings that bring no comment of their own, and the anchor does
    // not spread over them.
    storage->replaceCharacters(Range(16, 0), AttributedString(QStringLiteral(">"))); // just after it
    EXPECT_EQ(storage->rangeOfComment(comment), Range(8, 8));
    EXPECT_EQ(commentAt(*storage, 7), nullptr);
    EXPECT_EQ(commentAt(*storage, 16), nullptr);
}

TEST_F(TextStorageComments, TextPastedInsideAnAnchorLosesInlineNotes)
{
    MutableAttributedString pasted(QStringLiteral("ins"));
    // The annotation covers all three pasted characters and the footnote mark only the middle one,
    // so both full and partial cover are tried.
    pasted.addAttribute(JXAnnotationAttributeName, QColor(Qt::red), Range(0, 3));
    pasted.addAttribute(JXFootnoteAttributeName, qint64(1), Range(1, 1));
    storage->replaceCharacters(Range(9, 0), pasted);
    EXPECT_EQ(storage->rangeOfComment(comment), Range(7, 9));
    // The pasted characters now sit at 9 to 11. They take on the surrounding comment, and the
    // anchor grows from 6 to 9 units.
    for (qsizetype index = 9; index < 12; ++index) {
        EXPECT_EQ(commentAt(*storage, index), comment);
        EXPECT_FALSE(storage->attribute(JXAnnotationAttributeName, index).isValid());
        EXPECT_FALSE(storage->attribute(JXFootnoteAttributeName, index).isValid());
    }
}

TEST_F(TextStorageComments, PastingAnotherWholeAnchorCutsTheFirst)
{
    const JXCommentRef other = JXComment::create(AttributedString(QStringLiteral("Other")));
    MutableAttributedString pasted(QStringLiteral("PASTE"));
    // Only the comment attribute is set on the pasted text. The link found at 12 further down
    // shows that the storage adds it when the text arrives.
    pasted.addAttribute(JXCommentAttributeName, platform::identityValue(other), Range(0, 5));
    StorageEvents events(*storage);
    storage->replaceCharacters(Range(10, 0), pasted); // anc|PASTE|hor
    // "anc" at 7 to 9 keeps the first comment, the pasted text fills 10 to 14, and "hor" from 15
    // on loses it. Otherwise the first comment would have two separate stretches with another
    // between them.
    EXPECT_EQ(storage->rangeOfComment(comment), Range(7, 3));
    EXPECT_EQ(storage->rangeOfComment(other), Range(10, 5));
    EXPECT_EQ(commentAt(*storage, 15), nullptr); // "hor" lost the first comment
    EXPECT_FALSE(storage->attribute(platform::LinkAttributeName, 15).isValid());
    EXPECT_EQ(storage->attribute(platform::LinkAttributeName, 12).toString(), other->linkURL());
    EXPECT_EQ(storage->comments(), QList<JXCommentRef>({comment, other}));
    EXPECT_EQ(events.commentsChanges, 1);
}

TEST_F(TextStorageComments, DeletingAWholeAnchorRemovesTheCommentPartOfItDoesNot)
{
    StorageEvents events(*storage);
    // Removes "nc" from the anchor and leaves "ahor", which is enough to keep the comment; its
    // list is unchanged and nothing is posted.
    storage->replaceCharacters(Range(8, 2), QString());
    EXPECT_EQ(storage->comments().size(), 1);
    EXPECT_EQ(events.commentsChanges, 0);
    EXPECT_EQ(storage->rangeOfComment(comment), Range(7, 4));

    // The rest of the anchor takes 7 to 10, so this range covers it together with the space on
    // either side.
    storage->replaceCharacters(Range(6, 6), QString()); // " anch" with the whole anchor
    EXPECT_TRUE(storage->comments().isEmpty());
    EXPECT_EQ(events.commentsChanges, 1);
    EXPECT_TRUE(storage->rangeOfComment(comment).isNotFound());
}

TEST_F(TextStorageComments, RemovingCommentsTakesWholeAnchors)
{
    StorageEvents events(*storage);
    // One character inside the anchor is enough: the comment goes from the whole of 7 to 12, and
    // the link and the tool tip go with it.
    storage->removeCommentsAtRange(Range(9, 1));
    EXPECT_TRUE(storage->comments().isEmpty());
    EXPECT_EQ(events.commentsChanges, 1);
    for (qsizetype index = 0; index < storage->length(); ++index) {
        EXPECT_EQ(commentAt(*storage, index), nullptr);
        EXPECT_FALSE(storage->attribute(platform::LinkAttributeName, index).isValid());
        EXPECT_FALSE(storage->attribute(platform::ToolTipAttributeName, index).isValid());
    }
    // Empty ranges and ranges beyond the text do nothing.
    storage->addComment_atRange(std::nullopt, Range(0, 6));
    // Position 2 is inside the new anchor, but a range of length zero selects no comment.
    storage->removeCommentsAtRange(Range(2, 0));
    storage->removeCommentsAtRange(Range(storage->length(), 3));
    EXPECT_EQ(storage->comments().size(), 1);
}

TEST_F(TextStorageComments, SettingCommentTextPutsACopyOverTheAnchor)
{
    // The storage does not edit the comment object, which other texts may share. It puts a new
    // object with a new ID over the same anchor and updates the link to match.
    storage->setCommentText_forCommentAtRange(AttributedString(QStringLiteral("Changed")), Range(7, 6));
    const JXCommentRef changed = commentAt(*storage, 7);
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed, comment);
    EXPECT_NE(changed->uniqueID(), comment->uniqueID());
    EXPECT_EQ(changed->string(), QStringLiteral("Changed"));
    EXPECT_EQ(comment->string(), QStringLiteral("Note")); // the former object is left as it was
    EXPECT_EQ(storage->comments(), QList<JXCommentRef>({changed}));
    EXPECT_EQ(storage->attribute(platform::LinkAttributeName, 12).toString(), changed->linkURL());

    storage->setCommentText_forCommentAtRange(AttributedString(QStringLiteral("No")), Range(0, 3)); // no comment
    // The range starts at the anchor but is empty, so the comment found there afterwards is still
    // the one set before.
    storage->setCommentText_forCommentAtRange(AttributedString(QStringLiteral("No")), Range(7, 0));
    EXPECT_EQ(commentAt(*storage, 7), changed);
}

TEST_F(TextStorageComments, AnAnchorCopiedElsewhereBecomesASecondComment)
{
    // The substring carries the same comment object as the original anchor, not a copy of it.
    const AttributedString anchor = storage->attributedSubstring(Range(7, 6));
    StorageEvents events(*storage);
    storage->replaceCharacters(Range(storage->length(), 0), anchor);
    ASSERT_EQ(storage->comments().size(), 2);
    EXPECT_EQ(storage->comments()[0], comment);
    // The object already has an anchor in this text, so the second anchor gets a copy with its own
    // ID and link. Without that, one comment would stand for two ranges. The first anchor keeps
    // the original object.
    const JXCommentRef copy = storage->comments()[1];
    EXPECT_NE(copy, comment);
    EXPECT_NE(copy->uniqueID(), comment->uniqueID());
    EXPECT_EQ(copy->string(), comment->string());
    EXPECT_EQ(storage->rangeOfComment(copy), Range(19, 6));
    EXPECT_EQ(storage->attribute(platform::LinkAttributeName, 20).toString(), copy->linkURL());
    EXPECT_EQ(events.commentsChanges, 1);
}

TEST_F(TextStorageComments, ListsFollowTheTextOnConstruction)
{
    // Takes the storage's text and attributes as a plain attributed string. The comments live in
    // the attributes, so a storage built from it finds them again, while one built from the bare
    // characters finds none.
    const AttributedString copied = *storage;
    JXTextStorage fromAttributed(copied);
    EXPECT_EQ(fromAttributed.comments(), QList<JXCommentRef>({comment})); // same objects, shared
    JXTextStorage fromString(copied.string());
    EXPECT_TRUE(fromString.comments().isEmpty());
}

TEST(TextStorageFixUps, ParagraphAttributesCoverWholeParagraphs)
{
    // Marks a paragraph as a list item, which changes how an ID missing at its start is treated.
    const auto listStyle = [] {
        platform::ParagraphStyle style;
        style.setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{decimal}."))});
        return QVariant::fromValue(style);
    }();
    struct Case {
        const char* name;
        // The first paragraph is seven units long with its line feed, so Range(0, 2) with Range(2,
        // 5) covers it exactly and "next" begins at 7.
        std::function<void(MutableAttributedString&)> prepare; // over "abcdef\nnext" (paragraph 0..7)
        QVariant expectedStyleID;
        QVariant expectedKeepWithNext;
    };
    // The start of the paragraph decides for all of it. With X on "ab" and Y on the rest, X wins;
    // with nothing on "ab" and X on the rest, X is removed. A list item is the exception, since
    // its first characters may be a marker without an ID. For keep-with-next, a 0 at the start
    // counts as no value and clears the 1 that follows it.
    const Case cases[] = {
        {"first character's ID wins",
            [](MutableAttributedString& text) {
                text.addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("X"), Range(0, 2));
                text.addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("Y"), Range(2, 5));
            },
            QStringLiteral("X"), QVariant()},
        {"list marker without ID takes the text's",
            [&](MutableAttributedString& text) {
                text.addAttribute(platform::ParagraphStyleAttributeName, listStyle, Range(0, 7));
                text.addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("X"), Range(2, 5));
            },
            QStringLiteral("X"), QVariant()},
        {"plain paragraph without ID at its start loses every ID",
            [](MutableAttributedString& text) {
                text.addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("X"), Range(2, 5));
            },
            QVariant(), QVariant()},
        {"keep-with-next 2 at the start covers the paragraph",
            [](MutableAttributedString& text) {
                text.addAttribute(JXKeepWithNextAttributeName, qint64(2), Range(0, 1));
            },
            QVariant(), qint64(2)},
        {"keep-with-next 0 at the start removes it",
            [](MutableAttributedString& text) {
                text.addAttribute(JXKeepWithNextAttributeName, qint64(0), Range(0, 1));
                text.addAttribute(JXKeepWithNextAttributeName, qint64(1), Range(1, 6));
            },
            QVariant(), QVariant()},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        MutableAttributedString text(QStringLiteral("abcdef\nnext"));
        testCase.prepare(text);
        JXTextStorage storage(text);
        // The replacement has the same length, so the positions below still hold. It touches one
        // character, yet the repair reaches the whole paragraph.
        storage.replaceCharacters(Range(3, 1), QStringLiteral("D")); // an edit inside the first paragraph
        for (qsizetype index = 0; index < 7; ++index) {
            // An invalid QVariant in the table stands for an attribute that must be absent.
            EXPECT_TRUE(platform::attributeValuesEqual(
                storage.attribute(JXParagraphStyleIDAttributeName, index), testCase.expectedStyleID))
                << index;
            EXPECT_TRUE(platform::attributeValuesEqual(
                storage.attribute(JXKeepWithNextAttributeName, index), testCase.expectedKeepWithNext))
                << index;
        }
        // The repair ends at the paragraph's line feed and does not spread into "next".
        EXPECT_FALSE(storage.attribute(JXParagraphStyleIDAttributeName, 8).isValid()); // the next paragraph
    }
}

TEST(TextStorageFixUps, MathMLStaysOnlyOnAttachments)
{
    MutableAttributedString text(QStringLiteral("x\uFFFCy"));
    // Only the middle character, the object replacement character, carries an attachment, while
    // the MathML below is laid over all three.
    text.addAttribute(
        platform::AttachmentAttributeName, QVariant::fromValue(platform::TextAttachment::make()), Range(1, 1));
    text.addAttribute(JXImageMathMLAttributeName, QStringLiteral("<math/>"), Range(0, 3));
    JXTextStorage storage(text);
    EXPECT_TRUE(storage.attribute(JXImageMathMLAttributeName, 0).isValid()); // not repaired until edited
    // Changing a colour is enough to set off the repair; no characters need to change. It strips
    // the MathML at 0 and 2 and leaves it at 1, where the attachment is.
    storage.addAttribute(platform::ForegroundColorAttributeName, QColor(Qt::red), Range(0, 3));
    EXPECT_FALSE(storage.attribute(JXImageMathMLAttributeName, 0).isValid());
    EXPECT_TRUE(storage.attribute(JXImageMathMLAttributeName, 1).isValid());
    EXPECT_FALSE(storage.attribute(JXImageMathMLAttributeName, 2).isValid());
}

TEST(TextStorageComponents, CountsMembershipInJoinedTexts)
{
    JXTextStorage storage;
    EXPECT_FALSE(storage.isAggregateTextStorageComponent());
    // Membership is counted and not just flagged: after two additions and one removal the storage
    // is still a component, and it takes the second removal to end that.
    storage.addToAggregateTextStorage();
    storage.addToAggregateTextStorage();
    storage.removeFromAggregateTextStorage();
    EXPECT_TRUE(storage.isAggregateTextStorageComponent());
    storage.removeFromAggregateTextStorage();
    EXPECT_FALSE(storage.isAggregateTextStorageComponent());
}

} // namespace
