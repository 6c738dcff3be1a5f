// Random editing of a joined text through a text view, as a user and other panes would do it: typing,
// deleting, attribute changes, undo and redo, edits of the documents themselves, edits that break the
// structure, and changes of the display options. After every step the joined text must be what its
// documents give, and every document what the edits made of it, by a model kept apart from the code.

#include "JoinedTextSupport.h"

#include <QColor>
#include <gtest/gtest.h>
#include <random>

using namespace joinedtext;
using platform::AttributedString;
using platform::Attributes;
using platform::Range;

namespace {

// What the documents and the options should be, and the joined text and places that follow from them.
struct Model {
    // The four lists run in parallel: index i is the same component in each, and the same document
    // in the fixture.
    QStringList titles;
    QStringList texts;
    QList<bool> pageBreaks;
    // Kept apart from the titles because a title emptied by typing keeps its paragraph. Deleting
    // all of "Title 0" leaves an empty title followed by its newline until empty titles are
    // removed or the titles are switched.
    QList<bool> displayed; // a title paragraph stands in the joined text
    // These three must match the options the editor's joined text starts with; SetUp sets only the
    // first of them on it.
    bool showsTitles = true;
    bool omitsEmptyTitles = true;
    bool singleLine = false;

    bool operator==(const Model&) const = default;

    // A page break wins over the single-line option. The index must be at least 1 to mean
    // anything, since no separator stands before the first component.
    QString separatorBefore(qsizetype index) const
    {
        if (pageBreaks[index])
            return QStringLiteral("\n\f");
        return singleLine ? QStringLiteral("\n") : QStringLiteral("\n\n");
    }
    // The titles list is empty when titles are hidden. Otherwise it has one entry per component,
    // notFound where no paragraph is displayed, which is the form titleRanges() is compared with.
    struct Layout {
        QList<Range> components, titles, texts;
    };
    // Walks the components once, moving position past each part. A displayed title "T1" and the
    // text "a" before a blank-line separator give title (0, 2), text (3, 1) and component (0, 6).
    Layout layout() const
    {
        Layout result;
        qsizetype position = 0;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const qsizetype start = position;
            if (showsTitles) {
                if (displayed[i]) {
                    result.titles.append(Range(position, titles[i].size()));
                    // The extra 1 is the title's newline, which belongs to the component but to
                    // neither its title nor its text.
                    position += titles[i].size() + 1;
                } else {
                    result.titles.append(Range::notFound());
                }
            }
            result.texts.append(Range(position, texts[i].size()));
            position += texts[i].size();
            if (i + 1 < texts.size())
                position += separatorBefore(i + 1).size();
            result.components.append(Range(start, position - start));
        }
        return result;
    }
    // Must add the same parts under the same conditions as layout(), or the ranges would no longer
    // fit the string.
    QString joined() const
    {
        QString result;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (showsTitles && displayed[i])
                result += titles[i] + QLatin1Char('\n');
            result += texts[i];
            if (i + 1 < texts.size())
                result += separatorBefore(i + 1);
        }
        return result;
    }
    // Where a range lies: (component, 0 none / 1 title / 2 text), component -1 when in none.
    std::pair<qsizetype, int> locate(Range range) const
    {
        // Ranges are tested with both ends included, so an insertion point right after a text or
        // title still belongs to it.
        const Layout l = layout();
        auto inside = [](Range r, Range container) {
            return !container.isNotFound() && r.location >= container.location && r.max() <= container.max();
        };
        for (qsizetype i = 0; i < l.components.size(); ++i) {
            if (!inside(range, l.components[i]))
                continue;
            // An insertion point where two components meet belongs to the later one. With
            // components (0, 6) and (6, 4), Range(6, 0) is in the second, while Range(10, 0) stays
            // in it because no component follows.
            if (range.length == 0 && range.location == l.components[i].max() && i + 1 < l.components.size())
                continue;
            if (inside(range, l.texts[i]))
                return {i, 2};
            if (showsTitles && inside(range, l.titles[i]))
                return {i, 1};
            // Within one component but not within one part: on a title's newline, in the
            // separator, or running from one part into another.
            return {i, 0};
        }
        return {-1, 0};
    }
    // Applies an edit the joined text accepts; answers whether it accepted it.
    bool replace(Range range, const QString& string)
    {
        // The layout is taken before the edit, so that subtracting the part's start gives the
        // local position. With a text at 3, joined position 4 is position 1 in that text.
        const auto [index, element] = locate(range);
        const Layout l = layout();
        if (element == 2) {
            texts[index].replace(range.location - l.texts[index].location, range.length, string);
            return true;
        }
        // A title takes any string, a newline included, and displayed is left alone even if the
        // title becomes empty.
        if (element == 1) {
            titles[index].replace(range.location - l.titles[index].location, range.length, string);
            return true;
        }
        // A refused edit leaves the model untouched.
        return false;
    }
    // Works out afresh which paragraphs are displayed, so a title emptied earlier loses its
    // paragraph when titles are hidden and shown again.
    void showTitles(bool shows)
    {
        showsTitles = shows;
        for (qsizetype i = 0; i < displayed.size(); ++i)
            displayed[i] = shows && !(omitsEmptyTitles && titles[i].isEmpty());
    }
    // Turning omission on drops the paragraphs of titles that are empty now; turning it off
    // displays all of them. While titles are hidden nothing changes here, as showTitles decides
    // again later.
    void omitEmptyTitles(bool omits)
    {
        omitsEmptyTitles = omits;
        for (qsizetype i = 0; i < displayed.size() && showsTitles; ++i)
            displayed[i] = omits ? displayed[i] && !titles[i].isEmpty() : true;
    }
};

