// The text editor's live statistics: the footer text for targets, minimums and selections, the popover's
// counts against wc and ICU, and the target notifications that edits post to the desktop (received by a stand-in
// of the notification server on a session bus of its own).
#include "app/document/PLMMainDocument.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "framework/controls/JXPopoverTextField.h"
#include "framework/controls/PLMUserNotificationCenter.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"

#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

using platform::Range;

namespace {

// An owner that answers the target hooks with what the test sets.
class TargetOwner : public PLMTextEditorControllerDelegate {
public:
    // An empty optional stands for an owner that leaves the question unanswered, which differs
    // from a zero: with no target set the footer shows the bare count, as in the "no target hook"
    // case.
    std::optional<qint64> target;
    std::optional<quint64> type;
    std::optional<quint64> allowance;
    std::optional<quint64> minimum;
    std::optional<bool> notifications;
    // Grows by one per statistics update reported to the owner, so a test can take a copy before
    // an edit and check how many refreshes the edit caused.
    int updates = 0;

    std::optional<quint64> statisticsTargetCountTypeForTextEditController(PLMTextEditorController&) override
    {
        return type;
    }
    std::optional<qint64> statisticsTargetCountForTextEditorController(PLMTextEditorController&) override
    {
        return target;
    }
    std::optional<quint64> statisticsTargetOverrunAllowanceForTextEditorController(PLMTextEditorController&) override
    {
        return allowance;
    }
    std::optional<quint64> statisticsTargetMinimumForTextEditorController(PLMTextEditorController&) override
    {
        return minimum;
    }
    std::optional<bool> showUserTargetNotificationsForTextInTextEditorController(PLMTextEditorController&) override
    {
        return notifications;
    }
    void statisticsWereUpdatedInTextEditorController(PLMTextEditorController&) override { ++updates; }
};

// The pieces of the footer set in the bold font.
QStringList boldPieces(const platform::AttributedString& text)
{
    // Works run by run, so two bold runs side by side give two pieces. The expected lists
    // therefore hold one entry for each bold figure, in the order of the text.
    QStringList pieces;
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const QVariant font = text.runAttributes(run).value(platform::FontAttributeName);
        // A run without a font attribute yields an invalid QVariant and is passed over before its
        // value is read as a font.
        if (font.isValid() && font.value<QFont>().bold()) {
            const Range range = text.runRange(run);
            pieces << text.string().mid(range.location, range.length);
        }
    }
    return pieces;
}

// 1,234 words in 5,678 characters; the first 80 characters hold exactly 12 words.
QString countedText()
{
    // The sizes add up as follows: 11 times "abcdef " is 77 characters, "abc" makes 80 characters
    // and 12 words, and 1221 times " ab" brings it to 3743 characters and 1233 words.
    QString text;
    for (int word = 0; word < 11; ++word)
        text += QStringLiteral("abcdef ");
    text += QStringLiteral("abc");
    for (int word = 0; word < 1221; ++word)
        text += QStringLiteral(" ab");
    // The last word pads the text to its exact length: size() is read before the append, so at
    // 3743 characters it is one space and 1934 times "x", giving word 1234 and character 5678.
    text += QLatin1Char(' ') + QString(5678 - text.size() - 1, QLatin1Char('x'));
    return text;
}

QString readFixture(const QString& name)
{
    // Opened without text mode, so line ends are not translated and the text matches the bytes
    // that wc reads from the same file. A file that can't be opened gives an empty string, which
    // the caller asserts against.
    QFile file(qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/text/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The desktop's notification server: a python3-dbus stand-in run under dbus-run-session, on that session
// bus of its own. It records every Notify call in a file, one JSON line each.
class NotificationServerProcess {
public:
    // Only works out the two paths in the given folder; no process runs until start() is called.
    // The folder has to exist for as long as the server does.
    explicit NotificationServerProcess(const QString& folder)
        : m_record(folder + QStringLiteral("/notifications.jsonl"))
        , m_ready(folder + QStringLiteral("/bus-address"))
    {
    }
    // The order matters: this program leaves the bus first, then the server is asked to end, and
    // it is killed only if it has not finished within five seconds.
    ~NotificationServerProcess()
    {
        if (!m_connectionName.isEmpty())
            QDBusConnection::disconnectFromBus(m_connectionName);
        // Closing its input ends the stand-in, and dbus-run-session then ends its bus.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // A python3 that has the dbus and gi modules (the system's, where the Debian packages put them).
    static QString pythonWithDBus()
    {
        // Tries the system's interpreter before the one findTool() gives, and returns the first
        // that can really import the modules. An empty result means that none can, and the test
        // then fails in CI and is skipped elsewhere.
        for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), testtools::findTool("python3")}) {
            if (candidate.isEmpty() || !QFile::exists(candidate))
                continue;
            QProcess probe;
            probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import dbus, dbus.service, gi")});
            // The exit code means something only after a normal exit, so a crashed probe is ruled
            // out before the code is looked at. A probe that hangs is given up after ten seconds.
            if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                return candidate;
        }
        return QString();
    }

    // Starts the stand-in and connects to its bus; empty on success, else what went wrong.
    QString start(const QString& python)
    {
        const QString script
            = qEnvironmentVariable("PLM_SOURCE_DIR") + QStringLiteral("/tests/support/notification-server-stand-in.py");
        // The "--" ends the options of dbus-run-session; what follows is the command it runs
        // inside the new session, with the record file and the ready file as the script's
        // arguments.
        m_process.start(
            testtools::findTool("dbus-run-session"), {QStringLiteral("--"), python, script, m_record, m_ready});
        if (!m_process.waitForStarted(5000))
            return QStringLiteral("dbus-run-session did not start");
        // The ready file appears once the server can be reached, so its existence is polled: 200
        // attempts of 50 ms, about ten seconds at most. The wait keeps the event loop running.
        for (int attempt = 0; attempt < 200 && !QFile::exists(m_ready); ++attempt)
            QTest::qWait(50);
        QFile ready(m_ready);
        // After a timed-out poll the file is still missing, and the open fails here; what the
        // process wrote to its error output then goes into the message.
        if (!ready.open(QIODevice::ReadOnly))
            return QStringLiteral("the stand-in never owned its name: ")
                + QString::fromUtf8(m_process.readAllStandardError());
        const QString address = QString::fromUtf8(ready.readAll()).trimmed();
        m_connectionName = QStringLiteral("program-under-test");
        // A private connection under its own name, so the program's normal session bus connection
        // is left alone. The name is stored before connecting because the destructor disconnects
        // by it.
        bus = QDBusConnection::connectToBus(address, m_connectionName);
        return bus.isConnected() ? QString() : QStringLiteral("no connection to ") + address;
    }

    // The summaries and bodies of the calls recorded so far.
    QStringList recorded(const char* field) const
    {
        // Reads the whole file anew on each call, so a test can poll it until a call arrives. A
        // file that does not exist yet counts as no calls, not as an error.
        QStringList values;
        QFile file(m_record);
        if (!file.open(QIODevice::ReadOnly))
            return values;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // Splitting at line feeds leaves an empty piece after the last line; without this
            // check it would be counted as a call with an empty text.
            if (!line.trimmed().isEmpty())
                values << QJsonDocument::fromJson(line).object().value(QLatin1String(field)).toString();
        }
        return values;
    }
    QStringList summaries() const { return recorded("summary"); }
    QStringList bodies() const { return recorded("body"); }
    // Removing the file is enough, since recorded() takes a missing file for an empty list; sizes
    // compared afterwards start from zero again.
    void clear() const { QFile::remove(m_record); }

    // QDBusConnection has no default constructor, hence the initial value. The connection is of
    // use only after start() has succeeded and assigned the real one.
    QDBusConnection bus {QString()};

