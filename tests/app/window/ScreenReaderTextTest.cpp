// Run by the DisplayRun test on a display with an accessibility bus of its own: a screen reader (pyatspi) reads
// the editor's text, caret and the word at the caret through the desktop's Text interface, and hears the text
// change, the caret move and the selection change as the writer types, moves and selects.
#include "InspectorWindowTest.h"
#include "WindowTestSupport.h"

#include "framework/corkboard/JXIndexCardView.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextStorage.h"
#include "support/DisplayRun.h"
#include "support/ScreenReaderRun.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// What the editor's readers start with: the editor once it shows the text given as the first argument, and its
// Text interface.
const QByteArray editorFinder = R"py(
expected = sys.argv[1]

def is_editor(node):
    return (node.getRole() == pyatspi.ROLE_TEXT and node.name == "Text Editor"
            and node.queryText().getText(0, -1) == expected)

editor = wait_for(is_editor, 40)
if editor is None:
    print("no editor showing", repr(expected), flush=True)
    sys.exit(1)
text = editor.queryText()
)py";

const QByteArray editorReaderScript = editorFinder + R"py(
from gi.repository import GLib

caret = text.caretOffset
word = text.getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_WORD_START)
print("text", repr(text.getText(0, -1)), flush=True)
print("count", text.characterCount, flush=True)
print("caret", caret, flush=True)
print("word", repr(word[0]), word[1], word[2], flush=True)
print("editable", editor.queryEditableText() is not None, flush=True)

inserted = []
carets = []
selections = []

finished = []

def listener(event):
    try:
        if event.source.getRole() != pyatspi.ROLE_TEXT or event.source.name != "Text Editor":
            return
    except Exception:
        return
    if event.type.startswith("object:text-changed:insert"):
        inserted.append(event.any_data)
    elif event.type.startswith("object:text-caret-moved"):
        carets.append(event.detail1)
    elif event.type.startswith("object:text-selection-changed"):
        selections.append(text.getSelection(0) if text.getNSelections() > 0 else None)
    if inserted and carets and selections and not finished:
        finished.append(True)
        GLib.timeout_add(1000, finish)

def finish():
    if not hasattr(finish, "done"):
        finish.done = True
        pyatspi.Registry.stop()
    return False

def listening():
    print("listening", flush=True)
    return False

pyatspi.Registry.registerEventListener(
    listener, "object:text-changed:insert", "object:text-caret-moved", "object:text-selection-changed")
# The program hears of the new listener through the registry before it sends these events.
GLib.timeout_add(1500, listening)
GLib.timeout_add(30000, finish)
pyatspi.Registry.start()
print("inserted", repr("".join(inserted)), flush=True)
print("carets", " ".join(str(c) for c in carets), flush=True)
print("selections", " ".join("%d-%d" % s for s in selections if s is not None), flush=True)
print("after", repr(text.getText(0, -1)), flush=True)
)py";

class ScreenReaderTextTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        REQUIRE_DISPLAY_RUN();
        if (qEnvironmentVariableIsEmpty("PLM_ACCESSIBILITY_BUS_TEST"))
            GTEST_SKIP() << "runs with the accessibility bus that DisplayRun.EditorReadByAScreenReader sets up";
    }
    PLMDocumentViewController* pane() const { return controller->mainDocumentViewController(); }
    JXBaseTextView* textView() const { return pane()->firstTextView(); }
};

} // namespace

