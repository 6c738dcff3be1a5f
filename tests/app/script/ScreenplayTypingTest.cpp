// Typing a screenplay in a text editor in script mode with the built-in format, driven by real key events:
// Tab and Return between elements, the strings Tab inserts, parentheses, capitals and the style delimiter,
// pastes, undo and redo, the element list on an empty Return, completion and the new phrases.

#include "app/script/JXScreenplayEditorHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include "support/ScriptKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

using platform::Range;

namespace {

// The values are positions in the built-in element list and are used below to index it, so they
// have to follow its order. General text is 7 because seven elements come before it.
enum Tag : qint64 {
    THeading = 0,
    TAction = 1,
    TCharacter = 2,
    TParenthetical = 3,
    TDialogue = 4,
    TTransition = 5,
    TShot = 6,
    TGeneral = 7
};

// An owner that forwards the change check to the text editor and says whether the text is a script, as the
// editor panes do; the completion questions go to the text editor by the delegate's own forwarding.
class Owner : public PLMTextEditorControllerDelegate {
public:
    // Must be set before this object becomes the delegate, since the overrides below use it
    // without a null check.
    PLMTextEditorController* editor = nullptr;
    std::optional<bool> textViewShouldChangeTextInRanges(
        platform::TextView&, const QList<Range>& ranges, const std::optional<QStringList>& strings) override
    {
        // The editor's answer is passed back unchanged, so the script rules can act on a change
        // before it reaches the text.
        return editor->mainTextViewShouldChangeTextInRanges_replacementStrings(ranges, strings);
    }
    // Text mode 1 is script mode. The mode is read on each call, so a test can leave script mode
    // halfway through.
    std::optional<bool> textViewIsInScriptMode(ZRTTextView&) override { return editor->textMode() == 1; }
};

// Collects the new phrases the helper hands over.
class PhraseRecorder : public JXScreenplayTextHelperDelegate {
public:
    // Phrases in order of arrival, each with the tag of its element, so last() is the newest.
    QList<std::pair<QString, qint64>> phrases;
    bool screenplayTextHelperTakesNewPhrases(JXScreenplayEditorHelper&) override { return true; }
    void screenplayTextHelper_didReceiveNewPhraseForScriptAutoCompleteList_elementTag(
        JXScreenplayEditorHelper&, const QString& phrase, qint64 tag) override
    {
        phrases.append({phrase, tag});
    }
};

// The text, one tag for each paragraph, and the caret. A text ending in a line break has one tag
// more, for the empty paragraph after it: "JOHN\n" has two.
struct Snapshot {
    QString text;
    QList<qint64> elements;
    qsizetype caret = 0;
};

// Lets a failed check print the whole state on one line, with line breaks shown as "|". The text
// is copied first because replace() changes the string it is called on.
std::ostream& operator<<(std::ostream& out, const Snapshot& s)
{
    QString elements;
    for (qint64 tag : s.elements)
        elements += QString::number(tag) + u' ';
    return out << '"' << QString(s.text).replace(u'\n', u'|').toStdString() << "\" [" << elements.toStdString()
               << "] caret " << s.caret;
}

} // namespace

class ScreenplayTyping : public ::testing::Test {
public:
    void SetUp() override
    {
        // The owner gets its editor before it is installed as the delegate, because its overrides
        // dereference that pointer.
        owner.editor = &editor;
        editor.setTextDelegate(&owner);
        storage->addLayoutManager(editor.sharedLayoutManager());
        view().setEditable(true);
        view().setSelectable(true);
        editor.textScrollView()->resize(700, 500);
        editor.textScrollView()->show();
        view().setFocus();
        // Script mode is switched on after the storage is attached, so the first test can ask for
        // the current element of an empty script straight away.
        editor.setTextMode(1);
        helper().setDelegate(&phrases);
    }
    void TearDown() override
    {
        if (view().isShowingCompletionList())
            QTest::keyClick(&view(), Qt::Key_Escape);
        // Members are destroyed in reverse order, so the phrase recorder and the fixture's hold on
        // the storage go before the editor. Both are detached here while they still exist.
        helper().setDelegate(nullptr);
        storage->removeLayoutManager(editor.layoutManager());
    }

    PLMTextView& view() { return *editor.textView(); }
    JXScreenplayEditorHelper& helper() { return *editor.screenplayHelper(); }

