// The project's commands on the focused text (placeholders, the endnotes marker, media time stamps), the
// auto-complete list, revision mode and the checks before a project becomes a template.

#include "DocumentTestSupport.h"
#include "app/commands/PLMProjectCommandIds.h"
#include "app/texteditor/PLMMediaTimeStamps.h"

#include "app/document/PLMCompositionModeEntry.h"
#include "app/document/PLMProjectCommands.h"
#include "app/texteditor/PLMMediaPlayerView.h"
#include "app/texteditor/PLMMediaStandInViews.h"
#include "app/textview/PLMTextViewProjectSupport.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "support/FakeMediaBackend.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <ctime>

namespace projectcommandstest {

// Refuses every change when told to.
class Refusing : public platform::TextViewDelegate {
public:
    // Answers a definite yes or no and never an empty optional, so the view's own default for an
    // undecided delegate plays no part in these tests.
    std::optional<bool> textViewShouldChangeTextInRanges(
        platform::TextView&, const QList<platform::Range>&, const std::optional<QStringList>&) override
    {
        return !refuse;
    }
    // Off at first, so that one delegate can stay installed while changes go through and be
    // switched to refusing later in the same test.
    bool refuse = false;
};

// Builds an entry in the form the auto-complete list stores. Without a scope the key is left out
// altogether, which is a case of its own: such a word is offered for tag -1, but not for -2 or 7.
QVariantMap entry(const QString& word, std::optional<qint64> scope)
{
    QVariantMap map {{QStringLiteral("word"), word}};
    if (scope)
        map.insert(QStringLiteral("scope"), *scope);
    return map;
}

} // namespace projectcommandstest

using namespace projectcommandstest;

// Fixture for tests that write user defaults. Those outlive a single test's project, so every key
// a test changes has to be listed in touched, or its value leaks into the tests that follow.
class ProjectCommands : public OpenedProjectTest {
protected:
    // Removes the listed keys rather than putting former values back: a key that had a value
    // before the test is unset after it.
    void TearDown() override
    {
        for (const QString& key : touched)
            platform::UserDefaults::standard().removeObject(key);
        OpenedProjectTest::TearDown();
    }
    // Covers only defaults written through here. Where a test writes one by another way, as with
    // setColor, or the code under test does so, the test adds the key to touched itself.
    void setDefault(const QString& key, const QVariant& value)
    {
        touched << key;
        platform::UserDefaults::standard().setObject(key, value);
    }
    PLMProjectCommands& commands() { return PLMProjectObjectsPort::of(*document).projectCommands(); }
    // Sends the command as a menu item with the tag does.
    void send(const platform::CommandId& action, qint64 tag = 0)
    {
        // The commands read the tag from their sender, so a bare number will not do. The item
        // lives on the stack and is valid only while runCommand runs.
        platform::MenuItem item(QStringLiteral("x"), action);
        item.setTag(tag);
        document->runCommand(action, &item);
    }
    QStringList touched;
};

