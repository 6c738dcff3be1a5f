// Run by the DisplayRun test on a display with an accessibility bus of its own: a screen reader (pyatspi) reads
// the editor's text, caret and the word at the caret through the desktop's Text interface, and hears the text
// change, the caret move and the selection change as the writer types, moves and selects.
#include "WindowTestSupport.h"

#include "framework/text/JXBaseTextView.h"
#include "support/DisplayRun.h"
#include "support/ScreenReaderRun.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const char* const editorReaderScript = R"py(
from gi.repository import GLib

expected = sys.argv[1]

def is_editor(node):
    return (node.getRole() == pyatspi.ROLE_TEXT and node.name == "Text Editor"
            and node.queryText().getText(0, -1) == expected)

editor = wait_for(is_editor, 40)
if editor is None:
    print("no editor showing", repr(expected), flush=True)
    sys.exit(1)
text = editor.queryText()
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
    PLMDocumentViewController* pane() const { return controller->mainDocumentViewController(); }
    JXBaseTextView* textView() const { return pane()->firstTextView(); }
};

} // namespace

TEST_F(ScreenReaderTextTest, TheEditorsTextCaretAndChangesReachAScreenReader)
{
    REQUIRE_DISPLAY_RUN();
    if (qEnvironmentVariableIsEmpty("PLM_ACCESSIBILITY_BUS_TEST"))
        GTEST_SKIP() << "runs with the accessibility bus that DisplayRun.EditorReadByAScreenReader sets up";
    openWindow();
    pane()->setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_TRUE(textView());
    ASSERT_EQ(textView()->string(), QStringLiteral("Scene 1."));
    textView()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([this] { return textView()->hasFocus(); }));
    textView()->setSelectedRange(platform::Range(6, 0));

    QTemporaryDir folder;
    QProcess reader;
    ASSERT_TRUE(testtools::screenReaderStarted(reader, folder, editorReaderScript, {QStringLiteral("Scene 1.")}));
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