    // Keys: "\t" Tab, "\n" Return, "\r" Shift-Return, "\b" Backspace, anything else typed as it is.
    void type(const QString& keys) { testtools::typeScriptKeys(&view(), keys); }

    // The paragraphs with their elements, without the change protocol; the caret at the index.
    void setScript(const QList<std::pair<QString, qint64>>& paragraphs, qsizetype caret)
    {
        // Builds the whole text first and sets it on the storage in one go, so neither typing
        // rules nor capitals touch it.
        platform::MutableAttributedString text;
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            // The attributes come from the helper's present table, so a test with its own elements
            // has to set them before it calls this.
            const platform::Attributes attributes
                = helper().elements().scriptElementAttributes().value(paragraphs.at(i).second);
            // Each line break belongs to the paragraph it ends and carries that paragraph's
            // attributes. The last paragraph gets none: "JOHN" and "()" give "JOHN\n()", seven
            // characters.
            text.append(platform::AttributedString(
                paragraphs.at(i).first + (i + 1 < paragraphs.size() ? QStringLiteral("\n") : QString()), attributes));
        }
        storage->setAttributedString(text);
        view().setSelectedRange(Range(caret, 0));
        // An empty last paragraph has no character to hold its attributes, so with the caret at
        // the end they go into the typing attributes. "JOHN" followed by "" gives "JOHN\n" with
        // the caret at 5, and only the typing attributes say which element is there.
        if (storage->length() == caret && !paragraphs.isEmpty())
            view().setTypingAttributes(helper().elements().scriptElementAttributes().value(paragraphs.last().second));
    }

    // Reads the tags through the helper's own recognition, so a check covers the attributes in the
    // storage as well as the text.
    Snapshot snapshot()
    {
        Snapshot s;
        s.text = storage->string();
        s.caret = view().selectedRange().location;
        qsizetype start = 0;
        // Takes the tag at each paragraph's start, then moves past the next line break. The tag is
        // read before the search, so an empty text still gives one. For "JOHN\n" the starts are 0
        // and 5, the second being the end of the text.
        while (true) {
            s.elements.append(helper().elementTagAtIndex(start));
            const qsizetype end = s.text.indexOf(u'\n', start);
            if (end < 0)
                break;
            start = end + 1;
        }
        return s;
    }

    // Compares the three parts separately and prints the full state with each, so a wrong element
    // can be seen next to its text.
    void expectState(const QString& text, const QList<qint64>& elements, qsizetype caret, const char* what)
    {
        const Snapshot s = snapshot();
        EXPECT_EQ(s.text, text) << what << ": " << s;
        EXPECT_EQ(s.elements, elements) << what << ": " << s;
        EXPECT_EQ(s.caret, caret) << what << ": " << s;
    }

    PLMTextEditorController editor;
    Owner owner;
    PhraseRecorder phrases;
    std::shared_ptr<JXTextStorage> storage = std::make_shared<JXTextStorage>();
};