// These commands take no view: they look for the text view that has the keyboard focus. Hence the
// shown and activated window, and the events processed after each change of focus, before a
// command is sent.
TEST_F(ProjectCommands, PlaceholdersOfTheInsertCommandsGoIntoTheFocusedTextWithTheirUndoNames)
{
    EXPECT_TRUE(document->answersCommand(plmcommand::insertAutoNumber));
    QWidget window;
    // The window owns the view as its Qt parent, so the view lives until the window goes at the
    // end of the test.
    auto* view = new platform::TextView(&window);
    Refusing delegate;
    view->setDelegate(&delegate);
    window.show();
    window.activateWindow();
    // A widget gets the real focus only in an active window. Without it no command would find the
    // text, so the test stops here instead of failing row by row.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    QApplication::processEvents();

    // Tags 1 to 9 each choose a placeholder of their own, while 0 and 10 both give the plain <$n>.
    // For the counts the tag becomes part of the placeholder, as 100 in <$wc100>, except for the
    // title tags.
    const struct {
        platform::CommandId action;
        qint64 tag;
        const char* inserted;
        const char* undoName;
    } rows[] = {
        {platform::CommandId {u"insertAutoNumber"}, 1, "<$sn>", "Insert Auto-Number"},
        {platform::CommandId {u"insertAutoNumber"}, 2, "<$r>", "Insert Auto-Number"},
        {platform::CommandId {u"insertAutoNumber"}, 3, "<$R>", "Insert Auto-Number"},
        {platform::CommandId {u"insertAutoNumber"}, 4, "<$l>", "Insert Auto-Number"},
        {platform::CommandId {u"insertAutoNumber"}, 5, "<$L>", "Insert Auto-Number"},
        {platform::CommandId {u"insertAutoNumber"}, 6, "<$w>", "Insert Auto-Number"},
        {platform::CommandId {u"insertAutoNumber"}, 7, "<$t>", "Insert Auto-Number"},
        {platform::CommandId {u"insertAutoNumber"}, 8, "<$W>", "Insert Auto-Number"},
        {platform::CommandId {u"insertAutoNumber"}, 9, "<$hn>", "Insert Auto-Number"},
        {platform::CommandId {u"insertAutoNumber"}, 0, "<$n>", "Insert Auto-Number"},
        {platform::CommandId {u"insertAutoNumber"}, 10, "<$n>", "Insert Auto-Number"},
        {platform::CommandId {u"insertDraftWordCount"}, 0, "<$wc>", "Insert Draft Word Count"},
        {platform::CommandId {u"insertDraftWordCount"}, 100, "<$wc100>", "Insert Draft Word Count"},
        // The main menu's items carry their title tags: those insert the plain counts.
        {platform::CommandId {u"insertDraftWordCount"}, 3022, "<$wc>", "Insert Draft Word Count"},
        {platform::CommandId {u"insertDraftCharacterCount"}, 0, "<$cc>", "Insert Draft Character Count"},
        {platform::CommandId {u"insertDraftCharacterCount"}, 100, "<$cc100>", "Insert Draft Character Count"},
        {platform::CommandId {u"insertDraftCharacterCount"}, 3023, "<$cc>", "Insert Draft Character Count"},
    };
    for (const auto& row : rows) {
        // Fresh text with the caret between the letters shows that the placeholder goes in at the
        // caret: tag 1 must give a<$sn>b, neither ab<$sn> nor a text with a letter replaced.
        view->setString(QStringLiteral("ab"));
        view->setSelectedRange(platform::Range(1, 0));
        send(row.action, row.tag);
        EXPECT_EQ(view->string(), QStringLiteral("a") + QString::fromLatin1(row.inserted) + QStringLiteral("b"))
            << row.action.name().toStdString() << " " << row.tag;
        EXPECT_EQ(view->undoManager()->undoActionName(), QString::fromLatin1(row.undoName))
            << row.action.name().toStdString();
    }

    // The date goes in as the user's long date with the short time.
    view->setString(QString());
    send(platform::CommandId {u"insertCurrentDate"});
    // Only the beginning is compared, because the time that follows the date depends on the moment
    // the command ran.
    EXPECT_TRUE(view->string().startsWith(QLocale().toString(QDate::currentDate(), QLocale::LongFormat)));
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Insert Date"));

    // A refused change inserts nothing.
    delegate.refuse = true;
    // Setting the whole string is expected to work even while the delegate refuses; otherwise the
    // view would still hold the date and the comparison with ab would fail.
    view->setString(QStringLiteral("ab"));
    send(platform::CommandId {u"insertAutoNumber"}, 1);
    send(platform::CommandId {u"insertEndnoteMarker"});
    EXPECT_EQ(view->string(), QStringLiteral("ab"));
    // Taken off for two reasons. The delegate is declared after the window and so is destroyed
    // before it, and the view must not keep a pointer to it. Also, the next check has to show that
    // missing focus alone stops the command, not a refusal.
    view->setDelegate(nullptr);

    // Without a text view in focus nothing happens.
    view->clearFocus();
    // Gives the focus to a widget that is no text view, so that there is a focused widget but
    // nothing to insert into.
    window.setFocus();
    QApplication::processEvents();
    send(platform::CommandId {u"insertAutoNumber"}, 1);
    EXPECT_EQ(view->string(), QStringLiteral("ab"));
}

