/*
 * Tests how a text storage turns edits into one processed edit: what it reports to its layout
 * managers, delegate and observers, and how it fixes attributes on the way. A recording layout
 * manager, a recording delegate and a logging storage write down what they are called with, and
 * the tests compare that with ranges worked out by hand. An edit outside a batch is processed at
 * once; edits between beginEditing and endEditing are joined and processed at the outermost end.
 * The last test covers which storage a layout manager belongs to and who keeps it alive.
 */
#include "platform/text/TextStorage.h"
#include "support/RangePrinting.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::EditAction;
using platform::EditActions;
using platform::LayoutManager;
using platform::Range;
using platform::TextStorage;

namespace {

// The arguments of one call to the layout manager. The text is copied at that moment, so it shows
// what the storage held during processing and not what later edits made of it.
struct ProcessedEdit {
    EditActions mask;
    Range range;
    qsizetype changeInLength = 0;
    Range invalidated;
    QString text;
};

// Records the call and does not pass it on to LayoutManager, so no layout follows from the edits
// in these tests.
class RecordingLayoutManager : public LayoutManager {
public:
    std::vector<ProcessedEdit> edits;
    // Optional, unlike the delegate's log: most tests read just the edits and leave it null.
    std::vector<QString>* log = nullptr;

    void processEditingForTextStorage(
        TextStorage& storage, EditActions mask, Range range, qsizetype delta, Range invalidated) override
    {
        edits.push_back({mask, range, delta, invalidated, storage.string()});
        if (log)
            log->push_back(QStringLiteral("layout"));
    }
};

class RecordingDelegate : public platform::TextStorageDelegate {
public:
    // Must be set before the first edit, as both hooks write to it without a check.
    std::vector<QString>* log = nullptr;
    std::function<void(TextStorage&)> onWill;

    void textStorageWillProcessEditing(TextStorage& storage, EditActions, Range range, qsizetype) override
    {
        log->push_back(QStringLiteral("will %1").arg(range.toString()));
        // Runs after the entry is logged, so the logged range is the one from before the hook's
        // own edits.
        if (onWill)
            onWill(storage);
    }
    void textStorageDidProcessEditing(TextStorage&, EditActions, Range range, qsizetype) override
    {
        log->push_back(QStringLiteral("did %1").arg(range.toString()));
    }
};

// A storage that logs its primitive edits and its attribute fixing, as a subclass of the framework does.
class LoggingStorage : public TextStorage {
public:
    using TextStorage::TextStorage;
    // Separate from the log the delegate and the layout manager share, so the order between the
    // two logs is not recorded.
    std::vector<QString> log;

    void replaceCharacters(Range range, const QString& string) override
    {
        // Logged before the edit is made. Outside a batch, processing runs inside the base call,
        // so edits made by hooks are logged after the edit that caused them.
        log.push_back(QStringLiteral("replace %1 \"%2\"").arg(range.toString(), string));
        TextStorage::replaceCharacters(range, string);
    }
    void fixAttributesInRange(Range range) override
    {
        log.push_back(QStringLiteral("fix %1").arg(range.toString()));
        TextStorage::fixAttributesInRange(range);
    }
};

// The text is given to the constructor before the layout manager is added, so the list of edits
// starts empty and a test counts its own edits from zero.
struct Fixture {
    std::shared_ptr<TextStorage> storage;
    std::shared_ptr<RecordingLayoutManager> layout = std::make_shared<RecordingLayoutManager>();

    explicit Fixture(const QString& text)
        : storage(std::make_shared<TextStorage>(text))
    {
        storage->addLayoutManager(layout);
    }
};

// A plain number takes the place of a real paragraph style, as the tests only compare which value
// each paragraph ends up with. Use values other than 0, which means no style in the expected
// results.
Attributes style(int value)
{
    return Attributes {{platform::ParagraphStyleAttributeName, value}};
}

} // namespace