TEST_F(ScreenplayTyping, TabAndReturnMoveBetweenElementsAsAShortSceneIsTyped)
{
    // An empty text starts with a scene heading; Tab inserts " - " once, the second Tab starts the action.
    EXPECT_EQ(helper().currentElementTag(), THeading);
    // The steps of this test build on one another in a single text, so each expected caret
    // includes all that was typed before. The keys are lower case to show that the capitals come
    // from the heading.
    type(QStringLiteral("int. house\t"));
    // "INT. HOUSE" is 10 characters and " - " adds 3, which puts the caret at 13.
    expectState(QStringLiteral("INT. HOUSE - "), {THeading}, 13, "first Tab in a scene heading");
    type(QStringLiteral("day\t"));
    // The heading already has its " - ", so this Tab adds a line break instead: 16 characters and
    // the break make 17.
    expectState(QStringLiteral("INT. HOUSE - DAY\n"), {THeading, TAction}, 17, "second Tab in a scene heading");
    // The location was learnt for scene headings, in title case.
    ASSERT_FALSE(phrases.phrases.isEmpty());
    // Only the place is learnt from "INT. HOUSE - DAY"; the opening and the time are left out. The
    // last phrase is the one checked, so earlier ones do not matter.
    EXPECT_EQ(phrases.phrases.last(), std::make_pair(QStringLiteral("House"), qint64(THeading)));

    // Tab on an empty action paragraph gives a character, on an empty character a transition, and back.
    type(QStringLiteral("\t"));
    // The text and caret stay as they were, since Tab on an empty paragraph changes only its
    // element.
    expectState(QStringLiteral("INT. HOUSE - DAY\n"), {THeading, TCharacter}, 17, "Tab on an empty action");
    type(QStringLiteral("\t"));
    expectState(QStringLiteral("INT. HOUSE - DAY\n"), {THeading, TTransition}, 17, "Tab on an empty cue");
    // Three more Tabs lead from the transition back to a character, through two elements that are
    // not checked one by one.
    type(QStringLiteral("\t\t\t"));
    EXPECT_EQ(helper().currentElementTag(), TCharacter) << snapshot();

    // A name and Tab start a parenthetical holding "()" with the caret inside; Return closes it into dialogue.
    type(QStringLiteral("john\t"));
    // The name's paragraph starts at 17 and takes 5 with its line break, so "(" is at 22 and the
    // caret at 23, in front of the ")".
    expectState(
        QStringLiteral("INT. HOUSE - DAY\nJOHN\n()"), {THeading, TCharacter, TParenthetical}, 23, "a name and Tab");
    type(QStringLiteral("beat\n"));
    // Return does not split the paragraph at the caret. The ")" stays with "(beat", the break goes
    // after it, and the caret lands at 22 + 6 + 1 = 29.
    expectState(QStringLiteral("INT. HOUSE - DAY\nJOHN\n(beat)\n"), {THeading, TCharacter, TParenthetical, TDialogue},
        29, "Return in a parenthetical before its ')'");
    type(QStringLiteral("Hello.\n"));
    expectState(QStringLiteral("INT. HOUSE - DAY\nJOHN\n(beat)\nHello.\n"),
        {THeading, TCharacter, TParenthetical, TDialogue, TAction}, 36, "Return after dialogue");
}

TEST_F(ScreenplayTyping, ReturnKeepsOrChangesTheElement)
{
    // One key press, or a few, on a prepared script. Cases do not depend on each other because
    // each one replaces the whole text.
    struct Case {
        const char* what;
        QList<std::pair<QString, qint64>> script;
        qsizetype caret;
        const char* keys;
        const char* text;
        QList<qint64> elements;
        qsizetype caretAfter;
    };
    // Return at the end of a paragraph moves on to the next element, but in the middle or at the
    // start both halves keep theirs. The parenthetical cases all end as "(beat)" and a dialogue:
    // missing parentheses are added and a surplus ")" is dropped, wherever the caret was.
    // Backspace between "(" and ")" removes the pair together with the line break before it,
    // leaving the caret at 4, after "JOHN".
    const QList<Case> cases {
        {"Return after a name", {{"JOHN", TCharacter}}, 4, "\n", "JOHN\n", {TCharacter, TDialogue}, 5},
        {"Return after a transition", {{"CUT TO:", TTransition}}, 7, "\n", "CUT TO:\n", {TTransition, THeading}, 8},
        {"Shift-Return after a name", {{"JOHN", TCharacter}}, 4, "\r", "JOHN\n", {TCharacter, TCharacter}, 5},
        {"Return mid-paragraph", {{"Hello world", TAction}}, 5, "\n", "Hello\n world", {TAction, TAction}, 6},
        {"Return at a paragraph's start", {{"JOHN", TCharacter}}, 0, "\n", "\nJOHN", {TCharacter, TCharacter}, 1},
        {"parenthetical opened, not closed", {{"(beat", TParenthetical}}, 5, "\n", "(beat)\n",
            {TParenthetical, TDialogue}, 7},
        {"parenthetical without parentheses", {{"beat", TParenthetical}}, 4, "\n", "(beat)\n",
            {TParenthetical, TDialogue}, 7},
        {"caret just before the ')'", {{"(beat)", TParenthetical}}, 5, "\n", "(beat)\n", {TParenthetical, TDialogue},
            7},
        {"caret just after the ')'", {{"(beat)", TParenthetical}}, 6, "\n", "(beat)\n", {TParenthetical, TDialogue}, 7},
        {"caret between two ')' without '('", {{"beat))", TParenthetical}}, 5, "\n", "(beat)\n",
            {TParenthetical, TDialogue}, 7},
        {"Backspace over an empty '()'", {{"JOHN", TCharacter}, {"()", TParenthetical}}, 6, "\b", "JOHN", {TCharacter},
            4},
        {"capitals up to nothing else", {{"", TCharacter}}, 0, "mary", "MARY", {TCharacter}, 4},
        {"Tab mid-character puts the parenthetical above the rest", {{"JOHNsmith", TCharacter}}, 4, "\t",
            "JOHN\n()\nsmith", {TCharacter, TParenthetical, TCharacter}, 6},
    };
    for (const Case& c : cases) {
        // Must come before the keys, as it sets the caret and, for an empty last paragraph, the
        // element to type in.
        setScript(c.script, c.caret);
        type(QString::fromLatin1(c.keys));
        expectState(QString::fromLatin1(c.text), c.elements, c.caretAfter, c.what);
    }
}