TEST_F(ScreenReaderTextTest, TheEditorsTextCaretAndChangesReachAScreenReader)
{
    openWindow();
    pane()->setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_TRUE(textView());
    ASSERT_EQ(textView()->string(), QStringLiteral("Scene 1."));
    textView()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([this] { return textView()->hasFocus(); }));
    textView()->setSelectedRange(platform::Range(6, 0));

    QTemporaryDir folder;
    QProcess reader;
    ASSERT_TRUE(
        testtools::screenReaderStarted(reader, folder, editorReaderScript.constData(), {QStringLiteral("Scene 1.")}));
    QString output;
    const auto readerSaid = [&](const QString& line) {
        return QTest::qWaitFor(
                   [&] {
                       output += QString::fromUtf8(reader.readAll());
                       return output.contains(line) || reader.state() == QProcess::NotRunning;
                   },
                   60000)
            && output.contains(line);
    };
    // The window answers the reader's questions from this thread's event loop.
    ASSERT_TRUE(readerSaid(QStringLiteral("listening\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("text 'Scene 1.'\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("count 8\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("caret 6\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("word '1.' 6 8\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("editable True\n"))) << output.toStdString();

    // The writer types a word, moves the caret to the start and selects the first word.
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers, const QString& text = QString()) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(textView(), &event);
        QCoreApplication::processEvents();
    };
    for (const QChar c : QStringLiteral("one "))
        press(0, Qt::NoModifier, QString(c));
    press(Qt::Key_Home, Qt::NoModifier);
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(textView()->string(), QStringLiteral("Scene one 1."));
    ASSERT_EQ(textView()->selectedRange(), platform::Range(0, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 60000));
    output += QString::fromUtf8(reader.readAll());
    EXPECT_TRUE(output.contains(QStringLiteral("inserted 'one '\n"))) << output.toStdString();
    // The caret after each typed character, then at the start, then at the end of each step of the selection.
    EXPECT_TRUE(output.contains(QStringLiteral("carets 7 8 9 10 "))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral(" 0 1 2 3 4 5\n"))) << output.toStdString();
    // The selection as the reader reads it when told of its last change.
    EXPECT_TRUE(output.contains(QStringLiteral(" 0-5\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("after 'Scene one 1.'\n"))) << output.toStdString();
}

namespace {

// Listens until the file named by the second argument appears: every caret and selection event of a text, and
// every text change of the element named by the first argument (which it describes first).
const char* const quietReaderScript = R"py(
watched_name = sys.argv[1]
stop_file = sys.argv[2]

watched = wait_for(lambda node: node.name == watched_name, 40)
if watched is None:
    print("no element named", watched_name, flush=True)
    sys.exit(1)
print("role", watched.getRoleName(), flush=True)
try:
    print("editable", watched.queryEditableText() is not None, flush=True)
except NotImplementedError:
    print("editable False", flush=True)
print("editable state", watched.getState().contains(pyatspi.STATE_EDITABLE), flush=True)

heard = []

def listener(event):
    try:
        name = event.source.name
    except Exception:
        name = "?"
    if event.type.startswith("object:text-changed"):
        if name == watched_name:
            heard.append("changed " + name)
    else:
        heard.append(event.type.split(":")[1] + " " + name)
    if len(heard) and heard[-1] == awaited:
        print("heard awaited", flush=True)

awaited = sys.argv[3] if len(sys.argv) > 3 else None
listen_until(stop_file, listener, "object:text-changed", "object:text-caret-moved", "object:text-selection-changed")
print("heard", len(heard), flush=True)
for line in heard:
    print("event", line, flush=True)
)py";

// A reader of quietReaderScript watching the element of that name; what it heard while `act` ran (and, given one,
// until it heard the awaited event, a minute at most).
QString heardWhile(const QString& watchedName, const std::function<void()>& act, const QString& awaited = {})
{
    QTemporaryDir folder;
    QProcess reader;
    const QString stopFile = folder.filePath(QStringLiteral("stop"));
    QStringList arguments {watchedName, stopFile};
    if (!awaited.isEmpty())
        arguments << awaited;
    if (!testtools::screenReaderStarted(reader, folder, quietReaderScript, arguments))
        return QStringLiteral("the reader did not start");
    QString output;
    QTest::qWaitFor(
        [&] {
            output += QString::fromUtf8(reader.readAll());
            return output.contains(QStringLiteral("listening\n")) || reader.state() == QProcess::NotRunning;
        },
        60000);
    act();
    if (!awaited.isEmpty())
        QTest::qWaitFor(
            [&] {
                output += QString::fromUtf8(reader.readAll());
                return output.contains(QStringLiteral("heard awaited\n")) || reader.state() == QProcess::NotRunning;
            },
            60000);
    QFile(stopFile).open(QIODevice::WriteOnly);
    if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 30000))
        reader.kill();
    return output + QString::fromUtf8(reader.readAll());
}

} // namespace

// With the binder focused, moving through five rows loads each text into the editor without a word from it; the
// footer's word count is a label that says nothing while the writer types.
TEST_F(ScreenReaderTextTest, AViewWithoutTheKeyboardKeepsStillAndTheWordCountIsALabel)
{
    openWindow();
    pane()->setBinderDocuments({item(QStringLiteral("s1"))});
    binder().setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([this] { return binder().hasFocus(); }));

    const QString moving = heardWhile(QStringLiteral("Text Statistics"), [&] {
        for (const char* name : {"s2", "s3", "s4", "s5", "s1"}) {
            selectInBinder({QString::fromLatin1(name)});
            QTest::qWait(300);
        }
    });
    EXPECT_TRUE(moving.contains(QStringLiteral("\nheard 0\n"))) << moving.toStdString();
    EXPECT_EQ(textView()->string(), QStringLiteral("Scene 1."));
    EXPECT_TRUE(moving.contains(QStringLiteral("role label\n"))) << moving.toStdString();
    EXPECT_TRUE(moving.contains(QStringLiteral("editable False\n"))) << moving.toStdString();
    EXPECT_TRUE(moving.contains(QStringLiteral("editable state False\n"))) << moving.toStdString();

    textView()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([this] { return textView()->hasFocus(); }));
    textView()->setSelectedRange(platform::Range(8, 0));
    const QString typing = heardWhile(QStringLiteral("Text Statistics"), [&] {
        for (const QChar c : QStringLiteral(" two words")) {
            QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(textView(), &event);
            QTest::qWait(50);
        }
        QTest::qWait(1500);
    });
    EXPECT_TRUE(textView()->string().endsWith(QStringLiteral("wo words"))) << textView()->string().toStdString();
    EXPECT_FALSE(typing.contains(QStringLiteral("event changed Text Statistics"))) << typing.toStdString();
    // The editor with the keyboard is heard as before.
    EXPECT_TRUE(typing.contains(QStringLiteral("event text-caret-moved Text Editor"))) << typing.toStdString();
}

