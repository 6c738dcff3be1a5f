// Edits of long texts (which keep a gap where they are edited and move their run starts lazily) read back
// through every read of an attributed string exactly as a plain string and a tag per character do.
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Exception.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"

#include <QCoreApplication>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace {

const QString tagName = QStringLiteral("T");

Attributes tagged(int tag)
{
    return Attributes {{tagName, tag}};
}

int tagOf(const Attributes& attributes)
{
    const QVariant value = attributes.value(tagName);
    return value.isValid() ? value.toInt() : -1;
}

// The plain model: the characters and each one's tag (-1: no attributes).
struct Model {
    QString text;
    std::vector<int> tags;

    // The rule of MutableAttributedString: replacing characters take the first replaced one's attributes,
    // inserted ones those of the character before (after, at the start; none in an empty text).
    void replace(Range range, const QString& string)
    {
        int tag = -1;
        if (range.length > 0)
            tag = tags[size_t(range.location)];
        else if (range.location > 0)
            tag = tags[size_t(range.location - 1)];
        else if (!tags.empty())
            tag = tags.front();
        replace(range, string, tag);
    }
    void replace(Range range, const QString& string, int tag)
    {
        text.replace(range.location, range.length, string);
        tags.erase(tags.begin() + range.location, tags.begin() + range.max());
        tags.insert(tags.begin() + range.location, size_t(string.size()), tag);
    }
    void setTag(Range range, int tag) { std::fill_n(tags.begin() + range.location, range.length, tag); }
};

enum class Edit { Type, Backspace, Newline, Jump, DeleteRange, SameLengthReplace, AttributedInsert, Tag, Whole };

struct Script {
    const char* name;
    unsigned seed;
    qsizetype initialLength;
    int steps;
    // Relative weights of the edits, in the order of Edit.
    std::vector<int> weights;
    bool textStorage = false;
};

QString someCharacters(std::mt19937& random, qsizetype count)
{
    static const QString alphabet = QStringLiteral("abcdefgh ij\nkl\r\nmno\u2029pq\u00e9\U0001F600");
    QString result;
    while (result.size() < count) {
        const qsizetype at = qsizetype(random() % unsigned(alphabet.size()));
        result += alphabet.at(at);
    }
    return result.left(count);
}

// Every read of the text against the model: whole, or around range only.
void expectSame(const AttributedString& text, const Model& model, Range around, bool whole)
{
    ASSERT_EQ(text.length(), model.text.size());
    const qsizetype length = model.text.size();
    const Range checked
        = whole ? Range(0, length) : platform::clampRange(Range(around.location - 300, around.length + 600), length);
    for (qsizetype index = checked.location; index < checked.max(); ++index) {
        ASSERT_EQ(text.characterAt(index), model.text.at(index)) << "at " << index;
        Range run;
        const Attributes attributes = text.attributesAtIndex(index, &run);
        ASSERT_EQ(tagOf(attributes), model.tags[size_t(index)]) << "at " << index;
        // Runs are coalesced: each is the longest stretch of one tag.
        ASSERT_TRUE(run.location == 0 || model.tags[size_t(run.location - 1)] != model.tags[size_t(index)]);
        ASSERT_TRUE(run.max() == length || model.tags[size_t(run.max())] != model.tags[size_t(index)]);
        for (qsizetype inRun = index; inRun < run.max() && inRun < checked.max(); ++inRun)
            ASSERT_EQ(model.tags[size_t(inRun)], model.tags[size_t(index)]);
        index = std::min(run.max(), checked.max()) - 1;
    }
    // Read in place one by one, forwards and then backwards.
    const AttributedString::Characters characters = text.characters();
    ASSERT_EQ(characters.size(), length);
    for (qsizetype index = checked.location; index < checked.max(); ++index)
        ASSERT_EQ(characters.at(index), model.text.at(index)) << "at " << index;
    for (qsizetype index = checked.max(); index-- > checked.location;)
        ASSERT_EQ(characters[index], model.text.at(index)) << "at " << index;
    EXPECT_EQ(text.substring(checked), model.text.mid(checked.location, checked.length));
    QString pieces;
    text.enumerateStringPieces(checked, [&](QStringView piece) { pieces += piece; });
    EXPECT_EQ(pieces, model.text.mid(checked.location, checked.length));
    const AttributedString part = text.attributedSubstring(checked);
    EXPECT_EQ(part.string(), model.text.mid(checked.location, checked.length));
    for (qsizetype run = 0; run < part.runCount(); ++run)
        EXPECT_EQ(tagOf(part.runAttributes(run)), model.tags[size_t(checked.location + part.runRange(run).location)]);
    const Range paragraphProbe(std::min(around.location, length), 0);
    const platform::ParagraphBounds expected = platform::paragraphBounds(model.text, paragraphProbe);
    const platform::ParagraphBounds bounds = text.paragraphBoundsForRange(paragraphProbe);
    EXPECT_EQ(bounds.start, expected.start);
    EXPECT_EQ(bounds.end, expected.end);
    EXPECT_EQ(bounds.contentsEnd, expected.contentsEnd);
    EXPECT_EQ(text.paragraphRangeForRange(checked), platform::paragraphRange(model.text, checked));
    // A view last: it may move characters inside the text, which the next reads must not notice.
    EXPECT_EQ(text.stringView(checked), QStringView(model.text).mid(checked.location, checked.length));
}