// A line break goes in before the marker unless the caret is already at the start of a line. None
// is added behind it: at 0 the word Text follows directly, and in the last row the break after the
// marker is the text's own.
TEST_F(ProjectCommands, TheEndnotesMarkerStandsOnALineOfItsOwn)
{
    const struct {
        const char* text;
        qsizetype at;
        const char* result;
    } rows[] = {
        {"Text", 0, "<$--ENDNOTES-->Text"},
        {"Text\n", 5, "Text\n<$--ENDNOTES-->"},
        {"Text", 4, "Text\n<$--ENDNOTES-->"},
        {"Te\nxt", 2, "Te\n<$--ENDNOTES-->\nxt"},
    };
    for (const auto& row : rows) {
        // A new view for each row, so that the undo name checked below cannot be left over from
        // the row before. The view is handed over directly, so no focus is needed.
        platform::TextView view;
        view.setString(QString::fromLatin1(row.text));
        view.setSelectedRange(platform::Range(row.at, 0));
        EXPECT_TRUE(PLMProjectCommands::insertEndnoteMarkerIntoTextView(view));
        EXPECT_EQ(view.string(), QString::fromLatin1(row.result)) << row.text << " " << row.at;
        EXPECT_EQ(view.undoManager()->undoActionName(), QStringLiteral("Insert Endnote Marker"));
    }
    platform::TextView locked;
    locked.setString(QStringLiteral("x"));
    locked.setEditable(false);
    // The result tells the caller whether the marker went in; a text that cannot be edited gives
    // false and stays as it was.
    EXPECT_FALSE(PLMProjectCommands::insertEndnoteMarkerIntoTextView(locked));
    EXPECT_EQ(locked.string(), QStringLiteral("x"));
}