TEST_F(ScreenplayTyping, ReturnOnAnEmptyParagraphOpensTheElementList)
{
    // The caret at 8 is the end of the text: "JOHN" and its break are 5, "Hi." is 3.
    setScript({{"JOHN", TCharacter}, {"Hi.", TDialogue}}, 8);
    type(QStringLiteral("\n"));
    expectState(QStringLiteral("JOHN\nHi.\n"), {TCharacter, TDialogue, TAction}, 9, "Return after dialogue");
    // The action paragraph made by the first Return is still empty, so this one opens the list and
    // leaves the text alone.
    type(QStringLiteral("\n"));
    ASSERT_TRUE(view().isShowingCompletionList());
    // The titles are listed in tag order, which is why pressing Down as many times as the
    // character's tag reaches "Character" from the first row.
    EXPECT_EQ(view().completionListWords(), helper().elements().allElementTitles());
    // Choosing "Character" applies it and types nothing.
    for (int i = 0; i < TCharacter; ++i)
        QTest::keyClick(&view(), Qt::Key_Down);
    // The list takes this Return, so no line break is added and the caret stays at 9.
    QTest::keyClick(&view(), Qt::Key_Return);
    expectState(QStringLiteral("JOHN\nHi.\n"), {TCharacter, TDialogue, TCharacter}, 9, "element chosen from the list");

    // Without the list, Return on an empty paragraph inserts a line break and the Return target.
    helper().setShowsElementsListOnDoubleReturn(false);
    // The empty paragraph is a character by now, so the new one below it becomes dialogue, as
    // after a name.
    type(QStringLiteral("\n"));
    expectState(
        QStringLiteral("JOHN\nHi.\n\n"), {TCharacter, TDialogue, TCharacter, TDialogue}, 10, "without the list");
    helper().setShowsElementsListOnDoubleReturn(true);
}

TEST_F(ScreenplayTyping, StyleDelimiterMakesTheRestPlain)
{
    // A character element underlined, with "//" as its style delimiter and italics after it.
    JXScreenplayTextHelper::ElementList elements = JXScreenplayTextHelper::defaultScreenplayElements();
    // The underline makes the reach of the element's own styling visible: it should cover the name
    // and stop at the delimiter.
    elements[TCharacter].insert(JXScriptElementUnderlineStyleKey, 1);
    elements[TCharacter].insert(JXScriptElementStyleDelimiterKey, QStringLiteral("//"));
    elements[TCharacter].insert(JXScriptElementItalicsAfterDelimiterKey, true);
    // Has to come before setScript(), which takes its attributes from the table built here.
    helper().setScriptElements_paragraphStyleUnits(elements, 0);
    setScript({{"", TCharacter}}, 0);
    type(QStringLiteral("jo//"));
    // Handles events still queued from the first keys before more text is typed after the
    // delimiter.
    QCoreApplication::processEvents();
    type(QStringLiteral("vo"));
    EXPECT_EQ(storage->string(), QStringLiteral("JO//vo")) << "lower case stays after the delimiter";
    EXPECT_EQ(storage->attribute(platform::UnderlineStyleAttributeName, 0).toInt(), 1);
    // "JO" is at 0 and 1, "//" at 2 and 3, "vo" at 4 and 5. The loop starts at 2 because the
    // delimiter itself loses the underline too.
    for (qsizetype i = 2; i < 6; ++i)
        EXPECT_EQ(storage->attribute(platform::UnderlineStyleAttributeName, i).toInt(), 0) << i;
    // Italics start after the delimiter and not on it, so index 2 is upright and index 4 slanted.
    EXPECT_FALSE(storage->attribute(platform::FontAttributeName, 2).value<QFont>().italic());
    EXPECT_TRUE(storage->attribute(platform::FontAttributeName, 4).value<QFont>().italic());
    // The changed fonts and underline do not affect recognition, which goes by the paragraph
    // style.
    EXPECT_EQ(helper().elementTagAtIndex(0), TCharacter);

    // Re-capitalising leaves the text from the delimiter on alone.
    storage->replaceCharacters(Range(0, 2), QStringLiteral("jo"));
    // The name was put back in lower case directly in the storage, without the typing rules, so
    // there is something to capitalise. Only "jo" changes and "vo" stays.
    helper().recapitalizeScript();
    EXPECT_EQ(storage->string(), QStringLiteral("JO//vo"));
}