// Keeps a real editor and the model side by side. Each step changes both, and expectInStep then
// compares them.
class JoinedTextRandomEditing : public ::testing::TestWithParam<unsigned> {
protected:
    JoinedTextEditor editor;
    QList<std::shared_ptr<JXTextStorage>> documents;
    Model model;
    std::mt19937 random {GetParam()};
    // These stacks follow the view's undo history. Each entry is the whole model as it was before
    // a recorded action, or before an undo in the case of redoModels.
    QList<Model> undoModels;
    QList<Model> redoModels;

    // Both ends are included, and low must not exceed high. The same seed repeats the same choices
    // only with the same standard library, because the standard does not fix the distribution's
    // algorithm.
    qsizetype uniform(qsizetype low, qsizetype high)
    {
        return std::uniform_int_distribution<qsizetype>(low, high)(random);
    }

    void SetUp() override
    {
        const QStringList words {"alpha", "beta", "gamma", "delta", "well-known", "epsilon"};
        for (int i = 0; i < 5; ++i) {
            QString text;
            // Zero words are possible, so some documents may start empty. One word in five ends
            // its paragraph and the others are followed by a space.
            for (qsizetype w = uniform(0, 6); w > 0; --w)
                text += words[uniform(0, words.size() - 1)] + (uniform(0, 4) == 0 ? "\n" : " ");
            // Kerning differs from document to document, so text taken from the wrong one shows up
            // in the attribute comparison.
            documents.append(document(text, {{platform::KernAttributeName, double(i)}}));
            // Paragraph style IDs that differ from paragraph to paragraph.
            qsizetype start = 0;
            for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
                // The 1 takes in the newline, and the minimum cuts it off for the last paragraph,
                // which has none. In "alpha \nbeta " the paragraphs are (0, 7) with S0 and (7, 5)
                // with S1. A text ending in a newline leaves an empty last piece, which is
                // skipped.
                const qsizetype length = std::min(paragraph.size() + 1, text.size() - start);
                if (length > 0) {
                    documents.last()->addAttribute(
                        JXParagraphStyleIDAttributeName, QStringLiteral("S%1").arg(start % 3), Range(start, length));
                }
                start += length;
            }
            model.texts.append(text);
            model.titles.append(i == 2 ? QString() : QStringLiteral("Title %1").arg(i));
            model.pageBreaks.append(i == 3);
        }
        editor.aggregate->setShowsTitles(true);
        editor.aggregate->setSeparatorAttributes({{platform::ForegroundColorAttributeName, QColor(Qt::gray)}});
        editor.aggregate->setDefaultTitleAttributes({{platform::UnderlineStyleAttributeName, 1}});
        JXTextComponentList components;
        for (int i = 0; i < documents.size(); ++i)
            components.append(component(documents[i], model.titles[i], model.pageBreaks[i]));
        editor.aggregate->setComponents(components);
        // The third title is empty and empty titles are omitted at the start, so only that
        // component has no title paragraph.
        model.displayed = QList<bool>(documents.size(), true);
        model.displayed[2] = false;
    }

    // The location may be the end of the text, which leaves an empty range. The length is cut to
    // what remains: in a text of 10, location 8 with a drawn length of 4 gives Range(8, 2).
    Range randomRange(qsizetype maxLength)
    {
        const qsizetype length = editor.aggregate->length();
        const qsizetype location = uniform(0, length);
        return Range(location, std::min(uniform(0, maxLength), length - location));
    }

    // One undoable action: the model before it is kept for the undo when the action recorded one.
    template <typename Action> void undoable(Action action)
    {
        const Model before = model;
        // Both counters are read before the action, since only their change tells whether it was
        // recorded or made the history invalid.
        const int undoCount = editor.view->undoManager()->undoCount();
        const int invalidations = editor.invalidations;
        action();
        // Once the editor reports an invalidation the saved models no longer match its history, so
        // both stacks are emptied.
        if (editor.invalidations != invalidations) {
            undoModels.clear();
            redoModels.clear();
        } else if (editor.view->undoManager()->undoCount() == undoCount + 1) {
            // A new recorded action ends the chance to redo. An action that was refused or changed
            // nothing adds no undo entry and must not add a model either.
            undoModels.append(before);
            redoModels.clear();
        }
    }

    void step()
    {
        JXAggregateTextStorage& aggregate = *editor.aggregate;
        const QStringList strings {"a", "xy", " ", "\n", "Q r", "-"};
        // Repeated cases serve as weights: out of 15, typing has 4, deleting, attributes and undo
        // have 2 each, and the remaining kinds 1 each.
        switch (uniform(0, 14)) {
        case 0:
        case 1:
        case 2:
        case 14: {
            Range selection = randomRange(4);
            const Model::Layout layout = model.layout();
            const qsizetype index = uniform(0, documents.size() - 1);
            // Now and then inside a title.
            if (uniform(0, 3) == 0 && model.showsTitles && model.displayed[index]) {
                const Range title = layout.titles[index];
                const qsizetype location = title.location + uniform(0, title.length);
                selection = Range(location, uniform(0, title.max() - location));
            }
            const QString string = strings[uniform(0, strings.size() - 1)];
            // The model must change inside the action, because undoable copies it first; changed
            // earlier, the copy kept for undo would already contain the typing.
            undoable([&] {
                Model expected = model;
                if (expected.replace(selection, string))
                    model = expected;
                editor.type(selection, string);
            });
            break;
        }
        case 3:
        case 4: {
            const Range selection = randomRange(uniform(0, 1) ? 0 : 6);
            if (selection.length == 0 && selection.location == 0)
                break;
            // Without a selection, deleting backward takes the character before the caret:
            // Range(5, 0) deletes Range(4, 1). If that character belongs to a separator or is a
            // title's newline, the model refuses the edit.
            const Range deleted = selection.length > 0 ? selection : Range(selection.location - 1, 1);
            undoable([&] {
                Model expected = model;
                if (expected.replace(deleted, QString()))
                    model = expected;
                editor.deleteBackward(selection);
            });
            break;
        }
        case 5:
        case 6: {
            const Range range = randomRange(40);
            const QColor color = QList<QColor> {Qt::red, Qt::green, Qt::blue}[uniform(0, 2)];
            // The model holds no attributes, but going through undoable still saves a copy for a
            // recorded change, which keeps the stacks in step with the undo manager.
            undoable([&] {
                if (!editor.addAttribute(range, platform::BackgroundColorAttributeName, color))
                    return;
                const Model::Layout layout = model.layout();
                for (qsizetype i = 0; i < documents.size(); ++i) {
                    // The range may cross titles and separators. Only the part over each text is
                    // looked up in its document, after subtracting where the text starts.
                    const Range part = intersectionRange(range, layout.texts[i]);
                    for (qsizetype at = part.location; at < part.max(); ++at) {
                        ASSERT_EQ(documents[i]
                                      ->attribute(platform::BackgroundColorAttributeName, at - layout.texts[i].location)
                                      .value<QColor>(),
                            color);
                    }
                }
            });
            break;
        }
        case 7:
        case 8:
            // Undo is tried only when a model was saved for it, and then the view must have
            // something to undo as well.
            if (!undoModels.isEmpty()) {
                ASSERT_TRUE(editor.view->undoManager()->canUndo());
                redoModels.append(model);
                model = undoModels.takeLast();
                editor.view->undo();
            }
            break;
        case 9:
            if (!redoModels.isEmpty()) {
                ASSERT_TRUE(editor.view->undoManager()->canRedo());
                undoModels.append(model);
                model = redoModels.takeLast();
                editor.view->redo();
            }
            break;
        case 10: {
            // Another pane edits a document.
            const qsizetype index = uniform(0, documents.size() - 1);
            const qsizetype length = documents[index]->length();
            const qsizetype location = uniform(0, length);
            const Range range(location, std::min(uniform(0, 3), length - location));
            model.texts[index].replace(range.location, range.length, QStringLiteral("pane"));
            documents[index]->replaceCharacters(range, QStringLiteral("pane"));
            // This edit went past the view, so the models saved earlier do not contain it and
            // cannot be compared after an undo.
            undoModels.clear();
            redoModels.clear();
            break;
        }
        case 11: {
            // An owner that forgot to ask: only what the joined text would refuse.
            const Range range = randomRange(12);
            if (model.locate(range).second != 0)
                break;
            if (aggregate.string().mid(range.location, range.length) == QStringLiteral("zz"))
                break;
            // The model is deliberately not changed: the check after the step demands that the
            // joined text again equals what the documents give and that no document took in the
            // "zz".
            aggregate.replaceCharacters(range, QStringLiteral("zz"));
            undoModels.clear();
            redoModels.clear();
            break;
        }
        case 12: {
            // Starts at 1 because a page break before the first component has no separator to
            // change.
            const qsizetype index = uniform(1, documents.size() - 1);
            model.pageBreaks[index] = !model.pageBreaks[index];
            aggregate.setPageBreakBefore_forComponentAtIndex(model.pageBreaks[index], index);
            undoModels.clear();
            redoModels.clear();
            break;
        }
        case 13:
            switch (uniform(0, 3)) {
            case 0:
                model.showTitles(!model.showsTitles);
                aggregate.setShowsTitles(model.showsTitles);
                break;
            case 1:
                model.singleLine = !model.singleLine;
                aggregate.setUsesSingleLineSeparators(model.singleLine);
                break;
            case 2:
                model.omitEmptyTitles(!model.omitsEmptyTitles);
                aggregate.setOmitsEmptyTitles(model.omitsEmptyTitles);
                break;
            default:
                // Titles emptied by typing lose their paragraphs here, but only while titles are
                // shown and empty ones omitted; otherwise the call must change nothing.
                if (model.showsTitles && model.omitsEmptyTitles) {
                    for (qsizetype i = 0; i < model.titles.size(); ++i)
                        model.displayed[i] = model.displayed[i] && !model.titles[i].isEmpty();
                }
                aggregate.removeEmptyTitlesIfNecessary();
                break;
            }
            undoModels.clear();
            redoModels.clear();
            break;
        }
    }

    // The string is checked first, since the ranges that follow are only meaningful if the joined
    // text is the expected one.
    void expectInStep(int stepNumber)
    {
        const JXAggregateTextStorage& aggregate = *editor.aggregate;
        ASSERT_EQ(aggregate.string(), model.joined()) << "step " << stepNumber;
        const Model::Layout layout = model.layout();
        ASSERT_EQ(aggregate.componentRanges(), layout.components) << "step " << stepNumber;
        ASSERT_EQ(aggregate.textRanges(), layout.texts) << "step " << stepNumber;
        ASSERT_EQ(aggregate.titleRanges(), layout.titles) << "step " << stepNumber;
        qint64 words = 0;
        for (qsizetype i = 0; i < documents.size(); ++i) {
            ASSERT_EQ(documents[i]->string(), model.texts[i]) << "step " << stepNumber << " document " << i;
            ASSERT_EQ(aggregate.components()[i].title, model.titles[i]) << "step " << stepNumber;
            // Attribute for attribute, and no marker of the joined text in a document.
            ASSERT_EQ(aggregate.attributedSubstring(layout.texts[i]), *documents[i])
                << "step " << stepNumber << " document " << i;
            for (qsizetype run = 0; run < documents[i]->runCount(); ++run) {
                ASSERT_FALSE(documents[i]->runAttributes(run).contains(JXAggregatedTitleAttributeName));
                ASSERT_FALSE(documents[i]->runAttributes(run).contains(JXAggregatedSeparatorAttributeName));
            }
            if (model.showsTitles && model.displayed[i]) {
                const Range title = layout.titles[i];
                // The end is included because the title's newline carries the marker too. For a
                // title at (0, 7) positions 0 to 7 are checked, and an empty title still has its
                // newline checked.
                for (qsizetype at = title.location; at <= title.max(); ++at)
                    ASSERT_TRUE(aggregate.attribute(JXAggregatedTitleAttributeName, at).toBool())
                        << "step " << stepNumber;
            }
            if (i > 0 && !model.pageBreaks[i]) {
                // In a blank-line separator the second newline carries the marker; a single-line
                // one has just the one. After a text ending at 9 that is position 10 or 9.
                const qsizetype marker = layout.texts[i - 1].max() + (model.singleLine ? 0 : 1);
                ASSERT_TRUE(aggregate.attribute(JXAggregatedSeparatorAttributeName, marker).toBool())
                    << "step " << stepNumber;
            }
            // Words in titles must not count, so the total is the sum over the documents alone.
            words += documents[i]->wordCount();
        }
        ASSERT_EQ(aggregate.wordCount(), words);
    }
};