TEST_F(ProjectCommands, MediaTimeStampsAreThePositionItselfOnAnyDayInAnyZone)
{
    // 90061 seconds are a day, an hour, a minute and a second. The day drops out, so the hours
    // start again at 00 after 24.
    EXPECT_EQ(PLMProjectCommands::mediaTimeStampForSeconds(90061), QStringLiteral("01:01:01"));
    EXPECT_EQ(PLMProjectCommands::mediaTimeStampForSeconds(0), QStringLiteral("00:00:00"));
    // 3725.6 seconds are 1 hour, 2 minutes and 5.6 seconds. A format passed in takes the place of
    // the default one, and what it does not name is left out without rounding up.
    EXPECT_EQ(PLMProjectCommands::mediaTimeStampForSeconds(3725.6, QStringLiteral("H:mm")), QStringLiteral("1:02"));
    // From here on a stamp without a format of its own follows this setting. It stays in force for
    // the rest of the test, which is why the player's 75 seconds appear below as 01:15 and not as
    // 00:01:15.
    setDefault(PLMMediaTimeStampFormat, QStringLiteral("mm:ss"));
    EXPECT_EQ(PLMProjectCommands::mediaTimeStampForSeconds(3725), QStringLiteral("02:05"));

    // The player's position goes into the text with its undo name.
    JXMediaBackend::setDefaultMaker([] {
        auto fake = std::make_unique<FakeMediaBackend>();
        fake->answersAtOnce = true;
        // Long enough for the jump to 75 seconds to lie within the medium.
        fake->answer.duration = 600;
        return fake;
    });
    PLMMediaPlayerView player;
    // The maker is a shared default and is needed only while the player is constructed. Taking it
    // back at once keeps the fake from players made later.
    JXMediaBackend::setDefaultMaker(nullptr);
    const QString media = pathFor(QStringLiteral("interview.mp3"));
    // Only creates an empty file, so that the address names something that exists. Its content
    // does not matter, since the fake backend supplies the duration.
    QFile(media).open(QIODevice::WriteOnly);
    player.loadMediaFromURL_atTime(QUrl::fromLocalFile(media), 0);
    player.goToTimeInSeconds(75);
    platform::TextView view;
    view.setString(QStringLiteral("At "));
    view.setSelectedRange(platform::Range(3, 0));
    EXPECT_TRUE(PLMMediaTimeStamps::insertMediaFileTimeStampFromPlayerView_intoTextView(player, view));
    EXPECT_EQ(view.string(), QStringLiteral("At 01:15"));
    EXPECT_EQ(view.undoManager()->undoActionName(), QStringLiteral("Insert Media Time Stamp"));

    // On the day the clocks go forward, three hours in are still three hours.
    const QByteArray previous = qgetenv("TZ");
    // In this zone the clock jumps from 02:00 to 03:00 on 31 March 2024. The C library takes up
    // the changed variable only with tzset, so both calls are needed, here and when the zone is
    // put back.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const QDateTime springForward(QDate(2024, 3, 31), QTime(0, 0));
    // Checks the setting itself: three hours after midnight the clock must show 04:00. Were the
    // zone not in force, the stamp's 03:00:00 below would prove nothing.
    EXPECT_EQ(springForward.addSecs(3 * 3600).toString(QStringLiteral("HH:mm")), QStringLiteral("04:00"));
    // The format is given here because the default is still mm:ss and would show 00:00.
    EXPECT_EQ(
        PLMProjectCommands::mediaTimeStampForSeconds(3 * 3600, QStringLiteral("HH:mm:ss")), QStringLiteral("03:00:00"));
    // A null array means that the variable was not set at all, which differs from set but empty,
    // so it is removed again rather than set to an empty value.
    if (previous.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
}

// The order of the result has two parts: the matching project words sorted without regard to case,
// then the defaults not yet in the list. So zeal comes after zeppelin although it would sort
// before Zebra.
TEST_F(ProjectCommands, CompletionsOfferTheProjectsWordsFirst)
{
    // Deliberately unsorted and awkward: Zebra stands in two scopes and among the defaults but may
    // be offered only once, Zen has to move ahead of zeppelin, and the entry without a word must
    // never appear.
    const QVariantList entries {entry(QStringLiteral("Zebra"), -1), entry(QStringLiteral("zeppelin"), std::nullopt),
        entry(QStringLiteral("Zen"), -2), entry(QStringLiteral("zero"), 7), entry(QStringLiteral("ze"), -1),
        entry(QStringLiteral("Zebra"), -2), entry(QString(), -1)};
    const QStringList defaults {QStringLiteral("zeal"), QStringLiteral("Zebra")};
    const struct {
        qint64 tag;
        bool onlyProject;
        QStringList placeholders;
        QStringList expected;
    } rows[] = {
        // Plain text: scope -1, no scope and -2; "ze" equals the partial word and is not offered.
        {-1, false, {}, {"Zebra", "Zen", "zeppelin", "zeal"}},
        // Everywhere-words only, then the defaults.
        {-2, false, {}, {"Zebra", "Zen", "zeal"}},
        // A script element: its own words and the everywhere-words.
        {7, false, {}, {"Zebra", "Zen", "zero", "zeal"}},
        {-1, true, {}, {"Zebra", "Zen", "zeppelin"}},
        {-1, false, {"<$n>"}, {"<$n>"}},
    };
    // The placeholders of the last row replace the whole list: neither project words nor defaults
    // are added to them.
    for (const auto& row : rows)
        EXPECT_EQ(PLMProjectCommands::completions(
                      entries, QStringLiteral("Ze"), defaults, row.tag, row.onlyProject, row.placeholders),
            row.expected)
            << row.tag << " " << row.onlyProject;

    // Adding: an equal entry changes nothing, another scope is a new one; each addition is announced.
    int posted = 0;
    const platform::ObserverToken token = platform::observe(PLMProjectAutoCompleteListDidChangeNotification,
        document->notificationObject(), [&](const platform::Notification&) { ++posted; });
    commands().setAutoCompleteList({});
    // Emptying the list may itself be announced, so the count starts after it.
    posted = 0;
    commands().addWordToAutoCompleteList_scope(QStringLiteral("Elinor"), -1);
    commands().addWordToAutoCompleteList_scope(QStringLiteral("Elinor"), -1);
    commands().addWordToAutoCompleteList_scope(QStringLiteral("Elinor"), 3);
    // Two for three calls: the second Elinor has the same word and scope as the first and is
    // dropped silently, the third differs in scope.
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(commands().autoCompleteList(),
        QVariantList({entry(QStringLiteral("Elinor"), -1), entry(QStringLiteral("Elinor"), 3)}));
    EXPECT_TRUE(document->hasChanges());

    // A selection across a line break adds nothing.
    platform::TextView view;
    view.setString(QStringLiteral("Marianne\nDashwood"));
    // The first range is Marianne, 0 to 8. The second covers 7 to 11 and so takes in the break at
    // 8. Nothing may be added, not even the first range's word, which has no break in it.
    view.setSelectedRanges(
        {platform::Range(0, 8), platform::Range(7, 4)}, platform::SelectionAffinity::Downstream, false);
    commands().addSelectedTextToAutoCompleteList(view);
    // Still the two Elinor entries from above.
    EXPECT_EQ(commands().autoCompleteList().size(), 2);
    view.setSelectedRange(platform::Range(9, 8));
    commands().addSelectedTextToAutoCompleteList(view);
    // A word added from a selection gets scope -1 and goes to the end of the list.
    EXPECT_EQ(commands().autoCompleteList().last(), QVariant(entry(QStringLiteral("Dashwood"), -1)));
}

TEST_F(ProjectCommands, RevisionModeLevelsColoursAndTheirWarning)
{
    // The colour is written with setColor, past setDefault, so its key is listed by hand. The keys
    // count from 0 and the levels from 1: index 1 is the colour of level 2.
    touched << PLMRevisionColorKeys.at(1);
    platform::UserDefaults::standard().setColor(PLMRevisionColorKeys.at(1), QColor(Qt::blue));
    QStringList changes;
    const platform::ObserverToken token = platform::observe(PLMDocumentTextDisplayOptionsDidChangeNotification,
        document->notificationObject(), [&](const platform::Notification& notification) {
            changes << notification.userInfo.value(PLMDocumentTextDisplayOptionKey).toString();
        });
    // The steps build on each other, each starting from the level the one before left behind, so
    // their order matters. The warning belongs to going from off to a level; changing the level or
    // turning it off shows none.
    const struct {
        qint64 tag;
        QList<qint64> answers;
        quint64 level;
        int alertsShown;
    } steps[] = {
        // Entering asks first; Cancel leaves it off.
        {2, {platform::AlertSecondButtonReturn}, 0, 1},
        {2, {platform::AlertFirstButtonReturn}, 2, 1},
        // Another level switches without asking.
        {3, {}, 3, 0},
        // The same level again turns it off.
        {3, {}, 0, 0},
        // None is tagged -1 in the main menu.
        {2, {platform::AlertFirstButtonReturn}, 2, 1},
        {-1, {}, 0, 0},
    };
    for (const auto& step : steps) {
        alerts.clear();
        alertAnswers = step.answers;
        send(platform::CommandId {u"setRevisionMode"}, step.tag);
        EXPECT_EQ(commands().revisionMode(), step.level) << step.tag;
        // The level is kept in the project's interface state as well, and both places have to
        // agree after every step, including the cancelled one.
        EXPECT_EQ(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().revisionMode, step.level) << step.tag;
        EXPECT_EQ(alerts.size(), step.alertsShown) << step.tag;
    }
    // One notice for each step that changes the level: 0 to 2, 2 to 3, 3 to 0, 0 to 2 and 2 to 0.
    // The cancelled first step sends none.
    EXPECT_EQ(changes.size(), 5);
    EXPECT_EQ(changes.first(), QStringLiteral("revisionMode"));

    // A suppressed warning answers at once.
    setDefault(QStringLiteral("PLMSuppressRevisionModeWarning"), true);
    alerts.clear();
    // The last step left the mode off, so this is an entry that would ask if the warning were not
    // suppressed.
    send(platform::CommandId {u"setRevisionMode"}, 2);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(commands().currentRevisionColor(), QColor(Qt::blue));
    // Text views get the colour by this other way, from the document; it has to lead to the same
    // level and colour.
    EXPECT_EQ(PLMTextViewProjectSupport::shared().currentRevisionColor(*document), QColor(Qt::blue));

    // The menu checks the current level.
    platform::MenuItemState item;
    item.tag = 2;
    // The check mark comes back through the item passed in, matched by its tag against the current
    // level.
    document->commandEnabled(plmcommand::setRevisionMode, item);
    EXPECT_EQ(item.state, platform::ControlState::On);

    // Numbers that stand for no revision level give an invalid colour and an empty icon, not those
    // of a neighbouring level.
    for (const qint64 level : {0, 6}) {
        EXPECT_FALSE(PLMProjectCommands::revisionColorForMode(level).isValid());
        EXPECT_TRUE(PLMProjectCommands::revisionModeIconForTag(level).isNull());
    }
    EXPECT_FALSE(PLMProjectCommands::revisionModeIconForTag(2).isNull());
}

// The limit is 50 MiB, 50 * 1024 * 1024 = 52428800 bytes, and is itself still allowed; one byte
// more is too large.
TEST_F(ProjectCommands, TemplateChecksSizeAndPersonalInformation)
{
    if (QStandardPaths::findExecutable(QStringLiteral("truncate")).isEmpty())
        SKIP_OR_FAIL_IN_CI() << "truncate is not installed";
    const QString folder = pathFor(QStringLiteral("Sized"));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("big.bin"));
    // The folder's own entry counts too: the file makes up the rest of the limit.
    const auto sized = [&](qint64 total) {
        // The old file has to go first, or the folder's size would include it. If the folder alone
        // counts 4096 bytes, a total of 52428800 needs a file of 52424704.
        QFile::remove(file);
        const quint64 folderOnly = JXFileManagerExtensions::sizeOfFileAtPath(folder);
        // truncate sets the length without writing the data, so the test is quick and needs hardly
        // any disk space.
        EXPECT_EQ(QProcess::execute(QStringLiteral("truncate"),
                      {QStringLiteral("-s"), QString::number(total - qint64(folderOnly)), file}),
            0);
        return PLMProjectCommands::packageIsTooLargeForTemplate(folder);
    };
    EXPECT_FALSE(sized(52428800));
    EXPECT_TRUE(sized(52428801));

    const QStringList keys {PLMUserFirstName, PLMUserLastName, PLMUserAddressStreet, PLMUserAddressZIP,
        PLMUserPhoneNumber, PLMUserEmailAddress};
    // Details that are not filled in must find nothing, although an empty string is formally
    // contained in every text.
    for (const QString& key : keys)
        setDefault(key, QString());
    EXPECT_FALSE(commands().projectContainsPersonalInformation());

    const PLMBinderDocumentPointer scene = item(project->scene);
    const struct {
        const char* key;
        const char* value;
        int field; // 0 title, 1 synopsis, 2 notes, 3 comments
    } rows[] = {
        {"PLMUserFirstName", "José", 0},
        {"PLMUserAddressStreet", "12 Rue Lepic", 1},
        {"PLMUserPhoneNumber", "+33 1 23 45 67 89", 2},
        {"PLMUserEmailAddress", "jose@example.org", 3},
    };
    // All details are blanked again for each row, so that only the row's own can be found. Each
    // row puts its detail in a different field, which covers the four fields between them.
    for (const auto& row : rows) {
        for (const QString& key : keys)
            setDefault(key, QString());
        // The values are UTF-8 in the source; read as Latin-1 the accent in José would turn into
        // two wrong characters.
        setDefault(QString::fromLatin1(row.key), QString::fromUtf8(row.value));
        PLMSearchIndexStrings strings;
        // The detail stands inside a sentence, so it has to be found as part of a text and not
        // only as a whole field.
        const QString text = QStringLiteral("Written by ") + QString::fromUtf8(row.value) + QStringLiteral(".");
        QString* fields[] = {&strings.title, &strings.synopsis, &strings.notes, &strings.comments};
        *fields[row.field] = text;
        // The check reads the texts of the search index, which is why setting them here is enough
        // and the scene itself stays unchanged.
        document->setSearchIndexStrings({{scene->uniqueID(), strings}});
        EXPECT_TRUE(commands().projectContainsPersonalInformation()) << row.key;
        alerts.clear();
        // The second button answers the warning with a no, so the sheet must not be opened.
        alertAnswers = {platform::AlertSecondButtonReturn};
        int sheets = 0;
        // The maker refers to this pass's counter and is therefore replaced in each pass, and once
        // more after the loop, before it can be called again.
        commands().windowMakers().saveAsTemplateSheet = [&](PLMProjectPort&) { ++sheets; };
        commands().orderFrontSaveAsTemplateSheet();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_TRUE(alerts.first().title.startsWith(QStringLiteral("This project seems to contain personal")));
        EXPECT_EQ(sheets, 0);
    }
    // A project without the details passes on to the sheet.
    document->setSearchIndexStrings({});
    int sheets = 0;
    commands().windowMakers().saveAsTemplateSheet = [&](PLMProjectPort&) { ++sheets; };
    alerts.clear();
    // The e-mail address of the last row is still set, so it is the emptied index, not missing
    // details, that lets the project through.
    commands().orderFrontSaveAsTemplateSheet();
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(sheets, 1);
}