private:
    QString m_record;
    QString m_ready;
    QString m_connectionName;
    QProcess m_process;
};

} // namespace

// Holds one editor and at most one storage attached to it. Tests change the text through
// setText(), which swaps the storage; settings shared by the whole process are put back in
// TearDown().
class TextEditorStatistics : public ::testing::Test {
public:
    void SetUp() override
    {
        // The formatter is one object shared by all editors, so its locale is saved before it is
        // changed. US English gives the comma in "1,234" that the expected strings contain,
        // whatever the machine's locale.
        platform::NumberFormatter& formatter = PLMTextEditorController::statisticsNumberFormatter();
        savedLocale = formatter.locale();
        formatter.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        editor.setTextDelegate(&owner);
        view().setEditable(true);
        view().setSelectable(true);
    }
    // Runs after a failed assertion too, so a test that stops halfway leaves neither the locale
    // nor the two popover switches changed for the next one.
    void TearDown() override
    {
        detach();
        PLMTextEditorController::statisticsNumberFormatter().setLocale(savedLocale);
        platform::UserDefaults::standard().removeObject(PLMStatisticsPopoverIncludesFootnotes);
        platform::UserDefaults::standard().removeObject(PLMStatisticsPopoverIncludesComments);
    }

    void setText(const QString& text)
    {
        // The old storage has to let go of the editor's layout manager before the new one takes
        // it, as the same layout manager serves one text after another.
        detach();
        storage = std::make_shared<JXTextStorage>(text);
        storage->addLayoutManager(editor.sharedLayoutManager());
    }
    void detach()
    {
        // The check makes a second call harmless: setText() detaches before the first text exists,
        // and TearDown() detaches whatever is left.
        if (storage)
            storage->removeLayoutManager(editor.layoutManager());
        storage.reset();
    }
    void setSwitches(bool words, bool characters)
    {
        // The page count stays off in these cases, so the footer is made of words and characters
        // alone.
        editor.setShowsLivePageCount(false);
        editor.setShowsLiveWordCount(words);
        editor.setShowsLiveCharacterCount(characters);
    }
    void select(const QList<Range>& ranges)
    {
        view().setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
    }
    QString footer()
    {
        // Forces a refresh before reading. A test that wants to know whether the footer refreshed
        // by itself must read statisticsFooterText() directly instead, as the typing test does.
        editor.updateStatisticsTextField();
        return editor.statisticsFooterText().string();
    }

    PLMTextView& view() { return *editor.textView(); }

    // Declared before the editor because members are destroyed in reverse order: the editor keeps
    // the owner as its delegate, so the owner has to outlive it.
    TargetOwner owner;
    PLMTextEditorController editor;
    std::shared_ptr<JXTextStorage> storage;
    QLocale savedLocale;
};