TEST_F(ScreenplayTyping, PastesAndUndoPassThroughWithoutElementChanges)
{
    // Several paragraphs pasted at a paragraph's start keep what they are: no element moves, no capitals.
    setScript({{"Walks in.", TAction}}, 0);
    QMimeData data;
    data.setText(QStringLiteral("john\nmary\n"));
    // An assertion, because the checks that follow mean nothing if the paste was refused. The
    // caret ends at 10, after "john\n" and "mary\n".
    ASSERT_TRUE(view().readSelectionFromPasteboard(data, platform::PasteboardType::String));
    QCoreApplication::processEvents();
    expectState(QStringLiteral("john\nmary\nWalks in."), {TAction, TAction, TAction}, 10, "paste at a paragraph start");

    // The same paste in the middle of a character paragraph puts its paragraphs in capitals.
    setScript({{"JO", TCharacter}}, 2);
    // The same data goes in after "JO", so the first pasted line joins that name and gives
    // "JOJOHN".
    ASSERT_TRUE(view().readSelectionFromPasteboard(data, platform::PasteboardType::String));
    QCoreApplication::processEvents();
    EXPECT_EQ(storage->string(), QStringLiteral("JOJOHN\nMARY\n")) << snapshot();

    // Undo and redo of typed text: no element changes, no capitals.
    setScript({{"", TCharacter}}, 0);
    // Clears earlier actions, so that the undo below can only reach what is typed from here on.
    view().undoManager()->removeAllActions();
    type(QStringLiteral("ann\n"));
    expectState(QStringLiteral("ANN\n"), {TCharacter, TDialogue}, 4, "typed");
    // One undo takes back the line break only. The name stays, still in capitals and still a
    // character.
    view().undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(storage->string(), QStringLiteral("ANN")) << snapshot();
    EXPECT_EQ(helper().elementTagAtIndex(0), TCharacter);
    view().redo();
    QCoreApplication::processEvents();
    EXPECT_EQ(storage->string(), QStringLiteral("ANN\n")) << snapshot();
    EXPECT_EQ(helper().elementTagAtIndex(0), TCharacter);
}