// Notes are recognised by their attribute. The brackets and braces are ordinary characters of the
// marked runs and go with them.
TEST_F(ProjectCommands, CopyingWithoutNotesJoinsTheRangesAndLeavesTheNotesOut)
{
    platform::MutableAttributedString text(QStringLiteral("First part. "));
    text.append(platform::AttributedString(
        QStringLiteral("[an aside]"), {{JXAnnotationAttributeName, QVariant::fromValue(QColor(Qt::red))}}));
    text.append(platform::AttributedString(QStringLiteral(" Middle. Second part.")));
    text.append(platform::AttributedString(QStringLiteral("{a note}"), {{JXFootnoteAttributeName, 1}}));
    // Second starts at 12 + 10 + 9 = 31, as the 9 characters of " Middle. " stand before it. The
    // first range therefore ends at 22, right behind the aside, and the second takes the remaining
    // 20 characters with the footnote.
    const qsizetype second = text.string().indexOf(QStringLiteral("Second"));
    const QList<platform::Range> ranges {
        platform::Range(0, second - 9), platform::Range(second, text.length() - second)};
    const std::unique_ptr<QMimeData> data = PLMProjectCommands::mimeDataWithoutNotes(text, ranges);
    // The ranges are joined by a line break. The space at the end of the first stays, and Middle
    // is missing because it was not selected.
    EXPECT_EQ(data->text(), QStringLiteral("First part. \nSecond part."));
    EXPECT_TRUE(data->hasFormat(JXPasteboardTypeFormattedText));
    EXPECT_TRUE(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf"));

    // Focus outside a writing text view beeps.
    int beeps = 0;
    // The handler refers to the local counter, so the previous one has to be back before the test
    // ends. The check in between is an EXPECT, which lets the code go on to that line even if it
    // fails.
    auto previous = platform::setBeepHandler([&] { ++beeps; });
    document->runCommand(plmcommand::copyWithoutAnnotationsOrFootnotes, nullptr);
    EXPECT_EQ(beeps, 1);
    platform::setBeepHandler(std::move(previous));

    // On a display another program reads the RTF from the clipboard, and LibreOffice reads that: the
    // display run of this executable (DisplayRun.DocumentTestsOnADisplay) goes on from here.
    if (!testtools::isDisplayRun())
        return;
    REQUIRE_TOOL("xclip");
    REQUIRE_TOOL("soffice");
    // The clipboard takes ownership of the data, hence the release, and a second object made for
    // it.
    QGuiApplication::clipboard()->setMimeData(PLMProjectCommands::mimeDataWithoutNotes(text, ranges).release());
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), QStringLiteral("text/rtf"),
            QStringLiteral("-o")});
    // The clipboard is ours: answer xclip's request while it waits.
    QElapsedTimer timer;
    timer.start();
    // Waiting for xclip alone would block this thread, and xclip would never get the data it asks
    // this process for. So short turns of event handling and waiting alternate, for at most ten
    // seconds.
    while (xclip.state() != QProcess::NotRunning && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        xclip.waitForFinished(20);
    }
    const QByteArray rtf = xclip.readAllStandardOutput();
    ASSERT_TRUE(rtf.startsWith("{\\rtf")) << rtf.left(80).toStdString();
    const QString rtfPath = pathFor(QStringLiteral("copied.rtf"));
    QFile file(rtfPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    file.close();
    const QString outDir = pathFor(QStringLiteral("txt"));
    QProcess soffice;
    // A profile folder of its own keeps the conversion apart from the user's settings and from an
    // instance that is already running.
    soffice.start(QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=file://") + pathFor(QStringLiteral("lo-profile")),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
            QStringLiteral("--outdir"), outDir, rtfPath});
    ASSERT_TRUE(soffice.waitForFinished(120000));
    // The converter names its result after the source file, with the new extension.
    QFile converted(QDir(outDir).filePath(QStringLiteral("copied.txt")));
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
    QString plain = QString::fromUtf8(converted.readAll());
    // The converted text may begin with a byte order mark, which trimming does not remove.
    plain.remove(QChar(0xFEFF));
    EXPECT_EQ(plain.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        QStringLiteral("First part. \nSecond part."));
}

