/*
 * Checks a text storage that shows several documents, with titles and separators, as one text and
 * keeps both sides equal when either is edited. An edit in the joined text has to reach the
 * document or title it lies in; an edit in a document has to come back without being sent on
 * again. Many tests start from the same three components, edit at absolute positions and compare
 * the joined string, the documents and the range tables. Title notifications arrive later than the
 * edit, so those tests wait for them. The last tests add a text view for selection, typing and
 * undo.
 */
#include "JoinedTextSupport.h"

#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAlignment.h"

#include <QColor>
#include <QFont>
#include <gtest/gtest.h>

using namespace joinedtext;
using platform::AttributedString;
using platform::Attributes;
using platform::Range;

namespace {

// Identifiers for the three components. Title notifications are checked against them because an
// index may have changed, or be gone, by the time a notification arrives.
const QString A = QStringLiteral("A");
const QString B = QStringLiteral("B");
const QString C = QStringLiteral("C");

// "Abc\nfirst\n\nDef\nsecond\n\nGhi\nthird": titles at 0, 11 and 23; texts at 4, 15 and 27.
struct ThreeComponents {
    std::shared_ptr<JXTextStorage> first = document(QStringLiteral("first"));
    std::shared_ptr<JXTextStorage> second = document(QStringLiteral("second"));
    std::shared_ptr<JXTextStorage> third = document(QStringLiteral("third"));
    JXAggregateTextStorage aggregate;
    ThreeComponents()
    {
        // Set before the components, so that the first build already contains the title paragraphs
        // and the positions given above hold.
        aggregate.setShowsTitles(true);
        aggregate.setComponents({component(first, QStringLiteral("Abc"), false, A),
            component(second, QStringLiteral("Def"), false, B), component(third, QStringLiteral("Ghi"), false, C)});
    }
    // Titles belong to the component list, not to the documents: a title edit has to show up here,
    // while texts() reads the three storages themselves.
    QStringList titles() const
    {
        QStringList result;
        for (const JXTextComponent& c : aggregate.components())
            result.append(c.title);
        return result;
    }
    QStringList texts() const { return {first->string(), second->string(), third->string()}; }
};

// The tables and counts the joined text keeps after edits are the ones a recount from its components gives.
void expectTablesOfAFreshCount(JXAggregateTextStorage& aggregate, const char* what)
{
    // These copies must be taken before updateRanges(), which recounts the tables in place; taken
    // after it, the comparisons below would hold the recount against itself.
    const QList<Range> components = aggregate.componentRanges();
    const QList<Range> texts = aggregate.textRanges();
    const QList<Range> titles = aggregate.titleRanges();
    const qint64 words = aggregate.wordCount();
    const qint64 characters = aggregate.componentsCharacterCount();
    aggregate.updateRanges();
    EXPECT_EQ(components, aggregate.componentRanges()) << what;
    EXPECT_EQ(texts, aggregate.textRanges()) << what;
    EXPECT_EQ(titles, aggregate.titleRanges()) << what;
    EXPECT_EQ(words, aggregate.wordCount()) << what;
    EXPECT_EQ(characters, aggregate.componentsCharacterCount()) << what;
    // The single look-ups agree with the lists: every position of the text finds the component whose range
    // holds it, and each component's text maps back onto its own storage.
    for (qsizetype position = 0; position <= aggregate.length(); ++position) {
        qsizetype expected = Range::NotFound;
        for (qsizetype index = 0; index < components.size(); ++index) {
            const Range range = components[index];
            // Where two ranges touch, the shared position goes to the later component; the end of
            // the last range goes to the last component, as none follows. A position in a gap
            // before the next range belongs to none and gives NotFound.
            if (position < range.max() || (position == range.max() && index == components.size() - 1)) {
                expected = range.location <= position ? index : Range::NotFound;
                break;
            }
        }
        EXPECT_EQ(aggregate.indexOfComponentContainingRange_effectiveElement(Range(position, 0)), expected)
            << what << " at " << position;
    }
    for (qsizetype index = 0; index < components.size(); ++index) {
        EXPECT_EQ(aggregate.rangeOfEntireComponentAtIndex(index), components[index]) << what;
        EXPECT_EQ(aggregate.rangeOfTextStorageForComponentAtIndex(index), texts[index]) << what;
        const platform::TextStorage* storage = aggregate.textStorageForComponentAtIndex(index).get();
        EXPECT_EQ(aggregate.aggregateRangeForComponentRange_inTextStorage(Range(0, texts[index].length), storage),
            texts[index])
            << what;
    }
}

// Keystrokes in the texts of many components, some without a title paragraph, some emptied: the tables
// moved by each edit stay those of a fresh count, and every edit reaches only its own document.
TEST(JoinedTextEditing, KeystrokesMoveTheTablesAsARecountWould)
{
    QList<std::shared_ptr<JXTextStorage>> documents;
    JXTextComponentList list;
    // Documents 3, 7 and 11 start empty, components 1, 4, 7 and 10 have no title, and 4 and 9
    // begin after a page break. Component 7 has neither title nor text and still needs a place of
    // its own, as typing has to land in it.
    for (int i = 0; i < 12; ++i) {
        documents.append(document(i % 4 == 3 ? QString() : QStringLiteral("scene %1 words here").arg(i)));
        list.append(component(documents.last(), i % 3 == 1 ? QString() : QStringLiteral("Title %1").arg(i), i % 5 == 4,
            QString::number(i)));
    }
    JXAggregateTextStorage aggregate;
    aggregate.setShowsTitles(true);
    aggregate.setComponents(list);
    for (int step = 0; step < 60; ++step) {
        // 7 and 12 share no factor, so twelve steps in a row visit twelve different components (0,
        // 7, 2, 9, 4 and so on) and 60 steps visit each one five times.
        const qsizetype index = (step * 7) % 12;
        const Range text = aggregate.rangeOfTextStorageForComponentAtIndex(index);
        const QStringList before = [&] {
            QStringList all;
            for (const auto& d : documents)
                all.append(d->string());
            return all;
        }();
        // Steps 2, 7, 12 and so on edit the document, the others the joined text, so both
        // directions mix. In an empty document the range shrinks to length 0 and the replacement
        // is a plain insertion.
        if (step % 5 == 2) {
            // The document's own storage edited, as a copyholder or a script would.
            documents[index]->replaceCharacters(Range(0, std::min<qsizetype>(text.length, 2)), QStringLiteral("new "));
        } else if (step % 4 == 3 && text.length > 0)
            aggregate.replaceCharacters(Range(text.location, std::min<qsizetype>(text.length, 3)), QString());
        else
            aggregate.replaceCharacters(Range(text.max(), 0), step % 2 ? QStringLiteral(" word") : QStringLiteral("x"));
        for (qsizetype other = 0; other < documents.size(); ++other) {
            if (other != index)
                EXPECT_EQ(documents[other]->string(), before[other]) << "step " << step;
        }
        EXPECT_EQ(
            aggregate.attributedSubstring(aggregate.rangeOfTextStorageForComponentAtIndex(index)), *documents[index])
            << "step " << step;
        // The check leaves the tables freshly counted, so a wrong shift can't build up over
        // several steps or be hidden by a later one: it fails at the step that made it.
        expectTablesOfAFreshCount(aggregate, "keystroke");
    }
}

// One edit on the text of ThreeComponents and what it must leave behind. For a refused edit,
// titles and texts are the starting ones, since the edit is then not carried out.
struct EditCase {
    const char* what;
    Range range;
    QString string;
    bool editable;
    QStringList titles;
    QStringList texts;
};

TEST(JoinedTextEditing, EditsGoToTheTextOrTitleTheyLieIn)
{
    const QStringList titles {"Abc", "Def", "Ghi"};
    const QStringList texts {"first", "second", "third"};
    // Where a position lies on a border, the cases fix who gets it: 21 is both the end of the
    // second text and the start of its separator, and the text takes it; 11 follows a separator
    // and goes to the title. Position 10, with a separator newline on both sides, belongs to
    // neither and is refused.
    const EditCase cases[] = {
        {"typing at a text's start", Range(4, 0), "X", true, titles, {"Xfirst", "second", "third"}},
        {"typing at a text's end", Range(21, 0), "Y", true, titles, {"first", "secondY", "third"}},
        {"deleting in a text", Range(15, 2), "", true, titles, {"first", "cond", "third"}},
        {"typing at a component's start edits its title", Range(11, 0), "Z", true, {"Abc", "ZDef", "Ghi"}, texts},
        {"replacing in a title", Range(24, 2), "o", true, {"Abc", "Def", "Go"}, texts},
        {"deleting a title's newline", Range(3, 1), "", false, titles, texts},
        {"typing between a separator's newlines", Range(10, 0), "Q", false, titles, texts},
        {"deleting a separator character", Range(9, 1), "", false, titles, texts},
        {"a selection from a title into its text", Range(2, 4), "", false, titles, texts},
        {"a selection across two components", Range(8, 9), "", false, titles, texts},
    };
    for (const EditCase& c : cases) {
        ThreeComponents joined;
        EXPECT_EQ(joined.aggregate.rangeIsEditable_replacementString(c.range, c.string), c.editable) << c.what;
        EXPECT_EQ(joined.aggregate.rangesAreEditable_replacementStrings({c.range}, QStringList {c.string}), c.editable)
            << c.what;
        // Refused edits aren't tried here; what happens when an owner makes one without asking is
        // checked in the next test.
        if (c.editable)
            joined.aggregate.replaceCharacters(c.range, c.string);
        EXPECT_EQ(joined.titles(), c.titles) << c.what;
        EXPECT_EQ(joined.texts(), c.texts) << c.what;
        expectTablesOfAFreshCount(joined.aggregate, c.what);
        EXPECT_EQ(joined.aggregate.string(),
            c.titles[0] + "\n" + c.texts[0] + "\n\n" + c.titles[1] + "\n" + c.texts[1] + "\n\n" + c.titles[2] + "\n"
                + c.texts[2])
            << c.what;
    }
    // Attribute changes are refused only inside titles.
    ThreeComponents joined;
    // Passing no replacement strings asks about an attribute change. Range(0, 2) lies wholly in
    // "Abc" and is refused; Range(2, 6) runs from the "c" into "first" and is accepted, as is
    // Range(9, 2), a separator. An empty list of ranges holds nothing to refuse and gives true.
    EXPECT_FALSE(joined.aggregate.rangesAreEditable_replacementStrings({Range(0, 2)}, std::nullopt));
    EXPECT_TRUE(joined.aggregate.rangesAreEditable_replacementStrings({Range(9, 2), Range(2, 6)}, std::nullopt));
    EXPECT_TRUE(joined.aggregate.rangesAreEditable_replacementStrings({}, QStringList {}));
}

TEST(JoinedTextEditing, EditsOutsideTitlesAndTextsAreTakenBackFromTheDocuments)
{
    ThreeComponents joined;
    const QString before = joined.aggregate.string();
    NotificationLog invalidations(JXAggregateTextStorageDidInvalidateUndoStackNotification, &joined.aggregate);
    // What an owner that forgot to ask would let through: a paste over the end of one text, the separator
    // and the next title.
    joined.aggregate.replaceCharacters(Range(7, 7), QStringLiteral("pasted\nover"));
    // Range(7, 7) covers "st", the separator and "Def". No single text or title could own the new
    // characters, so the joined text goes back to what the documents and titles hold, and one
    // notification tells that the undo stack no longer fits.
    EXPECT_EQ(joined.aggregate.string(), before);
    EXPECT_EQ(joined.texts(), (QStringList {"first", "second", "third"}));
    EXPECT_EQ(joined.titles(), (QStringList {"Abc", "Def", "Ghi"}));
    EXPECT_EQ(invalidations.count(), 1);
    // The tables still fit: the next edit lands in the right place.
    joined.aggregate.replaceCharacters(Range(27, 0), QStringLiteral("the "));
    EXPECT_EQ(joined.third->string(), QStringLiteral("the third"));
}

TEST(JoinedTextEditing, AttributesSpanningComponentsReachEachTextButNoTitle)
{
    ThreeComponents joined;
    const Attributes titleAttributes = joined.aggregate.titleAttributesForComponentAtIndex(1);
    const QFont bold
        = platform::FontManager::convertFontToHaveTrait(platform::FontManager::userFont(12), platform::BoldFontMask);
    // From "rst" of the first text to "th" of the third, over two separators and two titles.
    joined.aggregate.setAttributes({{platform::FontAttributeName, bold}}, Range(6, 23));
    // Range(6, 23) ends before 29. The first text starts at 4, so its share begins at offset 2;
    // the third starts at 27, so offsets 0 and 1 are in and 2 is out.
    EXPECT_EQ(joined.first->attribute(platform::FontAttributeName, 2).value<QFont>(), bold);
    EXPECT_FALSE(joined.first->attribute(platform::FontAttributeName, 1).isValid());
    EXPECT_EQ(joined.second->attribute(platform::FontAttributeName, 0).value<QFont>(), bold);
    EXPECT_EQ(joined.third->attribute(platform::FontAttributeName, 1).value<QFont>(), bold);
    EXPECT_FALSE(joined.third->attribute(platform::FontAttributeName, 2).isValid());
    // Titles and separators are what they were.
    EXPECT_EQ(joined.aggregate.attributesAtIndex(12), titleAttributes);
    EXPECT_TRUE(joined.aggregate.attribute(JXAggregatedSeparatorAttributeName, 22).toBool());
    EXPECT_EQ(joined.titles(), (QStringList {"Abc", "Def", "Ghi"}));
}

TEST(JoinedTextEditing, MarkersNeverReachADocument)
{
    ThreeComponents joined;
    // The separator marker from outside: kept out of the joined text's text and not forwarded.
    joined.aggregate.setAttributes(
        {{JXAggregatedSeparatorAttributeName, true}, {platform::KernAttributeName, 2.0}}, Range(15, 3));
    // 16 is the second character of "second", offset 1 there. The kerning came in the same call as
    // the separator marker, and the document doesn't get it: attributes that carry this marker
    // aren't passed on.
    EXPECT_FALSE(joined.aggregate.attribute(JXAggregatedSeparatorAttributeName, 16).isValid());
    EXPECT_FALSE(joined.second->attribute(platform::KernAttributeName, 1).isValid());
    // Title attributes pasted into a text: the document gets them without the title marker.
    joined.aggregate.setAttributes(joined.aggregate.titleAttributesForComponentAtIndex(0), Range(27, 2));
    // The marker is taken off on both sides; left in the joined text, it would mark characters of
    // a document as a title.
    EXPECT_FALSE(joined.third->attribute(JXAggregatedTitleAttributeName, 0).isValid());
    EXPECT_FALSE(joined.aggregate.attribute(JXAggregatedTitleAttributeName, 27).isValid());
}

TEST(JoinedTextEditing, FirstCharactersOfAnEmptyDocument)
{
    const auto empty = document(QString());
    JXAggregateTextStorage aggregate;
    aggregate.setSeparatorAttributes({{platform::ForegroundColorAttributeName, QColor(Qt::blue)}});
    aggregate.setComponents(
        {component(document(QStringLiteral("a"))), component(empty), component(document(QStringLiteral("b")))});
    NotificationLog separators(JXAggregateTextStorageSeparatorRangesNeedDisplayNotification, &aggregate);
    // "a\n\n|\n\nb": the empty text lies at 3.
    aggregate.replaceCharacters(Range(3, 0), QStringLiteral("new"));
    EXPECT_EQ(empty->string(), QStringLiteral("new"));
    // The empty document has no attributes to give, so the new characters take the blue of the
    // separator around them, but not its marker, which would turn document text into a separator.
    EXPECT_FALSE(empty->attribute(JXAggregatedSeparatorAttributeName, 0).isValid());
    EXPECT_EQ(empty->attribute(platform::ForegroundColorAttributeName, 0).value<QColor>(), QColor(Qt::blue));
    ASSERT_EQ(separators.count(), 1);
    // "a" is at 0 and its separator at 1 and 2; the three new characters move the second separator
    // from 3 to 6. One notification carries both ranges, counted in the changed text.
    EXPECT_EQ(separators.received[0].userInfo.value(JXAggregateTextStorageRangesKey).value<QList<Range>>(),
        (QList<Range> {Range(1, 2), Range(6, 2)}));
    EXPECT_EQ(aggregate.attributedSubstring(Range(3, 3)), empty->attributedSubstring(Range(0, 3)));
}

TEST(JoinedTextEditing, TextRangesKeepTheirDocumentsAttributes)
{
    platform::ParagraphStyle centred;
    centred.setAlignment(platform::TextAlignment::Center);
    const Attributes second {{platform::ParagraphStyleAttributeName, QVariant::fromValue(centred)},
        {JXParagraphStyleIDAttributeName, QStringLiteral("X")}, {platform::KernAttributeName, 1.0}};
    const auto first = document(QStringLiteral("one"), {{platform::KernAttributeName, 2.0}});
    const auto next = document(QStringLiteral("two\nthree"), second);
    JXAggregateTextStorage aggregate;
    // Without titles the paragraph after a page break begins with the form feed.
    aggregate.setComponents({component(first), component(next, QString(), true)});
    // The form feed stands in place of the separator's second newline, so the second text starts
    // at 5. Its first paragraph begins at 4 with a character that belongs to no document, yet the
    // range from 5 on has to keep the document's own paragraph style.
    ASSERT_EQ(aggregate.string(), QStringLiteral("one\n\ftwo\nthree"));
    EXPECT_EQ(aggregate.attributedSubstring(aggregate.textRanges()[1]), *next);
    aggregate.replaceCharacters(Range(6, 0), QStringLiteral("x"));
    EXPECT_EQ(next->string(), QStringLiteral("txwo\nthree"));
    EXPECT_EQ(aggregate.attributedSubstring(aggregate.textRanges()[1]), *next);
    // Plain characters typed at a document's start take the document's attributes, not the separator's.
    aggregate.replaceCharacters(Range(5, 0), QStringLiteral("At "));
    // Position 5 touches the form feed on its left. Attributes taken from there would lack the
    // document's paragraph style ID, which the last check looks at.
    EXPECT_EQ(next->string(), QStringLiteral("At txwo\nthree"));
    EXPECT_EQ(aggregate.attributedSubstring(aggregate.textRanges()[1]), *next);
    EXPECT_EQ(next->attribute(JXParagraphStyleIDAttributeName, 0).toString(), QStringLiteral("X"));
}

// Characters typed with attributes, the ones around them or others, leave the document as typing them into the
// document itself does, and the joined text's range of it equal to it.
TEST(JoinedTextEditing, TypedAttributesReachTheDocumentAsTypedThere)
{
    const Attributes around {{platform::KernAttributeName, 2.0}};
    const Attributes other {{platform::KernAttributeName, 3.0}};
    for (const Attributes& typed : {around, other, Attributes()}) {
        // The three cases are the attributes already around the place, different ones, and none at
        // all. The trace tells them apart as 2, 3 and 0, since a missing value converts to 0.
        SCOPED_TRACE(typed.value(platform::KernAttributeName).toDouble());
        const auto edited = document(QStringLiteral("one two"), around);
        JXAggregateTextStorage aggregate;
        aggregate.setComponents({component(document(QStringLiteral("before"))), component(edited)});
        const qsizetype start = aggregate.textRanges()[1].location;
        aggregate.replaceCharacters(Range(start + 3, 0), AttributedString(QStringLiteral(" x"), typed));
        // After the insertion the text reads "one x two", so offset 7 is the "w" of "two": the
        // letter is replaced by itself, and just its attributes can differ.
        aggregate.replaceCharacters(Range(start + 7, 1), AttributedString(QStringLiteral("w"), typed));
        JXTextStorage expected(AttributedString(QStringLiteral("one two"), around));
        expected.replaceCharacters(Range(3, 0), AttributedString(QStringLiteral(" x"), typed));
        expected.replaceCharacters(Range(7, 1), AttributedString(QStringLiteral("w"), typed));
        EXPECT_EQ(*edited, expected);
        EXPECT_EQ(aggregate.attributedSubstring(aggregate.textRanges()[1]), *edited);
    }
}

TEST(JoinedTextEditing, DocumentEditsComeBackAndAreNotForwardedAgain)
{
    ThreeComponents joined;
    NotificationLog statistics(JXTextStorageStatisticsDidChangeNotification, &joined.aggregate);
    NotificationLog invalidations(JXAggregateTextStorageDidInvalidateUndoStackNotification, &joined.aggregate);
    joined.second->replaceCharacters(Range(0, 3), QStringLiteral("the sec"));
    // If the joined text passed the change it received back to the document, the inserted
    // characters would show up here a second time.
    EXPECT_EQ(joined.second->string(), QStringLiteral("the second"));
    EXPECT_EQ(joined.aggregate.attributedSubstring(joined.aggregate.textRanges()[1]), *joined.second);
    EXPECT_EQ(joined.aggregate.rangeOfTitleForComponentAtIndex(2), Range(27, 3));
    // The words are "first", "the", "second" and "third"; the three titles are not counted.
    EXPECT_EQ(joined.aggregate.wordCount(), 4);
    EXPECT_EQ(statistics.count(), 1);
    // The joined text's undo actions name places this moved.
    EXPECT_EQ(invalidations.count(), 1);
    joined.second->addAttribute(platform::KernAttributeName, 1.5, Range(0, 3));
    EXPECT_EQ(joined.aggregate.attribute(platform::KernAttributeName, 16).toDouble(), 1.5);
    // An attribute change moves no positions, so no second invalidation follows.
    EXPECT_EQ(invalidations.count(), 1);
}

TEST(JoinedTextTitles, QuickKeystrokesGiveOneNotification)
{
    ThreeComponents joined;
    NotificationLog titles(JXAggregateTextStorageComponentTitleDidChangeNotification, &joined.aggregate);
    // The owner answers by setting the title, which changes nothing.
    platform::ObserverToken owner = platform::observe(JXAggregateTextStorageComponentTitleDidChangeNotification,
        &joined.aggregate, [&](const platform::Notification& n) {
            // Runs inside the notification. If setting an equal title counted as a change, this
            // would start another notification, and the count after processEvents() would be more
            // than 1.
            joined.aggregate.setTitle_forComponentAtIndex(
                n.userInfo.value(JXAggregateTextStorageNewTitleKey).toString(),
                n.userInfo.value(JXAggregateTextStorageComponentIndexKey).toLongLong());
        });
    // The end of the title is looked up again for each letter because the letter before has moved
    // it: 14, then 15, then 16.
    for (const QString& letter : {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")})
        joined.aggregate.replaceCharacters(Range(joined.aggregate.rangeOfTitleForComponentAtIndex(1).max(), 0), letter);
    // Nothing has been sent yet: the notification is put off, which is what lets three keystrokes
    // share one.
    EXPECT_EQ(titles.count(), 0);
    ASSERT_TRUE(waitFor([&] { return titles.count() > 0; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(titles.count(), 1);
    const QVariantMap info = titles.received[0].userInfo;
    EXPECT_EQ(info.value(JXAggregateTextStorageNewTitleKey).toString(), QStringLiteral("Defxyz"));
    EXPECT_EQ(info.value(JXAggregateTextStorageComponentIndexKey).toLongLong(), 1);
    EXPECT_EQ(info.value(JXAggregateTextStorageComponentIdentifierKey).toString(), B);
    EXPECT_EQ(joined.aggregate.string().mid(11, 7), QStringLiteral("Defxyz\n"));
}

TEST(JoinedTextTitles, NotificationNamesTheEditedDocumentAfterTheListChanged)
{
    ThreeComponents joined;
    NotificationLog titles(JXAggregateTextStorageComponentTitleDidChangeNotification, &joined.aggregate);
    joined.aggregate.replaceCharacters(Range(26, 0), QStringLiteral("!"));
    // Before the notification is due the owner puts a new document in front.
    JXTextComponentList reordered = joined.aggregate.components();
    // The list copied above already holds "Ghi!", since a title edit goes into the components at
    // once. With "New" in front, that component moves from index 2 to 3.
    reordered.prepend(component(document(QStringLiteral("new")), QStringLiteral("New"), false, QStringLiteral("N")));
    joined.aggregate.setComponents(reordered);
    ASSERT_TRUE(waitFor([&] { return titles.count() > 0; }));
    QVariantMap info = titles.received[0].userInfo;
    // The index has to fit the list as it is when the notification arrives, not as it was when the
    // character was typed.
    EXPECT_EQ(info.value(JXAggregateTextStorageComponentIndexKey).toLongLong(), 3);
    EXPECT_EQ(info.value(JXAggregateTextStorageNewTitleKey).toString(), QStringLiteral("Ghi!"));
    EXPECT_EQ(info.value(JXAggregateTextStorageComponentIdentifierKey).toString(), C);

    // A document that left the joined text is still named by its identifier, never by an index.
    joined.aggregate.replaceCharacters(
        Range(joined.aggregate.rangeOfTitleForComponentAtIndex(1).max(), 0), QStringLiteral("?"));
    // After the reordering, index 1 was "Abc". This list keeps just the new document, so the
    // edited component is gone before its notification is due.
    joined.aggregate.setComponents({reordered[0]});
    ASSERT_TRUE(waitFor([&] { return titles.count() > 1; }));
    info = titles.received[1].userInfo;
    EXPECT_EQ(info.value(JXAggregateTextStorageComponentIndexKey).toLongLong(), Range::NotFound);
    EXPECT_EQ(info.value(JXAggregateTextStorageNewTitleKey).toString(), QStringLiteral("Abc?"));
    EXPECT_EQ(info.value(JXAggregateTextStorageComponentIdentifierKey).toString(), A);
}

TEST(JoinedTextTitles, EmptiedTitleKeepsItsParagraphUntilRemoved)
{
    ThreeComponents joined;
    JXAggregateTextStorage& aggregate = joined.aggregate;
    NotificationLog separators(JXAggregateTextStorageSeparatorRangesNeedDisplayNotification, &aggregate);
    aggregate.replaceCharacters(Range(11, 3), QString());
    // With "Def" gone, the title's own newline stays behind the separator's two, so three newlines
    // stand before "second" and the empty title still has a place in the text.
    EXPECT_EQ(aggregate.string().mid(9, 4), QStringLiteral("\n\n\ns"));
    EXPECT_TRUE(aggregate.emptyDisplayedTitleIndexes().contains(1));
    EXPECT_TRUE(aggregate.hasEmptyTitles());
    EXPECT_EQ(separators.count(), 1);

    // Setting a title fills the paragraph: exactly the title's characters come in.
    const Range thirdText = aggregate.textRanges()[2];
    aggregate.setTitle_forComponentAtIndex(QStringLiteral("Back"), 1);
    // The paragraph and its newline were already there, so the later text moves by the four
    // letters of "Back" and not by five.
    EXPECT_EQ(aggregate.textRanges()[2].location, thirdText.location + 4);
    EXPECT_FALSE(aggregate.hasEmptyTitles());

    aggregate.replaceCharacters(aggregate.rangeOfTitleForComponentAtIndex(1), QString());
    // Emptying leaves the paragraph in place; taking it out is a separate call. After it the
    // component has no title range at all, which is different from a title range of length 0.
    aggregate.removeEmptyTitleForComponentAtIndex(1);
    EXPECT_EQ(aggregate.string(), QStringLiteral("Abc\nfirst\n\nsecond\n\nGhi\nthird"));
    EXPECT_EQ(aggregate.rangeOfTitleForComponentAtIndex(1), Range::notFound());
    EXPECT_FALSE(aggregate.hasEmptyTitles());
}

TEST(JoinedTextStructure, PageBreaksAndTitleSizes)
{
    ThreeComponents joined;
    JXAggregateTextStorage& aggregate = joined.aggregate;
    NotificationLog statistics(JXTextStorageStatisticsDidChangeNotification, &aggregate);
    NotificationLog invalidations(JXAggregateTextStorageDidInvalidateUndoStackNotification, &aggregate);
    NotificationLog ranges(JXAggregateTextStorageDidUpdateComponentRangesNotification, &aggregate);
    const QString before = aggregate.string();
    // No component stands before the first one, so the request is dropped: the flag stays false,
    // and the counts of 1 further down show that no notification was sent for it.
    aggregate.setPageBreakBefore_forComponentAtIndex(true, 0);
    EXPECT_EQ(aggregate.string(), before);
    EXPECT_FALSE(aggregate.components()[0].pageBreakBefore);
    aggregate.setPageBreakBefore_forComponentAtIndex(true, 2);
    // The form feed takes the place of the second separator newline, so the length stays 32 and no
    // position moves. The notification about component ranges is sent all the same.
    EXPECT_EQ(aggregate.string(), QStringLiteral("Abc\nfirst\n\nDef\nsecond\n\fGhi\nthird"));
    EXPECT_EQ(statistics.count(), 1);
    EXPECT_EQ(invalidations.count(), 1);
    EXPECT_EQ(ranges.count(), 1);
    aggregate.setPageBreakBefore_forComponentAtIndex(false, 2);
    EXPECT_EQ(aggregate.string(), before);
    aggregate.setPageBreakBefore_forComponentAtIndex(true, 7); // logged, nothing else
    EXPECT_EQ(aggregate.string(), before);

    // Without a default title font the user font's default size is the title size already.
    aggregate.setTitleSize_forComponentAtIndex(platform::FontManager::userFont(0).pointSizeF(), 1);
    EXPECT_EQ(aggregate.attributesAtIndex(11), aggregate.defaultTitleAttributes());
    aggregate.setTitleSize_forComponentAtIndex(12.0, 1);
    aggregate.setTitleSize_forComponentAtIndex(12.4, 1);
    // 12.4 is near enough to the stored 12.0 to count as the same size, so the component keeps
    // 12.0; 20.0 below is a real change.
    EXPECT_EQ(aggregate.components()[1].titleSize, std::optional<double>(12.0));
    aggregate.setTitleSize_forComponentAtIndex(20.0, 1);
    EXPECT_EQ(aggregate.attribute(platform::FontAttributeName, 12).value<QFont>().pointSizeF(), 20.0);
    aggregate.setTitleSize_forComponentAtIndex(0.5, 1);
    // A size of 0.5 isn't stored but clears the one set before: the component has no size of its
    // own again, and its title goes back to the default attributes.
    EXPECT_FALSE(aggregate.components()[1].titleSize.has_value());
    EXPECT_EQ(aggregate.attributesAtIndex(12), aggregate.defaultTitleAttributes());
}

// Display options change the joined text into what a build with those options gives.
struct OptionsCase {
    const char* what;
    std::function<void(JXAggregateTextStorage&)> change;
};

TEST(JoinedTextStructure, DisplayOptionsGiveTheTextOfAFreshBuild)
{
    const OptionsCase cases[] = {
        {"hide titles", [](JXAggregateTextStorage& a) { a.setShowsTitles(false); }},
        {"single-line separators", [](JXAggregateTextStorage& a) { a.setUsesSingleLineSeparators(true); }},
        {"keep empty titles", [](JXAggregateTextStorage& a) { a.setOmitsEmptyTitles(false); }},
        {"extra padding", [](JXAggregateTextStorage& a) { a.setBlankLineSeparatorsUseExtraPadding(true); }},
        {"single lines, then hide and show titles",
            [](JXAggregateTextStorage& a) {
                a.setUsesSingleLineSeparators(true);
                a.setShowsTitles(false);
                a.setShowsTitles(true);
            }},
        {"keep empty titles, then omit them again",
            [](JXAggregateTextStorage& a) {
                a.setOmitsEmptyTitles(false);
                a.setOmitsEmptyTitles(true);
            }},
    };
    for (const OptionsCase& c : cases) {
        // The components differ in what they lack: "two" has an empty title and a page break,
        // "Third" is a title over an empty text, and the other two have both title and text.
        JXTextComponentList components {component(document(QStringLiteral("one")), QStringLiteral("First")),
            component(document(QStringLiteral("two")), QString(), true),
            component(document(QString()), QStringLiteral("Third")),
            component(document(QStringLiteral("four")), QStringLiteral("Fourth"))};
        JXAggregateTextStorage changed;
        changed.setShowsTitles(true);
        changed.setComponents(components);
        // The option changes after the build, so the storage has to rework a text that already
        // exists; the fresh one gets the same options before its components.
        c.change(changed);

        JXAggregateTextStorage fresh;
        fresh.setShowsTitles(changed.showsTitles());
        fresh.setOmitsEmptyTitles(changed.omitsEmptyTitles());
        fresh.setUsesSingleLineSeparators(changed.usesSingleLineSeparators());
        fresh.setBlankLineSeparatorsUseExtraPadding(changed.blankLineSeparatorsUseExtraPadding());
        fresh.setComponents(components);
        EXPECT_EQ(changed.string(), fresh.string()) << c.what;
        EXPECT_EQ(changed.componentRanges(), fresh.componentRanges()) << c.what;
        EXPECT_EQ(changed.titleRanges(), fresh.titleRanges()) << c.what;
        for (qsizetype i = 0; i < changed.numberOfComponents(); ++i) {
            const Range title = changed.rangeOfTitleForComponentAtIndex(i);
            // A title that is hidden or left out has no range, and an empty one that is kept has
            // no character that could carry the marker.
            if (!title.isNotFound() && title.length > 0) {
                EXPECT_TRUE(changed.attribute(JXAggregatedTitleAttributeName, title.location).toBool()) << c.what;
            }
        }
    }
}

TEST(JoinedTextView, AttributeCommandsAskWhereTheSelectionLies)
{
    JoinedTextEditor editor;
    editor.aggregate->setShowsTitles(true);
    editor.aggregate->setComponents({component(document(QStringLiteral("first")), QStringLiteral("Abc")),
        component(document(QStringLiteral("second")), QStringLiteral("Def"))});
    struct {
        Range selection;
        bool answer;
    } cases[] = {{Range(5, 2), true}, {Range(9, 0), true}, {Range(11, 0), false}, {Range(1, 1), false},
        {Range(8, 5), false}, {Range(15, 0), true}};
    // Titles are at 0 and 11, texts at 4 and 15. The end of a text (9) still counts as text, while
    // 11 counts as title. Range(8, 5) runs from the first text into "Def" and gives false,
    // although the storage itself accepted a mixed range, Range(2, 6), in an earlier test.
    for (const auto& c : cases) {
        editor.view->setSelectedRange(c.selection);
        EXPECT_EQ(JXTextViewAggregateText::canEditAggregateTextAttributesAtCurrentSelection(*editor.view), c.answer)
            << c.selection.toString().toStdString();
    }
    editor.view->setRichText(false);
    editor.view->setSelectedRange(Range(5, 2));
    EXPECT_FALSE(JXTextViewAggregateText::canEditAggregateTextAttributesAtCurrentSelection(*editor.view));
    platform::TextView plain;
    EXPECT_TRUE(JXTextViewAggregateText::canEditAggregateTextAttributesAtCurrentSelection(plain));
}

TEST(JoinedTextView, TypingUndoAndRedoReachTheDocuments)
{
    JoinedTextEditor editor;
    const auto first = document(QStringLiteral("first"));
    const auto second = document(QStringLiteral("second"));
    editor.aggregate->setShowsTitles(true);
    editor.aggregate->setComponents(
        {component(first, QStringLiteral("Abc")), component(second, QStringLiteral("Def"))});
    editor.type(Range(9, 0), QStringLiteral(" words"));
    // "Abc\nfirst words\n\nDef\nsecond": the separator at 15 and 16, the next title at 17.
    editor.type(Range(16, 0), QStringLiteral("x")); // between the separator's newlines: refused
    editor.deleteBackward(Range(17, 0)); // the separator's last character: refused
    // Deleting backward takes the character before the caret, here the one at 18. The title is
    // then "Df" and the text after it moves back by one, so the caret at 21 in the next call
    // stands behind the "s", now at 20.
    editor.deleteBackward(Range(19, 0)); // the "e" of the title "Def"
    editor.deleteBackward(Range(21, 0)); // the "s" of "second"
    EXPECT_EQ(first->string(), QStringLiteral("first words"));
    EXPECT_EQ(editor.aggregate->components()[1].title, QStringLiteral("Df"));
    EXPECT_EQ(second->string(), QStringLiteral("econd"));
    editor.view->undo();
    editor.view->undo();
    EXPECT_EQ(second->string(), QStringLiteral("second"));
    EXPECT_EQ(editor.aggregate->components()[1].title, QStringLiteral("Def"));
    // The two refused actions came between the typing and the deletions. They must have left no
    // undo step, or this third undo would not yet reach the typing.
    editor.view->undo();
    EXPECT_EQ(first->string(), QStringLiteral("first"));
    editor.view->redo();
    EXPECT_EQ(first->string(), QStringLiteral("first words"));
    EXPECT_EQ(editor.aggregate->string(), QStringLiteral("Abc\nfirst words\n\nDef\nsecond"));
}

} // namespace