void runScript(const Script& script)
{
    std::mt19937 random(script.seed);
    Model model;
    // The starting text: pieces of a few tags, so that there are runs to move.
    while (model.text.size() < script.initialLength) {
        const qsizetype count = 20 + qsizetype(random() % 3000);
        model.replace(Range(model.text.size(), 0), someCharacters(random, count), int(random() % 3));
    }
    std::unique_ptr<MutableAttributedString> text;
    if (script.textStorage)
        text = std::make_unique<platform::TextStorage>();
    else
        text = std::make_unique<MutableAttributedString>();
    {
        MutableAttributedString built;
        qsizetype start = 0;
        for (qsizetype index = 1; index <= model.text.size(); ++index) {
            if (index == model.text.size() || model.tags[size_t(index)] != model.tags[size_t(start)]) {
                built.append(AttributedString(model.text.mid(start, index - start), tagged(model.tags[size_t(start)])));
                start = index;
            }
        }
        text->setAttributedString(built);
    }
    ASSERT_NO_FATAL_FAILURE(expectSame(*text, model, Range(0, 0), true));

    std::discrete_distribution<int> pick(script.weights.begin(), script.weights.end());
    qsizetype caret = model.text.size() / 3;
    for (int step = 0; step < script.steps; ++step) {
        const qsizetype length = model.text.size();
        caret = std::clamp(caret, qsizetype(0), length);
        const auto anywhere = [&] { return length == 0 ? 0 : qsizetype(random() % unsigned(length + 1)); };
        const auto rangeFrom = [&](qsizetype location, qsizetype longest) {
            return Range(location, std::min(length - location, qsizetype(random() % unsigned(longest + 1))));
        };
        // Where the edit happened: the reads after it look there.
        qsizetype at = caret;
        switch (Edit(pick(random))) {
        case Edit::Type: {
            const QString typed = someCharacters(random, 1 + qsizetype(random() % 3));
            text->replaceCharacters(Range(caret, 0), typed);
            model.replace(Range(caret, 0), typed);
            caret += typed.size();
            break;
        }
        case Edit::Backspace:
            if (caret > 0) {
                text->deleteCharacters(Range(caret - 1, 1));
                model.replace(Range(caret - 1, 1), QString());
                --caret;
            }
            break;
        case Edit::Newline:
            text->replaceCharacters(Range(caret, 0), QStringLiteral("\n"));
            model.replace(Range(caret, 0), QStringLiteral("\n"));
            ++caret;
            break;
        case Edit::Jump:
            caret = anywhere();
            break;
        case Edit::DeleteRange: {
            const Range range = rangeFrom(anywhere(), 5000);
            text->deleteCharacters(range);
            model.replace(range, QString());
            at = caret = range.location;
            break;
        }
        case Edit::SameLengthReplace: {
            const Range range = rangeFrom(anywhere(), 4);
            const QString replacement = someCharacters(random, range.length);
            text->replaceCharacters(range, replacement);
            model.replace(range, replacement);
            at = range.location;
            caret = range.max();
            break;
        }
        case Edit::AttributedInsert: {
            const Range range = rangeFrom(anywhere(), 50);
            const int tag = int(random() % 4);
            const QString inserted = someCharacters(random, qsizetype(random() % 2000));
            text->replaceCharacters(range, AttributedString(inserted, tagged(tag)));
            model.replace(range, inserted, inserted.isEmpty() ? -1 : tag);
            at = range.location;
            caret = range.location + inserted.size();
            break;
        }
        case Edit::Tag: {
            const Range range = rangeFrom(anywhere(), 3000);
            const int tag = int(random() % 4);
            text->addAttribute(tagName, tag, range);
            model.setTag(range, tag);
            at = range.location;
            break;
        }
        case Edit::Whole: {
            // The text in one piece, then a copy that later edits must leave alone.
            ASSERT_EQ(text->string(), model.text);
            const AttributedString copy = *text;
            const QString copied = model.text;
            text->replaceCharacters(Range(caret, 0), QStringLiteral("xy"));
            model.replace(Range(caret, 0), QStringLiteral("xy"));
            EXPECT_EQ(copy.string(), copied);
            EXPECT_FALSE(copy == *text);
            caret += 2;
            // Back in the event loop: the next edits may keep a gap again.
            QCoreApplication::processEvents();
            break;
        }
        }
        ASSERT_NO_FATAL_FAILURE(expectSame(*text, model, Range(std::min(at, model.text.size()), 0), step % 25 == 0))
            << script.name << " step " << step;
    }
    ASSERT_NO_FATAL_FAILURE(expectSame(*text, model, Range(0, 0), true)) << script.name;
    EXPECT_EQ(text->string(), model.text) << script.name;
    // Equal texts compare equal whatever form each one keeps its characters in.
    MutableAttributedString rebuilt;
    for (qsizetype run = 0; run < text->runCount(); ++run) {
        const Range range = text->runRange(run);
        rebuilt.append(AttributedString(model.text.mid(range.location, range.length), text->runAttributes(run)));
    }
    text->replaceCharacters(Range(0, 0), QStringLiteral("z"));
    text->deleteCharacters(Range(0, 1));
    EXPECT_TRUE(rebuilt == *text) << script.name;
}

} // namespace