namespace projectcommandstest {

// What the fake project window shows.
struct Shown {
    // The rows of the test below fill these members by position, so their order must not change.
    // The defaults describe a window that shows nothing.
    bool sidebarFocus = false;
    PLMBinderDocumentList sidebar;
    PLMBinderDocumentList pane;
    int viewMode = 0;
    PLMBinderDocumentPointer inspected;
};

// Answers each question from a fixed copy of the state, so the choice of documents can be tested
// without a real project window.
struct FakeWindow : PLMCompositionModeSource {
    explicit FakeWindow(Shown shown)
        : shown(std::move(shown))
    {
    }
    bool sidebarListHasFocus() const override { return shown.sidebarFocus; }
    PLMBinderDocumentList sidebarSelection() const override { return shown.sidebar; }
    PLMBinderDocumentList paneDocumentsForCompositionMode() const override { return shown.pane; }
    int paneViewMode() const override { return shown.viewMode; }
    PLMBinderDocumentPointer inspectedBinderDocument() const override { return shown.inspected; }
    Shown shown;
};

} // namespace projectcommandstest

// Needs no opened project: the items are made on their own and the window is only described.
TEST(CompositionModeEntry, ChoosesTheDocumentsFromTheSidebarOrTheEditor)
{
    using Selection = PLMCompositionModeEntry::Selection;
    const auto make = [](qint64 type, const char* title) {
        return documenttest::ProjectBuilder::makeItem(type, QString::fromLatin1(title));
    };
    const PLMBinderDocumentPointer one = make(PLMBinderDocument::TextType, "one");
    const PLMBinderDocumentPointer two = make(PLMBinderDocument::TextType, "two");
    const PLMBinderDocumentPointer three = make(PLMBinderDocument::TextType, "three");
    const PLMBinderDocumentPointer draft = make(PLMBinderDocument::DraftFolderType, "Draft");
    // The sidebar counts when it has the focus and several items are selected. If they differ from
    // the pane's, the first opens alone and the whole selection becomes the history, as {two,
    // three} gives two with a history of 2. In view mode 2 the inspected item decides: with the
    // Draft folder all three open, with three it opens alone and the pane's three form the
    // history.
    const struct {
        const char* name;
        Shown window;
        PLMBinderDocumentList documents;
        Selection selection;
        bool fromSidebar;
        qsizetype history;
    } rows[] = {
        {"a sidebar selection of several", {true, {two, three}, {one}, 0, one}, {two}, Selection::StoredSelection, true,
            2},
        {"one item selected in the binder: the pane's", {true, {two}, {one}, 0, one}, {one}, Selection::PaneSelection,
            false, 0},
        {"the same Plumenings", {true, {one, two}, {one, two}, 1, one}, {one, two}, Selection::PaneSelection, true, 0},
        {"other Plumenings from the sidebar", {true, {two, three}, {one, two}, 1, one}, {two},
            Selection::StoredSelection, true, 2},
        {"the pane's Plumenings", {false, {}, {one, two}, 1, two}, {one, two}, Selection::PaneSelection, false, 0},
        {"a root folder inspected", {false, {}, {one, two, three}, 2, draft}, {one, two, three}, Selection::StartOfText,
            false, 0},
        {"a corkboard of several: the inspected one", {false, {}, {one, two, three}, 2, three}, {three},
            Selection::StoredSelection, false, 3},
        {"one document", {false, {}, {two}, 0, nullptr}, {two}, Selection::PaneSelection, false, 0},
        {"nothing", {false, {}, {}, 0, nullptr}, {}, Selection::StartOfText, false, 0},
    };
    for (const auto& row : rows) {
        // The window is a temporary and gone after this statement, so the entry checked below has
        // to hold its documents itself.
        const PLMCompositionModeEntry entry = PLMCompositionModeEntry::chooseDocuments(FakeWindow(row.window));
        EXPECT_EQ(entry.documents, row.documents) << row.name;
        EXPECT_EQ(entry.selection, row.selection) << row.name;
        EXPECT_EQ(entry.fromSidebar, row.fromSidebar) << row.name;
        EXPECT_EQ(entry.navigationHistory.size(), row.history) << row.name;
    }
}