TEST_F(ScreenplayTyping, CompletionOffersOpeningsPlacesTimesNamesAndExtensions)
{
    // Each entry has a word and, as its scope, the tag of the element it is meant for.
    helper().setScriptAutoCompleteList({QVariantMap {{"word", "House"}, {"scope", qint64(THeading)}},
        QVariantMap {{"word", "John"}, {"scope", qint64(TCharacter)}}});
    // Returns the words offered at the end of the script and closes the list again, so the next
    // call starts without one. The caret is the length of the last paragraph, which is the end of
    // the text only for a script of one paragraph.
    const auto offered = [&](const QList<std::pair<QString, qint64>>& script) {
        setScript(script, script.last().first.size());
        view().complete();
        const QStringList words = view().completionListWords();
        if (view().isShowingCompletionList())
            QTest::keyClick(&view(), Qt::Key_Escape);
        return words;
    };
    // Matching ignores case: "in" finds both openings that begin with "INT".
    EXPECT_EQ(offered({{"in", THeading}}), (QStringList {"INT. ", "INT./EXT. "}));
    EXPECT_EQ(offered({{"INT. ", THeading}}), QStringList()) << "the location comes from the project only";
    // One letter after the opening is enough to bring up the project's place, in the spelling of
    // the list.
    EXPECT_EQ(offered({{"INT. H", THeading}}), QStringList {"House"});
    // Past the " - " the times of day are offered instead of places, and of those only NIGHT
    // begins with "N".
    EXPECT_EQ(offered({{"INT. HOUSE - N", THeading}}), QStringList {"NIGHT"});
    EXPECT_EQ(offered({{"J", TCharacter}}), QStringList {"John"});
    // An exact match is not offered again.
    EXPECT_TRUE(offered({{"JOHN (V.O.", TCharacter}}).isEmpty());

    // NIGHT accepted with Return: the time, a line break and an action paragraph.
    setScript({{"INT. HOUSE - NI", THeading}}, 15);
    view().complete();
    ASSERT_EQ(view().completionListWords(), QStringList {"NIGHT"});
    QTest::keyClick(&view(), Qt::Key_Return);
    // "INT. HOUSE - NIGHT" is 18 characters, and the line break puts the caret at 19. The typed
    // "NI" is replaced, not added to.
    expectState(QStringLiteral("INT. HOUSE - NIGHT\n"), {THeading, TAction}, 19, "NIGHT with Return");
    // "INT. " accepted with Return inserts only the opening.
    setScript({{"IN", THeading}}, 2);
    view().complete();
    QTest::keyClick(&view(), Qt::Key_Return);
    // An opening needs a place after it, so here Return does not go on to a new paragraph.
    expectState(QStringLiteral("INT. "), {THeading}, 5, "INT. with Return");

    // A project name with Return: the name in capitals, then dialogue.
    setScript({{"Jo", TCharacter}}, 2);
    view().complete();
    ASSERT_EQ(view().completionListWords(), QStringList {"John"});
    QTest::keyClick(&view(), Qt::Key_Return);
    // The list holds "John", but the character element is in capitals, so "JOHN" is what goes into
    // the text.
    expectState(QStringLiteral("JOHN\n"), {TCharacter, TDialogue}, 5, "a project name with Return");

    // "(v" after a name becomes "(V.O.)", the "(" replaced with the letter.
    setScript({{"JOHN ", TCharacter}}, 5);
    type(QStringLiteral("(v"));
    view().complete();
    ASSERT_EQ(view().completionListWords(), QStringList {"(V.O.)"});
    QTest::keyClick(&view(), Qt::Key_Return);
    // Were only the "v" replaced, the text would read "JOHN ((V.O.)". "JOHN (V.O.)" is 11
    // characters, so the caret is at 12 after the break.
    expectState(QStringLiteral("JOHN (V.O.)\n"), {TCharacter, TDialogue}, 12, "(v with Return");
}