TEST(TextStorageTest, EachEditOutsideABatchIsProcessedAtOnce)
{
    struct Case {
        const char* name;
        std::function<void(TextStorage&)> edit;
        EditActions mask;
        Range range;
        qsizetype delta;
        Range invalidated;
    };
    const EditActions characters = EditAction::EditedCharacters;
    const EditActions attributes = EditAction::EditedAttributes;
    // The paragraphs are {0, 4}, {4, 4} and {8, 1}. The range is in the text after the edit, and
    // the invalidated range widens it to whole paragraphs. Deleting {2, 4} leaves "abf\ng":
    // nothing remains of the edit, so its range is {2, 0}, and the joined paragraph is {0, 4}.
    // Replacing {7, 2} takes the line end and the "g", so "defZ" at {4, 4} is the last paragraph.
    const std::vector<Case> cases = {
        {"insert", [](TextStorage& s) { s.replaceCharacters(Range(4, 0), QStringLiteral("XY")); }, characters,
            Range(4, 2), 2, Range(4, 6)},
        {"delete across paragraphs", [](TextStorage& s) { s.deleteCharacters(Range(2, 4)); }, characters, Range(2, 0),
            -4, Range(0, 4)},
        {"replace", [](TextStorage& s) { s.replaceCharacters(Range(7, 2), QStringLiteral("Z")); }, characters,
            Range(7, 1), -1, Range(4, 4)},
        {"attributed insert", [](TextStorage& s) { s.insert(AttributedString(QStringLiteral("!")), 0); },
            characters | attributes, Range(0, 1), 1, Range(0, 5)},
        {"attributes", [](TextStorage& s) { s.addAttribute(QStringLiteral("A"), 1, Range(5, 2)); }, attributes,
            Range(5, 2), 0, Range(4, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new storage for each case, so the offsets hold for the same starting text.
        Fixture f(QStringLiteral("abc\ndef\ng"));
        c.edit(*f.storage);
        ASSERT_EQ(f.layout->edits.size(), 1u);
        const ProcessedEdit& edit = f.layout->edits[0];
        EXPECT_EQ(edit.mask, c.mask);
        EXPECT_EQ(edit.range, c.range);
        EXPECT_EQ(edit.changeInLength, c.delta);
        EXPECT_EQ(edit.invalidated, c.invalidated);
        // Nothing stays pending after processing.
        EXPECT_TRUE(f.storage->editedRange().isNotFound());
        EXPECT_FALSE(f.storage->editedMask());
        EXPECT_EQ(f.storage->changeInLength(), 0);
    }
}

TEST(TextStorageTest, ABatchIsProcessedOnceWithTheUnionOfItsEdits)
{
    Fixture f(QStringLiteral("0123456789"));
    f.storage->beginEditing();
    f.storage->replaceCharacters(Range(8, 1), QStringLiteral("xx")); // 01234567xx9
    // Batches nest: the inner end below processes nothing, and the edits stay pending until the
    // outer one.
    f.storage->beginEditing();
    // The first edit covers {8, 2} and adds one character. This one takes two away in front of it,
    // moving its end from 10 to 8, so the union runs from 1 to 8: {1, 7}, with a change of 1 - 2 =
    // -1. The attribute at {3, 1} lies inside and only adds to the mask.
    f.storage->deleteCharacters(Range(1, 2)); // 034567xx9
    f.storage->addAttribute(QStringLiteral("B"), true, Range(3, 1));
    f.storage->endEditing();
    EXPECT_TRUE(f.layout->edits.empty());
    EXPECT_EQ(f.storage->editedRange(), Range(1, 7));
    EXPECT_EQ(f.storage->changeInLength(), -1);
    f.storage->endEditing();
    ASSERT_EQ(f.layout->edits.size(), 1u);
    EXPECT_EQ(f.layout->edits[0].mask, EditAction::EditedCharacters | EditAction::EditedAttributes);
    EXPECT_EQ(f.layout->edits[0].range, Range(1, 7));
    EXPECT_EQ(f.layout->edits[0].changeInLength, -1);
    EXPECT_EQ(f.layout->edits[0].text, QStringLiteral("034567xx9"));

    // A batch without changes processes nothing; an unmatched end is ignored.
    f.storage->beginEditing();
    f.storage->endEditing();
    f.storage->endEditing();
    EXPECT_EQ(f.layout->edits.size(), 1u);
}

// Whatever a batch does, the text outside the reported range is the text outside it before, shifted by
// the change in length.
TEST(TextStorageTest, TheEditedRangeOfARandomBatchCoversEveryChange)
{
    // A fixed seed, so a failing round fails again with the same edits.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 300; ++round) {
        const QString before = QStringLiteral("The quick brown fox\njumps over\nthe lazy dog");
        Fixture f(before);
        f.storage->beginEditing();
        const int edits = 1 + random.bounded(5);
        for (int i = 0; i < edits; ++i) {
            const qsizetype length = f.storage->length();
            // One past the last character is allowed, so edits at the very end occur, with a count
            // of 0.
            const qsizetype location = random.bounded(int(length) + 1);
            const qsizetype count = random.bounded(int(length - location) + 1);
            switch (random.bounded(3)) {
            case 0:
                // Zero to three stars: with none it deletes, with a count of 0 it inserts, and
                // with both it changes nothing.
                f.storage->replaceCharacters(Range(location, count), QString(random.bounded(4), u'*'));
                break;
            case 1:
                f.storage->deleteCharacters(Range(location, count));
                break;
            default:
                f.storage->addAttribute(QStringLiteral("R"), round, Range(location, count));
                break;
            }
        }
        f.storage->endEditing();
        const QString after = f.storage->string();
        // A batch may come to nothing, for example when it only deletes empty ranges. Then there
        // is no processed edit to look at.
        if (f.layout->edits.empty())
            continue;
        const ProcessedEdit& edit = f.layout->edits[0];
        EXPECT_EQ(edit.changeInLength, after.size() - before.size());
        // Stops here if the range runs past the text, since the length of the tail below would be
        // negative.
        ASSERT_LE(edit.range.max(), after.size());
        // With the batch from the test above, "0123456789" became "034567xx9" with the range {1,
        // 7}: the "0" before it and the "9" after it must be the same in both texts. The tail is
        // taken from the right because its offset differs by the change in length.
        EXPECT_EQ(after.left(edit.range.location), before.left(edit.range.location)) << round;
        EXPECT_EQ(after.mid(edit.range.max()), before.right(after.size() - edit.range.max())) << round;
    }
}

TEST(TextStorageTest, ProcessingRunsTheHooksInOrderAndEditsMadeThereJoinTheEdit)
{
    std::vector<QString> log;
    auto storage = std::make_shared<LoggingStorage>(QStringLiteral("one\ntwo"));
    auto layout = std::make_shared<RecordingLayoutManager>();
    layout->log = &log;
    storage->addLayoutManager(layout);
    RecordingDelegate delegate;
    delegate.log = &log;
    // Edits the storage from inside its own processing. The expected log has a single "will", so
    // this edit joins the one being processed and does not start another round.
    delegate.onWill = [](TextStorage& s) {
        // A delegate that capitalises the first letter of the text as the user types.
        if (s.length() > 0 && s.string().at(0).isLower())
            s.replaceCharacters(Range(0, 1), s.string().left(1).toUpper());
    };
    storage->setDelegate(&delegate);
    platform::ObserverToken will = platform::observe(platform::TextStorageWillProcessEditingNotification, storage.get(),
        [&](const platform::Notification&) { log.push_back(QStringLiteral("will notification")); });
    platform::ObserverToken did = platform::observe(
        platform::TextStorageDidProcessEditingNotification, storage.get(), [&](const platform::Notification&) {
            // Reads the range from the storage itself: it must still be pending while observers
            // are told, and it is cleared only afterwards.
            log.push_back(QStringLiteral("did notification %1").arg(storage->editedRange().toString()));
        });

    // Drops what was logged while setting up, leaving the entries of the edit below.
    storage->log.clear();
    // Gives "one\ntXwo" with the edited range {5, 1}. The delegate then replaces {0, 1}, and the
    // union from 0 to 6 is what the later hooks, the fixing and the layout manager see.
    storage->replaceCharacters(Range(5, 0), QStringLiteral("X"));
    // Added at the end, so the replace and fix entries come last in the expected list though they
    // happened in between. Only the order within each log is tested.
    for (const QString& entry : storage->log)
        log.push_back(entry);

    const std::vector<QString> expected = {
        QStringLiteral("will {5, 1}"),
        QStringLiteral("will notification"),
        QStringLiteral("did {0, 6}"),
        QStringLiteral("did notification {0, 6}"),
        QStringLiteral("layout"),
        QStringLiteral("replace {5, 0} \"X\""),
        QStringLiteral("replace {0, 1} \"O\""),
        QStringLiteral("fix {0, 6}"),
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(storage->string(), QStringLiteral("One\ntXwo"));
    // Two edits, but one call to the layout manager, with the joined range.
    ASSERT_EQ(layout->edits.size(), 1u);
    EXPECT_EQ(layout->edits[0].range, Range(0, 6));
    // The delegate is declared after the storage and so is destroyed first; the storage must not
    // keep a pointer to it.
    storage->setDelegate(nullptr);
}

TEST(TextStorageTest, FixingGivesEachParagraphTheStyleOfItsFirstCharacter)
{
    struct Case {
        const char* name;
        std::function<void(TextStorage&)> edit;
        std::vector<std::pair<Range, int>> styles; // 0 = no style
    };
    // Joining at 3 puts "bbb" into the first paragraph, which takes style 1 up to 7. Splitting
    // "bbb" at 5 makes two paragraphs that both keep style 2, together {4, 5}. Style 7 on {9, 2}
    // misses the first "c" at 8, so that paragraph goes back to 3. A first character without a
    // style takes the style from its whole paragraph.
    const std::vector<Case> cases = {
        // "aaa\nbbb\nccc" with styles 1, 2, 3.
        {"join two paragraphs", [](TextStorage& s) { s.deleteCharacters(Range(3, 1)); },
            {{Range(0, 7), 1}, {Range(7, 3), 3}}},
        {"split a paragraph", [](TextStorage& s) { s.replaceCharacters(Range(5, 0), QStringLiteral("\n")); },
            {{Range(0, 4), 1}, {Range(4, 5), 2}, {Range(9, 3), 3}}},
        {"paste a styled paragraph start",
            [](TextStorage& s) { s.insert(AttributedString(QStringLiteral("zz"), style(9)), 4); },
            {{Range(0, 4), 1}, {Range(4, 6), 9}, {Range(10, 3), 3}}},
        {"style on part of a paragraph", [](TextStorage& s) { s.setAttributes(style(7), Range(9, 2)); },
            {{Range(0, 4), 1}, {Range(4, 4), 2}, {Range(8, 3), 3}}},
        {"unstyled first character", [](TextStorage& s) { s.setAttributes({}, Range(0, 1)); },
            {{Range(0, 4), 0}, {Range(4, 4), 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No layout manager is added: the fixing belongs to the storage's own processing.
        TextStorage storage;
        storage.append(AttributedString(QStringLiteral("aaa\n"), style(1)));
        storage.append(AttributedString(QStringLiteral("bbb\n"), style(2)));
        storage.append(AttributedString(QStringLiteral("ccc"), style(3)));
        c.edit(storage);
        for (const auto& [range, expected] : c.styles) {
            Range effective;
            // The search is limited to the whole text, so the effective range can reach past the
            // paragraph when its neighbour has the same value. That is why the check below asks
            // whether it contains the expected range.
            const QVariant value = storage.attribute(
                platform::ParagraphStyleAttributeName, range.location, &effective, Range(0, storage.length()));
            // A missing attribute reads as an invalid value, which becomes the 0 of the expected
            // results.
            EXPECT_EQ(value.isValid() ? value.toInt() : 0, expected) << range.toString().toStdString();
            EXPECT_TRUE(effective.containsRange(range)) << range.toString().toStdString();
        }
    }
}

TEST(TextStorageTest, FixingRemovesAttachmentsFromOrdinaryCharacters)
{
    const QVariant picture = QStringLiteral("picture");
    TextStorage storage;
    // The text becomes "a", the attachment character at 1, then "b".
    storage.append(AttributedString(QStringLiteral("a"), {}));
    storage.append(
        AttributedString(QString(platform::AttachmentCharacter), {{platform::AttachmentAttributeName, picture}}));
    storage.append(AttributedString(QStringLiteral("b"), {}));
    // Typing after the attachment inherits its attributes; the attachment must not spread to the letters.
    storage.replaceCharacters(Range(2, 0), QStringLiteral("xy"));
    // The other way an attachment could land on a letter: set on the "a" directly. The letters
    // must have lost it once the batch has ended.
    storage.beginEditing();
    storage.addAttribute(platform::AttachmentAttributeName, picture, Range(0, 1));
    storage.endEditing();
    for (qsizetype index = 0; index < storage.length(); ++index) {
        const bool attachment = storage.attribute(platform::AttachmentAttributeName, index).isValid();
        // Checks both directions: letters have no attachment, and the attachment character has
        // kept its own.
        EXPECT_EQ(attachment, storage.string().at(index) == platform::AttachmentCharacter) << index;
    }
}

TEST(TextStorageTest, LayoutManagersBelongToOneStorageAtATime)
{
    auto first = std::make_shared<TextStorage>(QStringLiteral("first"));
    auto second = std::make_shared<TextStorage>(QStringLiteral("second"));
    auto layout = std::make_shared<RecordingLayoutManager>();
    // Watches the layout manager without owning it, to show later that a storage alone keeps it
    // alive.
    std::weak_ptr<RecordingLayoutManager> watch = layout;

    EXPECT_TRUE(first->layoutManagers().empty());
    first->addLayoutManager(layout);
    EXPECT_EQ(layout->textStorage(), first.get());
    // Adding it to the second storage also takes it out of the first, with no call to remove it.
    second->addLayoutManager(layout);
    EXPECT_EQ(layout->textStorage(), second.get());
    EXPECT_TRUE(first->layoutManagers().empty());
    ASSERT_EQ(second->layoutManagers().size(), 1u);

    // An edit of the storage it left must no longer reach the manager, while one of its new
    // storage must.
    first->replaceCharacters(Range(0, 0), QStringLiteral("x"));
    EXPECT_TRUE(layout->edits.empty());
    second->replaceCharacters(Range(0, 0), QStringLiteral("x"));
    EXPECT_EQ(layout->edits.size(), 1u);

    // The storage shares ownership; when it goes, the manager forgets it.
    layout.reset();
    // The test has let go of its pointer, so the second storage is the owner that is left.
    ASSERT_FALSE(watch.expired());
    std::shared_ptr<RecordingLayoutManager> kept = watch.lock();
    // The last pointer to the storage. The manager, kept alive by the test, must then report no
    // storage instead of one that is gone.
    second.reset();
    EXPECT_EQ(kept->textStorage(), nullptr);

    first->addLayoutManager(kept);
    // Removing it by hand clears both sides, just as the end of the storage does.
    first->removeLayoutManager(kept.get());
    EXPECT_EQ(kept->textStorage(), nullptr);
    EXPECT_TRUE(first->layoutManagers().empty());
}