TEST_F(ProjectCommands, TheCommentsMarginsScaleSettingsAndCommentNumbers)
{
    // The switch below writes this default from within the commands, past the fixture's
    // setDefault.
    touched << PLMNewProjectCommentsUseTextScale;
    int posted = 0;
    const platform::ObserverToken token = platform::observe(PLMCommentsScaleSettingsDidChangeNotification,
        document->notificationObject(), [&](const platform::Notification&) { ++posted; });
    commands().setCommentsScaleFactor(1.5);
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("CommentsScaleFactor")).toDouble(), 1.5);
    // Switching scale-following either way starts the margin's own zoom again, with one notice.
    for (const bool follows : {false, true}) {
        // A factor other than 1 makes the reset visible in both passes. The count is cleared
        // afterwards, so that only the notice of the switch is counted.
        commands().setCommentsScaleFactor(2);
        posted = 0;
        commands().setCommentsUseTextScale(follows);
        EXPECT_EQ(posted, 1);
        EXPECT_EQ(PLMProjectDisplayPort::of(*document).textDisplayOptions().commentsScaleFactor, 1.0);
        // The reset has to reach the saved state as well as the options in use, otherwise the old
        // zoom would return with the saved state.
        EXPECT_EQ(document->UIStateForKey(QStringLiteral("CommentsScaleFactor")).toDouble(), 1.0);
        // The choice is also kept as the user default for new projects.
        EXPECT_EQ(platform::UserDefaults::standard().boolForKey(PLMNewProjectCommentsUseTextScale), follows);
        EXPECT_EQ(commands()
                      .commentPopoverOptionsForUIType(3)
                      .value(QStringLiteral("JXTextCommentPopoverScaleMatchesTextView"))
                      .toBool(),
            follows);
    }
    // Every call uses up a number, starting at 0, so asking merely to look would leave a gap.
    EXPECT_EQ(commands().uniqueCommentID(), 0u);
    EXPECT_EQ(commands().uniqueCommentID(), 1u);
}