TEST_F(TextEditorStatistics, FooterShowsCountsTargetsMinimumsAndSelections)
{
    // One row is a text, the switches, the owner's answers and a selection, followed by the footer
    // they must give and the parts of it set in bold.
    struct Case {
        const char* name;
        QString text;
        bool words;
        bool characters;
        std::optional<qint64> target;
        std::optional<quint64> type;
        std::optional<quint64> minimum;
        QList<Range> selection;
        QString footer;
        QStringList bold;
    };
    const QString counted = countedText();
    // Five leading spaces make room for a selection of four characters that holds no word, while
    // the whole text still has 1,234 words.
    const QString spaces = QStringLiteral("     ") + counted;
    // Type 0 puts the target on the words and type 1 on the characters. A count below the minimum
    // goes in brackets: 1,234 does with a minimum of 1,500 but not with 1,000. A selection drops
    // target and minimum, and "(of ...)" appears only when a single count is shown. Three ranges
    // of 6, 6 and 3 characters add up to 15.
    const QList<Case> cases {
        {"target", counted, true, true, 2000, 0, std::nullopt, {}, QStringLiteral("1,234/2,000 words    5,678 chars"),
            {QStringLiteral("1,234"), QStringLiteral("5,678")}},
        {"under minimum", counted, true, true, 2000, 0, 1500, {}, QStringLiteral("(1,234)/2,000 words    5,678 chars"),
            {QStringLiteral("1,234"), QStringLiteral("5,678")}},
        {"minimum reached", counted, true, false, 2000, 0, 1000, {}, QStringLiteral("1,234/2,000 words"),
            {QStringLiteral("1,234")}},
        {"character target under minimum", counted, true, true, 9000, 1, 6000, {},
            QStringLiteral("1,234 words    (5,678)/9,000 chars"), {QStringLiteral("1,234"), QStringLiteral("5,678")}},
        {"selection, words only", counted, true, false, 2000, 0, 1500, {Range(0, 80)},
            QStringLiteral("Selection: 12 words (of 1,234)"), {QStringLiteral("12")}},
        {"selection, both", counted, true, true, 2000, 0, std::nullopt, {Range(0, 80)},
            QStringLiteral("Selection: 12 words    80 chars"), {QStringLiteral("12"), QStringLiteral("80")}},
        {"selection, characters only", counted, false, true, std::nullopt, std::nullopt, std::nullopt, {Range(0, 80)},
            QStringLiteral("Selection: 80 chars (of 5,678)"), {QStringLiteral("80")}},
        {"several selected ranges", counted, true, true, std::nullopt, std::nullopt, std::nullopt,
            {Range(0, 6), Range(7, 6), Range(14, 3)}, QStringLiteral("Selection: 3 words    15 chars"),
            {QStringLiteral("3"), QStringLiteral("15")}},
        {"singular", QStringLiteral("a"), true, true, std::nullopt, std::nullopt, std::nullopt, {},
            QStringLiteral("1 word    1 char"), {QStringLiteral("1"), QStringLiteral("1")}},
        {"nothing", QString(), true, true, std::nullopt, std::nullopt, std::nullopt, {},
            QStringLiteral("0 words    0 chars"), {QStringLiteral("0"), QStringLiteral("0")}},
        {"spaces-only selection", spaces, true, false, 2000, 0, std::nullopt, {Range(0, 4)},
            QStringLiteral("1,234/2,000 words"), {QStringLiteral("1,234")}},
        {"character target, characters hidden", counted, true, false, 2000, 1, 1500, {}, QStringLiteral("1,234 words"),
            {QStringLiteral("1,234")}},
        {"no target hook", counted, true, true, std::nullopt, std::nullopt, 1500, {},
            QStringLiteral("1,234 words    5,678 chars"), {QStringLiteral("1,234"), QStringLiteral("5,678")}},
        {"all switches off", counted, false, false, 2000, 0, std::nullopt, {}, QString(), {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The text comes first, since the selection made below refers to positions in the new
        // text.
        setText(test.text);
        owner.target = test.target;
        owner.type = test.type;
        owner.minimum = test.minimum;
        setSwitches(test.words, test.characters);
        // A case without a selection gets an empty range at the start, which is a mere caret and
        // must not be reported as a selection.
        select(test.selection.isEmpty() ? QList<Range> {Range(0, 0)} : test.selection);
        EXPECT_EQ(footer(), test.footer);
        const platform::AttributedString text = editor.statisticsFooterText();
        // Brackets, targets and unit names are not in the expected pieces, so this also checks
        // that the bold font covers the figures and nothing else.
        EXPECT_EQ(boldPieces(text), test.bold);
        // A selection colours the whole footer's background.
        const bool selected = test.footer.startsWith(QStringLiteral("Selection"));
        // With all switches off the footer is empty and has no first or last character to ask
        // about.
        if (!text.isEmpty()) {
            EXPECT_EQ(text.attribute(platform::BackgroundColorAttributeName, 0).isValid(), selected);
            EXPECT_EQ(text.attribute(platform::BackgroundColorAttributeName, text.length() - 1).isValid(), selected);
        }
    }
}

TEST_F(TextEditorStatistics, FooterFollowsEditsSelectionsMarkupAndScriptMode)
{
    setText(QStringLiteral("one two three"));
    setSwitches(true, true);
    view().setSelectedRange(Range(0, 0));
    // Taken after the set-up, which may cause updates of its own, so only the difference is
    // compared.
    const int updatesBefore = owner.updates;
    // Typing refreshes the footer through the storage's statistics notification, once typing pauses: a
    // burst of keystrokes gives one exact refresh, not one recount each.
    const QString typed = QStringLiteral(" four");
    // Five insertions of one character, at positions 13 to 17, as typing would make them. The text
    // grows from 13 to 18 characters and from three words to four.
    for (qsizetype i = 0; i < typed.size(); ++i)
        storage->replaceCharacters(Range(13 + i, 0), typed.mid(i, 1));
    // The event loop has not run since the edits, so the footer must still show the old counts and
    // the owner must not have been told anything.
    EXPECT_EQ(editor.statisticsFooterText().string(), QStringLiteral("3 words    13 chars"));
    EXPECT_EQ(owner.updates, updatesBefore);
    EXPECT_TRUE(editor.hasPendingStatistics());
    QElapsedTimer waited;
    waited.start();
    // Runs the event loop until the delayed refresh has happened. The limit of five seconds turns
    // a refresh that never comes into a failed expectation below instead of an endless loop.
    while (editor.hasPendingStatistics() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(editor.statisticsFooterText().string(), QStringLiteral("4 words    18 chars"));
    // Exactly one update for the five keystrokes: a recount for each would give five.
    EXPECT_EQ(owner.updates, updatesBefore + 1);
    // Selecting and deselecting refresh it too.
    view().setSelectedRange(Range(4, 3));
    // Read without running the event loop: unlike typing, a change of selection has to refresh the
    // footer at once.
    EXPECT_EQ(editor.statisticsFooterText().string(), QStringLiteral("Selection: 1 word    3 chars"));
    view().setSelectedRange(Range(0, 0));
    EXPECT_EQ(editor.statisticsFooterText().string(), QStringLiteral("4 words    18 chars"));

    // Hidden markup: empty switches show only the note; shown counts get it appended without background.
    PLMMainDocument document;
    PLMTextDisplayToggles::of(document).setHidesMarkup(true);
    // The editor learns of the hidden markup through the document, so the document has to be set
    // before the footer is asked for the note.
    editor.setMainDocument_interfaceType(&document, PLMTextEditorInterfaceType::Editor);
    setSwitches(false, false);
    EXPECT_EQ(footer(), QStringLiteral("[Markup Hidden]"));
    setSwitches(true, false);
    view().setSelectedRange(Range(0, 3));
    // The selected "one" is one word of the four now in the text, and the note follows the count.
    EXPECT_EQ(footer(), QStringLiteral("Selection: 1 word (of 4) [Markup Hidden]"));
    const platform::AttributedString text = editor.statisticsFooterText();
    // The first character belongs to the selection's count and is coloured; the last one belongs
    // to the appended note and is not.
    EXPECT_TRUE(text.attribute(platform::BackgroundColorAttributeName, 0).isValid());
    EXPECT_FALSE(text.attribute(platform::BackgroundColorAttributeName, text.length() - 1).isValid());
    // The document is local to this test while the editor belongs to the fixture and lives longer,
    // so the editor has to drop it before the test ends.
    editor.setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Editor);

    // Script mode leaves the footer as it was and hands the page position to the script prompt.
    struct Prompt : PLMScriptPromptSuffixTarget {
        // Keeps the suffixes in the order they are handed over, so that an empty list proves that
        // the editor handed over none.
        QStringList suffixes;
        void setPromptSuffix(const QString& suffix) override { suffixes << suffix; }
    } prompt;
    editor.setScriptPromptSuffixTarget(&prompt);
    editor.setCurrentPageStringProvider([] { return QStringLiteral("Page 2 of 9"); });
    view().setSelectedRange(Range(0, 0));
    // The comparison value is taken before the switch to script mode; the text gains the word
    // "five" afterwards, so a footer that still followed edits would differ from it.
    const QString before = footer();
    editor.setTextMode(1);
    // Switched on so that the missing suffix below can't be explained by the page count being off.
    editor.setShowsLivePageCount(true);
    storage->replaceCharacters(Range(storage->length(), 0), QStringLiteral(" five"));
    // Carries out the delayed recount now. Without it the footer would be unchanged merely because
    // the refresh was still waiting.
    editor.finishPendingStatistics();
    EXPECT_EQ(editor.statisticsFooterText().string(), before);
    // No pages shown: nothing for the prompt either.
    EXPECT_TRUE(prompt.suffixes.isEmpty());
    editor.setTextMode(0);
    // The prompt is a local object too, and the editor must not keep a pointer to it past the end
    // of the test.
    editor.setScriptPromptSuffixTarget(nullptr);
}

TEST_F(TextEditorStatistics, PopoverCountsMatchWcAndIcu)
{
    REQUIRE_TOOL("wc");
    for (const char* name : {"statistics-prose.txt", "statistics-lines.txt", "statistics-sentences.txt"}) {
        SCOPED_TRACE(name);
        const QString text = readFixture(QString::fromLatin1(name));
        ASSERT_FALSE(text.isEmpty());
        QProcess wc;
        // The tool prints the words before the characters whatever the order of the options, and
        // -m counts characters by the locale's encoding, not bytes.
        wc.start(testtools::findTool(QStringLiteral("wc")),
            {QStringLiteral("-w"), QStringLiteral("-m"),
                qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/text/") + QString::fromLatin1(name)},
            QIODevice::ReadOnly);
        ASSERT_TRUE(wc.waitForFinished(10000));
        // The figures are padded into columns and followed by the file's name; simplified()
        // reduces the padding to single spaces, so the first two pieces are the two counts.
        const QStringList figures = QString::fromUtf8(wc.readAllStandardOutput()).simplified().split(u' ');
        ASSERT_GE(figures.size(), 2);
        setText(text);
        // An empty list of ranges means the whole text, and with both note switches off any notes
        // are left out, which is what wc can be compared with.
        const PLMTextStatistics statistics
            = PLMTextEditorController::statisticsForText_selectedRanges_includeFootnotes_includeComments_toolTipsOnly(
                *storage, {}, false, false, false);
        EXPECT_EQ(statistics.words, figures[0].toULongLong());
        EXPECT_EQ(statistics.characters, figures[1].toULongLong());
        // An independent count: the text with every whitespace character taken out, measured in
        // UTF-16 units.
        EXPECT_EQ(statistics.charactersNoSpaces,
            quint64(QString(text).remove(QRegularExpression(QStringLiteral("\\s"))).size()));

        // Sentences as ICU's sentence iterator cuts them, blank pieces left out.
        UErrorCode status = U_ZERO_ERROR;
        // The root locale keeps the sentence rules the same on every machine, whatever language it
        // is set to.
        std::unique_ptr<icu::BreakIterator> sentences(
            icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status));
        ASSERT_TRUE(U_SUCCESS(status));
        const icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
        // The iterator keeps a reference to the string rather than a copy, so the string must stay
        // alive and unchanged until the loop is done.
        sentences->setText(unicode);
        quint64 expected = 0;
        // Each pair of neighbouring boundaries encloses one piece: the end of one is the start of
        // the next, until next() reports that no boundary is left.
        for (int32_t start = sentences->first(), end = sentences->next(); end != icu::BreakIterator::DONE;
             start = end, end = sentences->next()) {
            // ICU's boundaries are UTF-16 offsets, as are QString's positions, so they can be used
            // without conversion.
            if (!text.mid(start, end - start).trimmed().isEmpty())
                ++expected;
        }
        EXPECT_EQ(statistics.sentences, expected);
        // A whole-number division, rounded down. It needs at least one sentence in the fixture, or
        // it would divide by zero.
        EXPECT_EQ(statistics.averageSentenceLength, statistics.words / expected);
    }
}

TEST_F(TextEditorStatistics, PopoverAveragesReadingTimeAndNotes)
{
    // Looks at the storage at the time of the call, so setText() must have run before. The last
    // argument stays false because the averages and the sentences are read too.
    const auto statisticsOf = [this](const QList<Range>& selection, bool footnotes, bool comments) {
        return PLMTextEditorController::statisticsForText_selectedRanges_includeFootnotes_includeComments_toolTipsOnly(
            *storage, selection, footnotes, comments, false);
    };
    // Nothing to divide by: averages 0; the shortest reading time is one second.
    for (const QString& text : {QString(), QStringLiteral("   \n\n  ")}) {
        setText(text);
        const PLMTextStatistics empty = statisticsOf({}, false, false);
        EXPECT_EQ(empty.words, 0u);
        EXPECT_EQ(empty.averageParagraphLength, 0u);
        EXPECT_EQ(empty.averageSentenceLength, 0u);
        EXPECT_EQ(PLMTextEditorController::readingTimeString(empty.readingTime), QStringLiteral("00:00:01"));
    }
    // The figures follow from 250 words a minute: 250 words take 60 seconds, and 15075 words take
    // 60.3 minutes, that is 3618 seconds or 01:00:18. Four words come to 0.96 seconds and show as
    // one.
    for (const auto& [words, time] :
        std::initializer_list<std::pair<int, const char*>> {{4, "00:00:01"}, {250, "00:01:00"}, {15075, "01:00:18"}}) {
        QStringList list;
        for (int word = 0; word < words; ++word)
            list << QStringLiteral("word");
        setText(list.join(u' '));
        EXPECT_EQ(PLMTextEditorController::readingTimeString(statisticsOf({}, false, false).readingTime),
            QString::fromLatin1(time))
            << words;
    }

    // Two paragraphs, an inline footnote and an inline annotation of a sentence each, a linked comment and
    // a linked footnote.
    const QString text = QStringLiteral("One two three. Four five six seven.\nEight nine. Ten eleven twelve.");
    // The text has 66 characters, 12 words, 4 sentences and 2 paragraphs; every expectation below
    // adds to these or takes from them.
    setText(text);
    const Range footnote(text.indexOf(QStringLiteral("Four")), 20); // "Four five six seven."
    const Range annotation(text.indexOf(QStringLiteral("Eight")), 11); // "Eight nine."
    // An inline note is a stretch of the text itself marked by an attribute, so the plain count
    // already contains it. A linked note has a text of its own that has to be added.
    storage->addAttribute(JXFootnoteAttributeName, true, footnote);
    storage->addAttribute(JXAnnotationAttributeName, true, annotation);
    storage->addComment_atRange(platform::AttributedString(QStringLiteral("A linked remark here.")), Range(0, 3));
    storage->addFootnoteComment_atRange(platform::AttributedString(QStringLiteral("Cited.")), Range(4, 3));
    // The linked comment and the linked footnote are kept in the same list, so the statistics have
    // to tell them apart to obey the two switches separately.
    ASSERT_EQ(storage->comments().size(), 2);

    const PLMTextStatistics all = statisticsOf({}, true, true);
    // The comment "A linked remark here." brings 4 words and 21 characters, the footnote "Cited."
    // brings 1 word and 6 characters. The inline notes are already among the 12.
    EXPECT_EQ(all.words, 12u + 4u + 1u);
    EXPECT_EQ(all.characters, quint64(text.size() + 21 + 6));
    EXPECT_EQ(all.paragraphs, 2u + 1u + 1u);
    EXPECT_EQ(all.sentences, 4u + 1u + 1u);
    // Averages are whole numbers, rounded down: 17 words in 4 paragraphs give 4, and in 6
    // sentences give 2.
    EXPECT_EQ(all.averageParagraphLength, 17u / 4u);
    EXPECT_EQ(all.averageSentenceLength, 17u / 6u);

    // Both switches off: the inline notes come off words, characters and sentences, not paragraphs.
    const PLMTextStatistics none = statisticsOf({}, false, false);
    // Leaves 6 words: "Four five six seven." takes 4 away and "Eight nine." takes 2, while the
    // linked notes are not added.
    EXPECT_EQ(none.words, 12u - 4u - 2u);
    EXPECT_EQ(none.characters, quint64(text.size() - 20 - 11));
    // Without their spaces the two inline notes have 17 and 10 characters, not the 20 and 11 taken
    // off the full count above.
    EXPECT_EQ(none.charactersNoSpaces, quint64(QString(text).remove(u' ').remove(u'\n').size() - 17 - 10));
    EXPECT_EQ(none.sentences, 2u);
    EXPECT_EQ(none.paragraphs, 2u);

    // Only footnotes: the annotation comes off, the linked footnote is added.
    const PLMTextStatistics footnotes = statisticsOf({}, true, false);
    // That makes 11 words and 61 characters: the inline footnote stays in, the linked comment
    // stays out.
    EXPECT_EQ(footnotes.words, 12u - 2u + 1u);
    EXPECT_EQ(footnotes.characters, quint64(text.size() - 11 + 6));

    // A selection of two ranges: joined by a line feed that adds a paragraph but no character.
    const PLMTextStatistics selected
        = statisticsOf({Range(0, 3), Range(text.indexOf(QStringLiteral("Ten")), 3)}, true, true);
    // The linked footnote is anchored on "two", outside both ranges, so it is not counted even
    // with its switch on.
    EXPECT_EQ(selected.words, 2u + 4u); // "One", "Ten", and the comment anchored on "One"
    EXPECT_EQ(selected.characters, 6u + 21u);
    EXPECT_EQ(selected.paragraphs, 2u + 1u);
}

TEST_F(TextEditorStatistics, PopoverAndToolTipFollowTheSwitches)
{
    // The popover belongs to a field on screen, so the editor's two widgets are put into a real
    // window, and the test waits until it is exposed.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(editor.textScrollView());
    layout->addWidget(editor.statisticsTextField());
    window.resize(500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QString text = QStringLiteral("Alpha beta gamma delta. Epsilon zeta.");
    setText(text);
    // The first sentence is 23 characters long and a space follows, so the footnote starts at 24
    // and runs for 13 characters to the end of the text at 37.
    storage->addAttribute(JXFootnoteAttributeName, true, Range(24, 13)); // "Epsilon zeta."
    // Stored before the popover opens, because its tick boxes take their state from the user
    // defaults. The comments switch is left unset and must show as unticked.
    platform::UserDefaults::standard().setBool(PLMStatisticsPopoverIncludesFootnotes, true);

    JXPopoverTextField* field = editor.statisticsTextField();
    // The popover's view is asked for only after it has been shown.
    field->setShowsBubbleWindow(true);
    EXPECT_TRUE(editor.isShowingStatisticsPopover());
    QWidget* popover = editor.statisticsPopoverView();
    // Finds a label by its object name. A label that isn't there gives the text "missing", so the
    // comparison fails with a readable message instead of following a null pointer.
    const auto figure = [popover](const char* name) {
        const auto* label = popover->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("missing");
    };
    auto* footnotesBox = popover->findChild<QCheckBox*>(QStringLiteral("popoverIncludeFootnotesButton"));
    auto* annotationsBox = popover->findChild<QCheckBox*>(QStringLiteral("popoverIncludeAnnotationsButton"));
    ASSERT_TRUE(footnotesBox && annotationsBox);
    EXPECT_TRUE(footnotesBox->isChecked());
    EXPECT_FALSE(annotationsBox->isChecked());
    EXPECT_EQ(figure("popoverWordsTextField"), QStringLiteral("6"));
    EXPECT_EQ(figure("popoverSentencesTextField"), QStringLiteral("2"));
    EXPECT_EQ(figure("popoverReadingTimeTextField"), QStringLiteral("00:00:01"));

    // Unticking footnotes stores the switch and recounts without the inline footnote.
    footnotesBox->click();
    EXPECT_FALSE(platform::UserDefaults::standard().boolForKey(PLMStatisticsPopoverIncludesFootnotes));
    EXPECT_EQ(figure("popoverWordsTextField"), QStringLiteral("4"));
    // Of the 37 characters the footnote takes 13, which leaves 24: the space between the two
    // sentences is not part of the note and still counts.
    EXPECT_EQ(figure("popoverCharactersTextField"), QStringLiteral("24"));
    EXPECT_EQ(figure("popoverSentencesTextField"), QStringLiteral("1"));
    EXPECT_EQ(figure("popoverAvgSentenceLenTextField"), QStringLiteral("4"));
    field->hideBubbleWindow();

    // The tool tip: the three counts under the header of the switches.
    platform::UserDefaults::standard().setBool(PLMStatisticsPopoverIncludesComments, true);
    // The 24 characters include four spaces, the one after the first sentence among them, hence 20
    // without spaces.
    EXPECT_EQ(editor.toolTipForTextField(field),
        QStringLiteral("Statistics (including all annotations, excluding footnotes):\n    Words: 4\n    Characters: "
                       "24\n    Characters (no spaces): 20\n        (Click for options.)"));
    EXPECT_TRUE(editor.toolTipForTextField(editor.textView()).isEmpty());
    // The layout made the window the parent of both widgets, and a window deletes its children
    // when it goes out of scope. The editor outlives it, so the widgets are taken out first.
    layout->removeWidget(editor.textScrollView());
    editor.textScrollView()->setParent(nullptr);
    editor.statisticsTextField()->setParent(nullptr);
}

// Checks the choice of the message by itself, without an editor or a bus: the function gets the
// new count and the change, and works out the old count as their difference.
TEST(TextEditorTargetNotifications, TheFirstCrossingCaseWins)
{
    struct Case {
        // The count is the one after the edit, so 2000 with a change of 3 means 1997 before, and
        // 1999 with a change of -2 means 2001 before.
        qint64 count;
        qint64 change;
        qint64 target;
        quint64 type;
        // Added to the target to give the maximum named in the message: a target of 2,000 with an
        // allowance of 100 speaks of 2,100.
        quint64 allowance;
        quint64 minimum;
        // An empty title means that no notification is expected at all.
        QString title;
        QString description;
    };
    // The old count decides between similar rows: 2001 after a change of 1 comes from 2000 and is
    // over the target, after a change of 5 it comes from 1996 and reaches it. A move from 1790 to
    // 1800 lies between minimum and target and crosses neither.
    const QList<Case> cases {
        {2000, 3, 2000, 0, 0, 0, QStringLiteral("Document target achieved."),
            QStringLiteral("The target of 2,000 words has been achieved.")},
        {1999, -2, 2000, 0, 0, 0, QStringLiteral("Under document target."),
            QStringLiteral("You are now back under the target of 2,000 words.")},
        // From exactly the target to above it, with no allowance: exceeded.
        {2001, 1, 2000, 0, 0, 0, QStringLiteral("Document target exceeded."),
            QStringLiteral("You are now over the maximum target of 2,000 words.")},
        // From below to above with no allowance: achieved, the first case.
        {2001, 5, 2000, 0, 0, 0, QStringLiteral("Document target achieved."),
            QStringLiteral("The target of 2,000 words has been achieved.")},
        {2101, 2, 2000, 1, 100, 0, QStringLiteral("Document target exceeded."),
            QStringLiteral("You are now over the maximum target of 2,100 characters.")},
        {2100, -1, 2000, 0, 100, 0, QStringLiteral("Document target achieved."),
            QStringLiteral("You are now back under the maximum target of 2,100 words.")},
        {1500, 10, 2000, 0, 0, 1500, QStringLiteral("Minimum document target achieved."),
            QStringLiteral("The minimum target of 1,500 words has been achieved.")},
        {1499, -1, 2000, 0, 0, 1500, QStringLiteral("Under minimum document target."),
            QStringLiteral("You are now back under the minimum target of 1,500 words.")},
        // Reaching the target and passing the minimum at once announces the target.
        {2000, 1000, 2000, 0, 0, 1500, QStringLiteral("Document target achieved."),
            QStringLiteral("The target of 2,000 words has been achieved.")},
        {1800, 10, 2000, 0, 0, 1500, QString(), QString()},
        // A change larger than the count (the count was recounted lower): the count before is 0, not huge.
        {5, 10, 2000, 0, 0, 0, QString(), QString()},
        {5, 10, 2000, 0, 0, 3, QStringLiteral("Minimum document target achieved."),
            QStringLiteral("The minimum target of 3 words has been achieved.")},
    };
    platform::NumberFormatter& formatter = PLMTextEditorController::statisticsNumberFormatter();
    const QLocale saved = formatter.locale();
    formatter.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(test.count).arg(test.change).toStdString());
        const QVariantMap post
            = PLMTextEditorController::targetNotificationForCount_change_target_type_allowance_minimum(
                test.count, test.change, test.target, test.type, test.allowance, test.minimum);
        // A key that isn't in the map reads as an empty string, so these two comparisons also fit
        // the cases without a message.
        EXPECT_EQ(post.value(QStringLiteral("Title")).toString(), test.title);
        EXPECT_EQ(post.value(QStringLiteral("Description")).toString(), test.description);
        // Tells an empty map from one that carries blank texts, which the two lines above can't.
        EXPECT_EQ(post.isEmpty(), test.title.isEmpty());
    }
    formatter.setLocale(saved);
}

// The base class provides folder(), where the notification server keeps its record and its ready
// file.
class TextEditorTargetNotificationsOnBus : public TemporaryFolderTest { };

TEST_F(TextEditorTargetNotificationsOnBus, EditsPostOneNotificationPerCrossing)
{
    REQUIRE_TOOL("dbus-run-session");
    const QString python = NotificationServerProcess::pythonWithDBus();
    if (python.isEmpty()) {
        // In CI a missing module is a failure, so the test can't drop out there unnoticed; on a
        // developer's machine it is skipped.
        if (testtools::runningInCI())
            FAIL() << "python3 with the dbus module (python3-dbus, python3-gi) is missing in CI";
        GTEST_SKIP() << "no python3 with the dbus module";
    }
    NotificationServerProcess server(folder());
    const QString failure = server.start(python);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    PLMUserNotificationCenter& center = PLMUserNotificationCenter::defaultUserNotificationCenter();
    // The notification center is shared by the whole process. It is pointed at the private bus
    // before the first edit, so no post of this test reaches the real desktop.
    center.setNotificationBus(server.bus);
    platform::NumberFormatter& formatter = PLMTextEditorController::statisticsNumberFormatter();
    const QLocale saved = formatter.locale();
    formatter.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));

    TargetOwner owner;
    owner.target = 4;
    // The owner has to agree to notifications; the crossings below are announced on that
    // condition.
    owner.notifications = true;
    PLMTextEditorController editor;
    editor.setTextDelegate(&owner);
    PLMTextView& view = *editor.textView();
    view.setEditable(true);
    view.setSelectable(true);
    editor.textScrollView()->resize(400, 300);
    editor.textScrollView()->show();
    editor.textScrollView()->activateWindow();
    // Notifications are posted only while the text view has the keyboard focus, and a widget gets
    // the focus only in an active window, so activation is awaited before setFocus().
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.textScrollView()));
    view.setFocus();
    ASSERT_TRUE(editor.textViewHasFirstResponder());

    // The crossing cases driven by edits, each on a fresh text; the first case that holds wins.
    struct Case {
        // Each row gives a text, the limits, one edit as a range and its replacement, and the
        // notification that must follow. An empty summary means none.
        const char* name;
        QString text;
        qint64 target;
        quint64 type;
        quint64 allowance;
        quint64 minimum;
        Range edited;
        QString replacement;
        QString summary;
        QString body;
    };
    // The ranges are chosen to add or remove whole words. Range(23, 4) takes " six" from six words
    // and leaves five, the maximum of a target of 4 with an allowance of 1. In the last row the
    // first ten characters hold one word by the old hyphen rule and five by the new one, and only
    // "f" remains.
    const QList<Case> cases {
        {"achieved", QStringLiteral("one two three"), 4, 0, 0, 0, Range(13, 0), QStringLiteral(" four"),
            QStringLiteral("Document target achieved."), QStringLiteral("The target of 4 words has been achieved.")},
        {"under", QStringLiteral("one two three four"), 4, 0, 0, 0, Range(13, 5), QString(),
            QStringLiteral("Under document target."), QStringLiteral("You are now back under the target of 4 words.")},
        {"exceeded from exactly the target", QStringLiteral("one two three four"), 4, 0, 0, 0, Range(18, 0),
            QStringLiteral(" five"), QStringLiteral("Document target exceeded."),
            QStringLiteral("You are now over the maximum target of 4 words.")},
        {"past the target from below: achieved", QStringLiteral("one two three"), 4, 0, 0, 0, Range(13, 0),
            QStringLiteral(" four five"), QStringLiteral("Document target achieved."),
            QStringLiteral("The target of 4 words has been achieved.")},
        {"back within the allowance", QStringLiteral("one two three four five six"), 4, 0, 1, 0, Range(23, 4),
            QString(), QStringLiteral("Document target achieved."),
            QStringLiteral("You are now back under the maximum target of 5 words.")},
        {"minimum achieved", QStringLiteral("one two"), 10, 0, 0, 3, Range(7, 0), QStringLiteral(" three"),
            QStringLiteral("Minimum document target achieved."),
            QStringLiteral("The minimum target of 3 words has been achieved.")},
        {"under the minimum", QStringLiteral("one two three"), 10, 0, 0, 3, Range(7, 6), QString(),
            QStringLiteral("Under minimum document target."),
            QStringLiteral("You are now back under the minimum target of 3 words.")},
        {"characters", QStringLiteral("abc"), 5, 1, 0, 0, Range(3, 0), QStringLiteral("de"),
            QStringLiteral("Document target achieved."),
            QStringLiteral("The target of 5 characters has been achieved.")},
        {"no limit crossed", QStringLiteral("one two"), 10, 0, 2, 1, Range(7, 0), QStringLiteral(" three"), QString(),
            QString()},
        // The hyphen rule changed after counting, so the edit's local recount goes wrong and the whole text is
        // counted again, lower: a true crossing, announced once.
        {"after a recount that lowers the count", QStringLiteral("a-b-c-d-e f"), 2, 0, 0, 0, Range(0, 10), QString(),
            QStringLiteral("Under document target."), QStringLiteral("You are now back under the target of 2 words.")},
    };
    // Collects what must have arrived over all the cases, since the server's record is not cleared
    // between them.
    QStringList expected;
    QStringList expectedBodies;
    std::shared_ptr<JXTextStorage> storage;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The editor's layout manager is taken from the previous text first, as it is about to be
        // given to the next one.
        if (storage)
            storage->removeLayoutManager(editor.layoutManager());
        storage = std::make_shared<JXTextStorage>(test.text);
        storage->addLayoutManager(editor.sharedLayoutManager());
        if (QByteArray(test.name).startsWith("after a recount"))
            storage->setCountsHyphenatedWordsSeparately(true);
        // The limits must be in place before the edit, because the edit is what makes the editor
        // compare the counts with them.
        owner.target = test.target;
        owner.type = test.type;
        owner.allowance = test.allowance;
        owner.minimum = test.minimum;
        storage->replaceCharacters(test.edited, test.replacement);
        if (!test.summary.isEmpty()) {
            expected << test.summary;
            expectedBodies << test.body;
        }
        // The call goes through another process, so its arrival is polled for up to five seconds.
        // A case without a notification adds nothing to the expected size and passes at once; a
        // surplus one would upset a later comparison.
        QTRY_COMPARE_WITH_TIMEOUT(server.summaries().size(), expected.size(), 5000);
        QCoreApplication::processEvents();
    }
    // Gives a surplus notification from the last cases time to arrive before the lists are
    // compared in full.
    QTest::qWait(100);
    EXPECT_EQ(server.summaries(), expected);
    EXPECT_EQ(server.bodies(), expectedBodies);
    storage->removeLayoutManager(editor.layoutManager());
    storage = std::make_shared<JXTextStorage>(QStringLiteral("one two three four"));
    storage->addLayoutManager(editor.sharedLayoutManager());
    owner.target = 4;
    owner.type = 0;
    owner.allowance = 0;
    owner.minimum = 0;
    // The next checks count from zero, so the record of the cases above is dropped first.
    server.clear();

    // In one pass: back under, achieved, under, achieved; the equal posts of the pass go out once.
    storage->replaceCharacters(Range(13, 5), QString());
    storage->replaceCharacters(Range(13, 0), QStringLiteral(" four"));
    storage->replaceCharacters(Range(13, 5), QString());
    storage->replaceCharacters(Range(13, 0), QStringLiteral(" four"));
    QTRY_COMPARE_WITH_TIMEOUT(server.summaries().size(), 2, 5000);
    EXPECT_EQ(server.summaries().value(0), QStringLiteral("Under document target."));
    EXPECT_EQ(server.summaries().value(1), QStringLiteral("Document target achieved."));

    // An edit within the target crosses nothing.
    storage->replaceCharacters(Range(0, 0), QStringLiteral("x"));
    storage->replaceCharacters(Range(14, 5), QString());
    // Three in all, not four: the letter added to the first word must not have announced anything.
    QTRY_COMPARE_WITH_TIMEOUT(server.summaries().size(), 3, 5000);
    EXPECT_EQ(server.summaries().value(2), QStringLiteral("Under document target."));
    // Under the target, a change larger than the count (a recount lowered it) is no way back under it.
    platform::NotificationCenter::defaultCenter().post(JXTextStorageStatisticsDidChangeNotification, storage.get(),
        {{JXTextStorageChangedWordsCountKey, qint64(10)}, {JXTextStorageChangedCharactersCountKey, qint64(0)}});
    // Without the keyboard focus nothing is announced.
    view.clearFocus();
    // Goes from three words to four, which would announce the target if the view still had the
    // focus.
    storage->replaceCharacters(Range(storage->length(), 0), QStringLiteral(" four"));
    // There is no event to wait for when nothing is to happen, so the test allows a fixed time in
    // which a wrong notification could arrive.
    QTest::qWait(300);
    // Still the three from before, which covers both the change posted by hand and the edit made
    // without the focus.
    EXPECT_EQ(server.summaries().size(), 3) << server.summaries().join(u'|').toStdString();

    storage->removeLayoutManager(editor.layoutManager());
    formatter.setLocale(saved);
    // The private bus ends with this test while the notification center lives on, so it is given
    // the normal session bus again.
    center.setNotificationBus(QDBusConnection::sessionBus());
}