TEST_F(ScreenplayTyping, NewPhrasesAreFoundOnceInTitleCase)
{
    struct Case {
        const char* paragraph;
        qint64 tag;
        QVariantList list;
        std::optional<QString> phrase;
    };
    // Lower case on purpose: it has to match "CITY HALL", so that a place already known is not
    // reported again in another spelling.
    const QVariantMap known {{"word", "city hall"}, {"scope", qint64(THeading)}};
    // A scene number, the opening and the time are cut from a heading, and the extension from a
    // name. Text in capitals becomes title case, with the letter after an apostrophe kept small,
    // while "city hall" stays as typed. An action gives no phrase, nor does a heading that holds
    // only a time.
    const QList<Case> cases {
        {"12. INT. CITY HALL - NIGHT", THeading, {}, QStringLiteral("City Hall")},
        {"int. city hall - night", THeading, {}, QStringLiteral("city hall")},
        {"INT. CITY HALL - NIGHT", THeading, {known}, std::nullopt},
        {"JOHN (V.O.)", TCharacter, {}, QStringLiteral("John")},
        {"ELLIE'S MOM", TCharacter, {}, QStringLiteral("Ellie's Mom")},
        {"Walks in.", TAction, {}, std::nullopt},
        {"NIGHT", THeading, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        helper().setScriptAutoCompleteList(c.list);
        // The paragraphs are plain ASCII, so strlen() counts the same characters as the QString
        // and gives the end of the line.
        setScript({{QString::fromLatin1(c.paragraph), c.tag}}, qsizetype(strlen(c.paragraph)));
        EXPECT_EQ(helper().phraseForAutoCompleteListFromLineEndingAtCharacterIndex_element(
                      qsizetype(strlen(c.paragraph)), c.tag),
            c.phrase)
            << c.paragraph;
    }
}

TEST_F(ScreenplayTyping, GeneralTextIsNeverOfferedCompletionsWhileTyping)
{
    // Turned on for this test, because the list has to come up from typing alone, without a call
    // to complete().
    view().setAutoCompletionEnabled(true);
    // "Harbour" begins with "ha", the keys typed below, so the list has a word with that start.
    helper().setScriptAutoCompleteList({QVariantMap {{"word", "Harbour"}, {"scope", qint64(-1)}}});
    const auto listAfterTyping = [&](qint64 tag, const QString& keys) {
        setScript({{"", tag}}, 0);
        type(keys);
        // Runs the event loop for a moment, so that a list opened with a delay after the last key
        // has time to appear before it is looked for.
        QTest::qWait(150);
        const bool shown = view().isShowingCompletionList();
        if (shown)
            QTest::keyClick(&view(), Qt::Key_Escape);
        return shown;
    };
    EXPECT_FALSE(listAfterTyping(TGeneral, QStringLiteral("ha")));
    EXPECT_TRUE(listAfterTyping(THeading, QStringLiteral("in")));
    EXPECT_FALSE(helper().shouldAllowAutoCompletionForRange(Range(0, 0)) && helper().currentElementTag() == TGeneral);
    // Switches off again what the start of the test switched on.
    view().setAutoCompletionEnabled(false);
}

TEST_F(ScreenplayTyping, ElementMenuPromptsAndElementCommands)
{
    // Nine items in tag order with their bare key equivalents.
    platform::Menu* menu = helper().scriptElementsMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("Script Menu"));
    QStringList keys;
    QList<qint64> tags;
    // Collects keys and tags in menu order, so the comparisons below check the order as well as
    // the contents.
    for (const platform::MenuItem* item : menu->items()) {
        keys.append(item->property("screenplayKeyEquivalent").toString());
        tags.append(item->tag());
    }
    // The keys are stored in a property of each item. The position matches the tag: "c" is third
    // and belongs to tag 2, the character.
    EXPECT_EQ(keys, (QStringList {"s", "a", "c", "p", "d", "t", "h", "g", "e"}));
    EXPECT_EQ(tags, (QList<qint64> {0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(editor.elementsPopup()->count(), 9);
    // A typed "s" in the text stays an "s": the keys are no window shortcuts.
    setScript({{"", TAction}}, 0);
    type(QStringLiteral("s"));
    EXPECT_EQ(storage->string(), QStringLiteral("s"));
    // In the open pop-up a bare key chooses its element for the paragraph.
    helper().showElementsMenu();
    // The key has to go to the pop-up's own list, since the same letter sent to the text view
    // would be typed.
    QAbstractItemView* list = editor.elementsPopup()->view();
    ASSERT_TRUE(list && list->isVisible());
    QTest::keyClick(list, Qt::Key_C);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(helper().elementTagAtIndex(0), TCharacter) << snapshot();
    // Choosing an element also adapts text that is already there: the "s" typed into the action
    // becomes "S".
    EXPECT_EQ(storage->string(), QStringLiteral("S")) << "a character is in capitals";
    EXPECT_EQ(editor.elementsPopup()->currentText(), QStringLiteral("Character"));

    struct Prompt {
        const char* what;
        QList<std::pair<QString, qint64>> script;
        qsizetype caret;
        const char* prompt;
    };
    // The prompt depends on the paragraph's state as well as its element. Tab gives a
    // parenthetical after a name but a transition on an empty character, and a heading mentions
    // Tab only once it has its " - ".
    const QList<Prompt> prompts {
        {"a character after typing", {{"JOHN", TCharacter}}, 4, "[Tab] Parenthetical, [Enter] Dialogue"},
        {"an empty character", {{"JOHN", TCharacter}, {"", TCharacter}}, 5, "[Tab] Transition, [Enter] Select Element"},
        {"a scene heading without \" - \"", {{"INT. HOUSE", THeading}}, 10, "[Enter] Action"},
        {"a scene heading with \" - \"", {{"INT. HOUSE - DAY", THeading}}, 16, "[Tab] Action, [Enter] Action"},
    };
    for (const Prompt& p : prompts) {
        setScript(p.script, p.caret);
        EXPECT_EQ(helper().promptStringForElement(helper().currentElementTag()), QString::fromLatin1(p.prompt))
            << p.what;
    }
    // The field still shows the prompt of the last case above, a heading with its " - ".
    // Reordering the cases would change this text.
    EXPECT_EQ(editor.scriptPromptField()->text(), QStringLiteral("[Tab] Action, [Enter] Action"));
    helper().setPromptSuffix(QStringLiteral("Page 2 of 9"));
    // The text set as the suffix stands in front of the prompt, with five spaces between them.
    EXPECT_EQ(editor.scriptPromptField()->text(), QStringLiteral("Page 2 of 9     [Tab] Action, [Enter] Action"));
    helper().setPromptSuffix(QString());

    struct Command {
        const char* what;
        QList<std::pair<QString, qint64>> script;
        qsizetype caret;
        qint64 element;
        const char* text;
        QList<qint64> elements;
    };
    const QList<Command> commands {
        {"parentheses added", {{"quietly", TAction}}, 3, TParenthetical, "(quietly)", {TParenthetical}},
        {"parentheses removed", {{"(quietly)", TParenthetical}}, 3, TDialogue, "quietly", {TDialogue}},
        {"a pair in the middle stays", {{"I said (quietly) no", TParenthetical}}, 3, TDialogue, "I said (quietly) no",
            {TDialogue}},
        {"an empty paragraph gets \"()\"", {{"JOHN", TCharacter}, {"", TDialogue}}, 5, TParenthetical, "JOHN\n()",
            {TCharacter, TParenthetical}},
        {"a capital element puts its text in capitals", {{"john", TAction}}, 2, TCharacter, "JOHN", {TCharacter}},
    };
    for (const Command& c : commands) {
        setScript(c.script, c.caret);
        // Empties the undo stack, so that canUndo() being false after one undo shows the command
        // was a single step.
        view().undoManager()->removeAllActions();
        // A copy of the text with its attributes, taken before the command, as the storage itself
        // is about to change.
        const platform::AttributedString before = *storage;
        helper().setCurrentElement(c.element);
        QCoreApplication::processEvents();
        const Snapshot s = snapshot();
        EXPECT_EQ(s.text, QString::fromLatin1(c.text)) << c.what << ": " << s;
        EXPECT_EQ(s.elements, c.elements) << c.what << ": " << s;
        // One named step undoes the whole command, attributes included.
        EXPECT_EQ(view().undoManager()->undoActionName(), QStringLiteral("Change Element")) << c.what;
        view().undo();
        QCoreApplication::processEvents();
        // Compares attributes as well as characters, so an element left changed by the undo fails
        // here even if the text is right.
        EXPECT_TRUE(*storage == before) << c.what << ": " << snapshot();
        EXPECT_FALSE(view().undoManager()->canUndo()) << c.what;
    }

    // Re-capitalising: capital elements up to their style delimiter; the action stays; sentence capitals are
    // refused in parentheticals only.
    JXScreenplayTextHelper::ElementList elements = JXScreenplayTextHelper::defaultScreenplayElements();
    // With "(" as the delimiter, a character's extension is outside the part that is put in
    // capitals.
    elements[TCharacter].insert(JXScriptElementStyleDelimiterKey, QStringLiteral("("));
    helper().setScriptElements_paragraphStyleUnits(elements, 0);
    setScript({{"john (v.o.)", TCharacter}, {"walks in.", TAction}, {"(quietly)", TParenthetical}}, 0);
    view().undoManager()->removeAllActions();
    helper().recapitalizeScript();
    // Only "john" changes: "(v.o.)" comes after the delimiter, and neither the action nor the
    // parenthetical is an element in capitals.
    EXPECT_EQ(storage->string(), QStringLiteral("JOHN (v.o.)\nwalks in.\n(quietly)"));
    EXPECT_EQ(view().undoManager()->undoActionName(), QStringLiteral("Re-capitalize Script"));
    // The first paragraph takes 12 characters with its break and the second 10, so 13 is inside
    // the action and 23 inside the parenthetical.
    EXPECT_TRUE(helper().shouldAllowAutoCapitalizationForRange(Range(13, 0)));
    EXPECT_FALSE(helper().shouldAllowAutoCapitalizationForRange(Range(23, 0)));
    editor.setTextMode(0);
    // The same position is allowed now, because the refusal applies only in script mode.
    EXPECT_TRUE(helper().shouldAllowAutoCapitalizationForRange(Range(23, 0)));
}