namespace {

class ScreenReaderInspectorTest : public InspectorWindowTest {
protected:
    void SetUp() override
    {
        InspectorWindowTest::SetUp();
        REQUIRE_DISPLAY_RUN();
        if (qEnvironmentVariableIsEmpty("PLM_ACCESSIBILITY_BUS_TEST"))
            GTEST_SKIP() << "runs with the accessibility bus that DisplayRun.EditorReadByAScreenReader sets up";
    }
};

} // namespace

// With the binder focused, moving through its rows shows each item's title in the inspector's card without a word
// from the title field, which has no keyboard; once it has, it is heard as a field is.
TEST_F(ScreenReaderInspectorTest, TheCardsTitleFieldIsStillWhileTheBinderHasTheKeyboard)
{
    openWindow();
    controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_TRUE(waitUntil([&] { return inspector() && inspector()->binderDocument() == item(QStringLiteral("s1")); }));
    QLineEdit* title = inspector()->indexCardView()->textField();
    ASSERT_TRUE(title->isVisible());
    binder().setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([this] { return binder().hasFocus(); }));

    const QString moving = heardWhile(QStringLiteral("Title"), [&] {
        for (const char* name : {"s2", "s3", "s1"}) {
            selectInBinder({QString::fromLatin1(name)});
            ASSERT_TRUE(waitUntil([&] { return title->text() == QString::fromLatin1(name); }));
        }
    });
    EXPECT_TRUE(moving.startsWith(QStringLiteral("role text\n"))) << moving.toStdString();
    EXPECT_TRUE(moving.contains(QStringLiteral("\nheard 0\n"))) << moving.toStdString();

    const QString typing = heardWhile(
        QStringLiteral("Title"),
        [&] {
            title->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(waitUntil([&] { return title->hasFocus(); }));
            title->end(false);
            QTest::keyClick(title, Qt::Key_X);
        },
        QStringLiteral("text-caret-moved Title"));
    EXPECT_TRUE(typing.contains(QStringLiteral("event text-caret-moved Title"))) << typing.toStdString();
}