TEST(LongTextEditing, EditScriptsReadBackAsThePlainModel)
{
    // Weights: type, backspace, newline, jump, delete range, same-length replace, attributed insert, tag, whole.
    const std::vector<Script> scripts {
        {"typing in one place", 1, 200'000, 400, {60, 15, 5, 1, 0, 0, 0, 0, 1}},
        {"typing at many places", 2, 150'000, 400, {30, 10, 5, 20, 5, 5, 5, 5, 3}},
        {"structure edits", 3, 120'000, 300, {10, 5, 5, 10, 10, 10, 20, 20, 5}},
        {"short text, never a gap", 4, 3'000, 300, {30, 10, 5, 10, 3, 5, 3, 5, 3}},
        {"across the long-text length", 5, 64'000, 300, {5, 5, 0, 5, 20, 0, 40, 5, 3}},
        {"a text storage", 6, 100'000, 300, {40, 10, 5, 10, 5, 5, 5, 5, 3}, true},
        // Built by appending and never asked for its whole string: it stays in pieces throughout.
        {"in pieces throughout", 7, 150'000, 400, {30, 10, 5, 20, 5, 5, 10, 5, 0}, true},
    };
    for (const Script& script : scripts)
        ASSERT_NO_FATAL_FAILURE(runScript(script)) << script.name;
}

TEST(LongTextEditing, CopiesOfAnEditedLongTextAreIndependent)
{
    MutableAttributedString text(QString(100'000, u'a'), tagged(1));
    text.replaceCharacters(Range(10, 0), QStringLiteral("bcd"));
    text.addAttribute(tagName, 2, Range(20, 5));
    text.replaceCharacters(Range(12, 0), QStringLiteral("e"));
    const AttributedString copy = text;
    text.replaceCharacters(Range(11, 0), QStringLiteral("ff"));
    text.deleteCharacters(Range(30'000, 10));
    EXPECT_EQ(copy.length(), 100'004);
    EXPECT_EQ(copy.substring(Range(8, 8)), QStringLiteral("aabcedaa"));
    EXPECT_EQ(text.substring(Range(8, 10)), QStringLiteral("aabffcedaa"));
    Range run;
    EXPECT_EQ(tagOf(copy.attributesAtIndex(22, &run)), 2);
    EXPECT_EQ(run, Range(21, 5));
    EXPECT_EQ(tagOf(text.attributesAtIndex(24, &run)), 2);
    EXPECT_EQ(run, Range(23, 5));
    EXPECT_EQ(copy.string().size(), 100'004);
    EXPECT_EQ(text.string().size(), 99'996);
}

TEST(LongTextEditing, AStringHeldWhileTheTextIsEditedShowsTheEdits)
{
    // Callers keep the string they were given while they edit the text, as they could when it was the text.
    MutableAttributedString text(QString(100'000, u'a'));
    text.replaceCharacters(Range(50'000, 0), QStringLiteral("b"));
    QString model = QString(50'000, u'a') + u'b' + QString(50'000, u'a');
    const QString& held = text.string();
    for (const qsizetype at : {10, 99'000, 10, 60'000}) {
        text.replaceCharacters(Range(at, 1), QStringLiteral("cd"));
        model.replace(at, 1, QStringLiteral("cd"));
        ASSERT_EQ(held, model) << "after the edit at " << at;
    }
    // On a worker thread no edit opens a gap either.
    MutableAttributedString other(QString(100'000, u'a'));
    QString seen;
    std::thread worker([&] {
        const QString& string = other.string();
        other.replaceCharacters(Range(5, 0), QStringLiteral("x"));
        other.replaceCharacters(Range(90'000, 0), QStringLiteral("y"));
        seen = string;
    });
    worker.join();
    EXPECT_EQ(seen.size(), 100'002);
    EXPECT_EQ(seen.indexOf(u'x'), 5);
    EXPECT_EQ(seen.indexOf(u'y'), 90'000);
}

TEST(LongTextEditing, RangeReadsRaiseOutsideTheText)
{
    MutableAttributedString text(QString(70'000, u'a'));
    text.replaceCharacters(Range(5, 0), QStringLiteral("b"));
    EXPECT_THROW(text.characterAt(70'001), platform::Exception);
    EXPECT_THROW(text.characterAt(-1), platform::Exception);
    EXPECT_THROW(text.substring(Range(69'999, 3)), platform::Exception);
    EXPECT_THROW(text.stringView(Range(-1, 2)), platform::Exception);
    EXPECT_EQ(text.substring(Range(70'001, 0)), QString());
}

TEST(LongTextEditing, ATextSetWholeKeepsNoSecondCopyAndNeverWritesIntoTheGiver)
{
    // A long text takes the characters it is set to without a copy; a short one keeps no room beyond them.
    // Either way its later edits leave the string it was given as it was.
    for (const qsizetype length : {qsizetype(3'000), qsizetype(100'000)}) {
        QString given(length, u'a');
        given.reserve(length * 2);
        const QString original = given;
        MutableAttributedString text(QStringLiteral("old"), tagged(1));
        text.replaceCharacters(Range(0, text.length()), AttributedString(given, tagged(2)));
        if (length >= 100'000)
            EXPECT_TRUE(text.string().isSharedWith(given)) << length;
        else
            EXPECT_LE(text.string().capacity(), length + length / 8) << length;
        QString model = given;
        for (const qsizetype at : {length / 2, qsizetype(10), length - 1}) {
            text.replaceCharacters(Range(at, 0), QStringLiteral("xy"));
            model.insert(at, QStringLiteral("xy"));
        }
        EXPECT_EQ(given, original) << length;
        EXPECT_EQ(text.string(), model) << length;
        EXPECT_EQ(tagOf(text.attributesAtIndex(length / 2)), 2) << length;
    }
}

TEST(LongTextEditing, ATextBuiltFromLongStringsReadsThemInPlaceAndNeverWritesIntoThem)
{
    // Built as a joined text is: long texts appended one after another, short separators between them.
    std::vector<QString> parts;
    Model model;
    MutableAttributedString built;
    for (int index = 0; index < 40; ++index) {
        parts.push_back(QString(3'000, QChar(u'a' + index % 26)));
        built.append(AttributedString(parts.back(), tagged(index % 3)));
        built.append(AttributedString(QStringLiteral("\n"), tagged(9)));
        model.replace(Range(model.text.size(), 0), parts.back(), index % 3);
        model.replace(Range(model.text.size(), 0), QStringLiteral("\n"), 9);
    }
    const std::vector<QString> originals = parts;
    platform::TextStorage text;
    text.setAttributedString(built);
    // A part far from the start is read from the very string it was appended from: no copy was made.
    const qsizetype partStart = 30 * 3'001;
    EXPECT_EQ(text.stringView(Range(partStart, 3'000)).data(), parts[30].constData());

    // Typing inside a part, a range deleted across parts, a long insertion, a view across parts, a copy.
    text.replaceCharacters(Range(partStart + 100, 0), QStringLiteral("xyz"));
    model.replace(Range(partStart + 100, 0), QStringLiteral("xyz"));
    text.deleteCharacters(Range(10 * 3'001 + 5, 2 * 3'001));
    model.replace(Range(10 * 3'001 + 5, 2 * 3'001), QString());
    const QString pasted(2'000, u'P');
    text.replaceCharacters(Range(5 * 3'001, 7), AttributedString(pasted, tagged(4)));
    model.replace(Range(5 * 3'001, 7), pasted, 4);
    ASSERT_NO_FATAL_FAILURE(expectSame(text, model, Range(partStart, 0), true));
    const AttributedString copy = text;
    text.replaceCharacters(Range(1, 0), QStringLiteral("q"));
    EXPECT_EQ(copy.substring(Range(0, 3)), model.text.left(3));
    model.replace(Range(1, 0), QStringLiteral("q"));
    // Another thread reads its own copy while this one goes on reading and editing the text.
    const AttributedString forWorker = text;
    const Model workerModel = model;
    bool workerSaw = false;
    std::thread worker([&] {
        const Range all(0, forWorker.length());
        workerSaw = forWorker.substring(all) == workerModel.text
            && forWorker.stringView(Range(partStart - 10, 40)) == QStringView(workerModel.text).mid(partStart - 10, 40)
            && forWorker.paragraphRangeForRange(Range(partStart, 0))
                == platform::paragraphRange(workerModel.text, Range(partStart, 0));
    });
    for (int step = 0; step < 200; ++step) {
        const qsizetype at = (step * 7'919) % model.text.size();
        (void)text.stringView(platform::clampRange(Range(at - 50, 100), text.length()));
        text.replaceCharacters(Range(at, 0), QStringLiteral("k"));
        model.replace(Range(at, 0), QStringLiteral("k"));
    }
    worker.join();
    EXPECT_TRUE(workerSaw);
    ASSERT_NO_FATAL_FAILURE(expectSame(text, model, Range(0, 0), true));
    EXPECT_TRUE(copy == copy);
    EXPECT_FALSE(copy == text);
    EXPECT_EQ(text.string(), model.text);
    for (size_t index = 0; index < parts.size(); ++index)
        EXPECT_EQ(parts[index], originals[index]) << index;
}