TEST_P(JoinedTextRandomEditing, JoinedTextStaysTheRebuildOfItsDocuments)
{
    for (int n = 0; n < 400; ++n) {
        step();
        // A failed ASSERT returns only from the function it stands in, so the loop has to stop by
        // itself before later steps bury the first failure.
        if (HasFatalFailure())
            return;
        expectInStep(n);
        if (HasFatalFailure())
            return;
    }
    // A fresh build of the same documents gives the same text.
    editor.aggregate->removeEmptyTitlesIfNecessary();
    // The call above is needed for the comparison: titles emptied by typing may still have a
    // paragraph in the edited text, while a fresh build with omission on gives them none.
    JXAggregateTextStorage fresh;
    fresh.setShowsTitles(editor.aggregate->showsTitles());
    fresh.setOmitsEmptyTitles(editor.aggregate->omitsEmptyTitles());
    fresh.setUsesSingleLineSeparators(editor.aggregate->usesSingleLineSeparators());
    fresh.setComponents(editor.aggregate->components());
    EXPECT_EQ(fresh.string(), editor.aggregate->string());
    // Attributes are compared over the texts only, since the fresh storage was not given the
    // separator and title attributes set in SetUp.
    for (qsizetype i = 0; i < documents.size(); ++i)
        EXPECT_EQ(fresh.attributedSubstring(fresh.textRanges()[i]),
            editor.aggregate->attributedSubstring(editor.aggregate->textRanges()[i]));
}

INSTANTIATE_TEST_SUITE_P(Seeds, JoinedTextRandomEditing, ::testing::Values(1u, 7u, 42u, 1234u, 99991u, 31337u));

} // namespace