namespace {

// Reads the attribute run at each offset given after the editor's expected text.
const QByteArray marksReaderScript = editorFinder + R"py(
offsets = [int(o) for o in sys.argv[2:]]
for offset in offsets:
    attributes, start, end = text.getAttributeRun(offset, False)
    print("run", offset, start, end, ";".join(sorted(attributes)), flush=True)
# The marks the bridge carries as children of the text: each with its role, name, description and actions; focused,
# it selects its text, whose range the reader reads as the selection.
for i in range(editor.childCount):
    mark = editor.getChildAtIndex(i)
    try:
        action = mark.queryAction()
        actions = ",".join(action.getName(a) for a in range(action.nActions))
    except NotImplementedError:
        actions = ""
    focused = mark.queryComponent().grabFocus()
    selection = text.getSelection(0) if text.getNSelections() > 0 else (-1, -1)
    print("mark %s |%s| |%s| actions %s selects %d %d" % (
        mark.getRoleName(), mark.name, mark.description, actions, selection[0], selection[1]), flush=True)
print("read", flush=True)
)py";

} // namespace

// The marks a writer sees in the text are text attributes of the editor's accessible text: where a link leads,
// struck-through text, a misspelled word while spelling is checked (which a screen reader hears) and a commented
// word with its comment.
TEST_F(ScreenReaderTextTest, LinksStrikethroughMisspellingsAndCommentsAreTextAttributes)
{
    if (!platform::SpellChecker::shared().setLanguage(QStringLiteral("en_US")))
        SKIP_OR_FAIL_IN_CI() << "hunspell-en-us is not installed";
    openWindow();
    pane()->setBinderDocuments({item(QStringLiteral("s2"))});
    ASSERT_TRUE(textView());
    const QString text = QStringLiteral("See the timetable, old words, a speling word and a noted word.");
    platform::TextStorage& storage = *textView()->textStorage();
    const auto rangeOf = [&](const QString& part) { return platform::Range(text.indexOf(part), part.size()); };
    storage.beginEditing();
    storage.replaceCharacters(platform::Range(0, storage.length()), text);
    storage.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org/a:b;c")),
        rangeOf(QStringLiteral("the timetable")));
    storage.addAttribute(platform::StrikethroughStyleAttributeName, platform::UnderlineStyle::Single,
        rangeOf(QStringLiteral("old words")));
    storage.addAttribute(JXCommentAttributeName,
        platform::identityValue(JXComment::create(platform::AttributedString(QStringLiteral("Check: the date")))),
        rangeOf(QStringLiteral("noted")));
    storage.endEditing();
    textView()->setFocus(Qt::OtherFocusReason);
    textView()->setSelectedRange(platform::Range(0, 0));
    textView()->setContinuousSpellCheckingEnabled(true);
    const platform::Range misspelled = rangeOf(QStringLiteral("speling"));
    ASSERT_TRUE(waitUntil([&] {
        return textView()
                   ->layoutManager()
                   ->temporaryAttribute(platform::SpellingStateAttributeName, misspelled.location)
                   .toInt()
            != 0;
    }));

    QTemporaryDir folder;
    QProcess reader;
    QStringList arguments {text};
    for (const QString& part : {QStringLiteral("the timetable"), QStringLiteral("old words"), QStringLiteral("speling"),
             QStringLiteral("noted"), QStringLiteral("See")})
        arguments << QString::number(rangeOf(part).location + 1);
    ASSERT_TRUE(testtools::screenReaderStarted(reader, folder, marksReaderScript.constData(), arguments));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 60000));
    const QString output = QString::fromUtf8(reader.readAll());
    ASSERT_TRUE(output.contains(QStringLiteral("\nread\n"))) << output.toStdString();
    const auto runAt = [&](const QString& part) {
        const platform::Range range = rangeOf(part);
        const QRegularExpression line(
            QStringLiteral("\nrun %1 %2 %3 ([^\n]*)\n").arg(range.location + 1).arg(range.location).arg(range.max()));
        return line.match(output).captured(1);
    };
    EXPECT_TRUE(runAt(QStringLiteral("speling")).contains(QStringLiteral("invalid:spelling"))) << output.toStdString();
    // The link, the strikethrough and the comment are children of the text, each named by its text and telling
    // what it is (the link its target, the comment its text), and each selects its run when focused.
    const auto markLine
        = [&](const QString& role, const QString& part, const QString& description, const QString& actions) {
              const platform::Range range = rangeOf(part);
              return QStringLiteral("\nmark %1 |%2| |%3| actions %4 selects %5 %6\n")
                  .arg(role, part, description, actions)
                  .arg(range.location)
                  .arg(range.max());
          };
    EXPECT_TRUE(output.contains(markLine(QStringLiteral("link"), QStringLiteral("the timetable"),
        QStringLiteral("https://example.org/a:b;c"), QStringLiteral("jump,SetFocus"))))
        << output.toStdString();
    EXPECT_TRUE(output.contains(markLine(QStringLiteral("section"), QStringLiteral("old words"),
        QStringLiteral("strikethrough"), QStringLiteral("SetFocus"))))
        << output.toStdString();
    EXPECT_TRUE(output.contains(markLine(QStringLiteral("comment"), QStringLiteral("noted"),
        QStringLiteral("comment: Check: the date"), QStringLiteral("jump,SetFocus"))))
        << output.toStdString();
    EXPECT_EQ(output.count(QStringLiteral("\nmark ")), 3) << output.toStdString();
    // The desktop's bridge passes on only the attribute names it knows (of these, the misspelling): the link, the
    // strikethrough and the comment are also in the view's accessible text for the bridges that take them.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(textView());
    ASSERT_TRUE(node && node->textInterface());
    const auto marksAt = [&](const QString& part) {
        int start = 0;
        int end = 0;
        const QString marks = node->textInterface()->attributes(int(rangeOf(part).location + 1), &start, &end);
        EXPECT_EQ(platform::Range(start, end - start), rangeOf(part)) << part.toStdString();
        return marks;
    };
    EXPECT_TRUE(
        marksAt(QStringLiteral("the timetable")).contains(QStringLiteral(";link:https%3A//example.org/a%3Ab%3Bc;")));
    EXPECT_TRUE(marksAt(QStringLiteral("old words")).contains(QStringLiteral(";text-line-through-style:solid;")));
    EXPECT_TRUE(marksAt(QStringLiteral("speling")).contains(QStringLiteral(";invalid:spelling;")));
    EXPECT_TRUE(marksAt(QStringLiteral("noted")).contains(QStringLiteral(";comment:Check%3A the date;")));
    for (const char* mark : {"link:", "invalid:", "comment:", "line-through"})
        EXPECT_FALSE(marksAt(QStringLiteral("See ")).contains(QString::fromLatin1(mark))) << mark;
    // Plain text carries none of them.
    const QRegularExpression plain(QStringLiteral("\nrun 1 0 \\d+ ([^\n]*)\n"));
    const QString plainRun = plain.match(output).captured(1);
    EXPECT_FALSE(plainRun.contains(QStringLiteral("invalid:"))) << output.toStdString();
}
