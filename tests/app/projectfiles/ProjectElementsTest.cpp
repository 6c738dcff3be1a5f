/*
 * Checks the functions that read and write single elements of the project index, from targets and
 * backup settings to bookmarks and the full screen backdrop. Read checks wrap a fragment in a
 * project root and look at the result, write checks compare XML text, and several tests feed the
 * written text back to the reader. Some readers fill a struct passed by reference, so the values
 * it holds before the call matter: the tests preset them to tell a value that was kept from one
 * that was reset. Older settings can also come from the UI states of a document, which the readers
 * empty as they go.
 */
#include "ProjectFilesTestSupport.h"

#include "../binder/BinderTestSupport.h"

#include "app/projectfiles/PLMProjectElementsXML.h"
#include "framework/foundation/JXXMLDates.h"

#include <QImage>

using namespace projectfilestest;
using namespace PLMProjectElementsXML;

class ProjectElements : public ProjectFilesTest {
protected:
    // The fragment is inserted as it stands, so it must be well formed and already escaped. An
    // empty argument gives a root without children, which the tests use for the case of a missing
    // element.
    static platform::XMLElement rootWith(const QString& children)
    {
        return parseElement(QStringLiteral("<PlumenerProject>") + children + QStringLiteral("</PlumenerProject>"));
    }
    static QDateTime date(const char* text) { return JXDateFromXMLStringValue(QString::fromLatin1(text)); }
};

TEST_F(ProjectElements, SessionCountsSurviveAnOpenAsTheResetTypeSays)
{
    // Handed to the reader as the current time, so the outcome of the rows does not depend on the
    // day the test runs.
    const QDateTime now = date("2024-05-01 15:00:00 +0200");
    struct Case {
        const char* resetType;
        const char* sessionDate;
        bool restored;
        quint64 readType;
    };
    // Measured against 1 May, 15:00. NextDay keeps a count from 06:30 that day and drops one from
    // 23:30 the evening before; Never keeps one from 2020; ProjectClose drops one that is an hour
    // old. Time keeps the count from 00:10 of the same day, even though 04:15 lies in between.
    // Midnight reads as the same type 0 as Time, and the lower-case nextday shows that case does
    // not matter.
    const Case cases[] = {
        {"NextDay", "2024-05-01 06:30:00 +0200", true, 2},
        {"NextDay", "2024-04-30 23:30:00 +0200", false, 2},
        {"Never", "2020-01-01 06:30:00 +0100", true, 3},
        {"ProjectClose", "2024-05-01 14:00:00 +0200", false, 1},
        {"Time", "2024-05-01 00:10:00 +0200", true, 0},
        {"Midnight", "2024-04-30 12:00:00 +0200", false, 0},
        {"nextday", "2024-05-01 06:30:00 +0200", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.resetType) + " " + c.sessionDate);
        PLMProjectTargetSettings settings;
        // This time and the 99 words are preset to values the XML does not contain. Afterwards
        // 04:15 must still be there, while the 99 must have become 120 or 0, so a dropped session
        // is cleared and not merely left alone.
        settings.sessionCountResetTime = JXMakeTime(4, 15, 0);
        settings.sessionWordCount = 99;
        const platform::XMLElement root = rootWith(QStringLiteral(
            "<ProjectTargets Notify=\"No\"><SessionTarget Type=\"Words\" ResetType=\"%1\">300</SessionTarget>"
            "<PreviousSession Words=\"120\" Characters=\"700\" Date=\"%2\"/></ProjectTargets>")
                                                       .arg(QLatin1String(c.resetType), QLatin1String(c.sessionDate)));
        setProjectTargetsFromPlumenerProjectXMLElement(root, settings, nullptr, now);
        EXPECT_EQ(settings.sessionCountResetType, c.readType);
        EXPECT_EQ(settings.sessionWordCount, c.restored ? 120 : 0);
        EXPECT_EQ(settings.sessionCharacterCount, c.restored ? 700 : 0);
        EXPECT_EQ(settings.sessionCountResetTime, JXMakeTime(4, 15, 0)) << "no ResetTime keeps the document's";
        EXPECT_TRUE(settings.sessionTargetsIncludeAll) << "CountDraftOnly missing reads as No";
    }
}

TEST_F(ProjectElements, TargetsWriteAndReadBackWithTheWritingChallengeCheck)
{
    PLMProjectTargetSettings settings;
    settings.draftTarget = 50000;
    settings.hasDraftTargetDeadline = true;
    settings.draftTargetDeadlineDate = date("2024-11-30 23:00:00 +0100");
    settings.sessionCountResetType = 0;
    settings.sessionCountResetTime = JXMakeTime(7, 5, 0);
    // Consecutive days are joined into a range on writing: 1, 2, 3 and 5 become "1-3, 5".
    settings.automaticSessionTargetWritingDays = platform::IndexSet {1, 2, 3, 5};
    const platform::XMLElement written
        = projectTargetsXMLElement(settings, PLMProjectTargetValues::fromSettings(settings), false);
    const QString xml = xmlText(written);
    EXPECT_TRUE(xml.contains(QStringLiteral("ResetType=\"Time\" ResetTime=\"07:05\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("WritingDays=\"1-3, 5\"")));
    // The attribute is the reverse of the setting: a deadline in use is written as No.
    EXPECT_TRUE(xml.contains(QStringLiteral("IgnoreDeadline=\"No\"")));
    const QString legacy
        = xmlText(projectTargetsXMLElement(settings, PLMProjectTargetValues::fromSettings(settings), true));
    // The last argument selects the previous form, which has no reset at a chosen time: type 0 is
    // written as Midnight and the 07:05 is left out.
    EXPECT_TRUE(legacy.contains(QStringLiteral("ResetType=\"Midnight\"")));
    EXPECT_FALSE(legacy.contains(QStringLiteral("ResetTime")));

    struct Case {
        const char* name;
        const char* draftType;
        const char* deadline;
        const char* ignoreDeadline; // null: attribute missing
        bool challenge;
    };
    // The first row meets all conditions and each later row breaks one: the unit, the deadline
    // being ignored, the attribute being absent, or the date, which in the last row is just one
    // hour later and falls on 1 December.
    const Case cases[] = {
        {"50000 words on 30 November", "Words", "2024-11-30 23:00:00 +0100", "No", true},
        {"50000 characters", "Characters", "2024-11-30 23:00:00 +0100", "No", false},
        {"no deadline", "Words", "2024-11-30 23:00:00 +0100", "Yes", false},
        {"IgnoreDeadline missing", "Words", "2024-11-30 23:00:00 +0100", nullptr, false},
        {"1 December", "Words", "2024-12-01 00:00:00 +0100", "No", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PLMProjectTargetSettings read;
        // For a null pointer the whole attribute is left out, not written empty, so the reader
        // meets a real absence.
        const QString ignore = c.ignoreDeadline
            ? QStringLiteral(" IgnoreDeadline=\"%1\"").arg(QLatin1String(c.ignoreDeadline))
            : QString();
        setProjectTargetsFromPlumenerProjectXMLElement(
            rootWith(QStringLiteral(
                "<ProjectTargets><DraftTarget Type=\"%1\" Deadline=\"%2\"%3>50000</DraftTarget></ProjectTargets>")
                         .arg(QLatin1String(c.draftType), QLatin1String(c.deadline), ignore)),
            read, nullptr);
        EXPECT_EQ(read.naNoWriMoProject, c.challenge);
        // The pointer is tested first because the row without the attribute holds null. A missing
        // attribute counts like Yes: the deadline is not in use.
        EXPECT_EQ(read.hasDraftTargetDeadline, c.ignoreDeadline && QByteArray(c.ignoreDeadline) == "No");
    }

    const struct {
        qint64 type;
        const char* name;
    } types[] = {{0, "Words"}, {1, "Characters"}, {2, "Pages"}, {5, "Words"}};
    // Type 5 is unknown and is written as Words, so it comes back as 0; the other three survive
    // the round trip.
    for (const auto& t : types) {
        EXPECT_EQ(targetTypeStringFromType(t.type), QString::fromLatin1(t.name));
        EXPECT_EQ(targetTypeFromString(QString::fromLatin1(t.name)), t.type == 5 ? 0 : t.type);
    }
    const struct {
        quint64 type;
        const char* name;
        const char* legacyName;
    } resets[] = {
        {0, "Time", "Midnight"}, {1, "ProjectClose", "ProjectClose"}, {2, "NextDay", "NextDay"}, {3, "Never", "Never"}};
    for (const auto& r : resets) {
        EXPECT_EQ(sessionResetTypeString(r.type, false), QString::fromLatin1(r.name));
        EXPECT_EQ(sessionResetTypeString(r.type, true), QString::fromLatin1(r.legacyName));
        // Read from the older name, so Midnight has to lead back to 0 just as Time does.
        EXPECT_EQ(sessionResetTypeFromString(QString::fromLatin1(r.legacyName)), r.type);
    }
}

TEST_F(ProjectElements, OlderUIStatesAreTakenOverOnceAndRemoved)
{
    FakeProjectDocument document;
    // The first two states belong to the targets, the third to the backup settings, and the last
    // to neither reader.
    document.uiStates = {{QStringLiteral("draftTarget"), 1200}, {QStringLiteral("sessionTargetsIncludeAll"), true},
        {QStringLiteral("excludeFromAutomaticBackups"), true}, {QStringLiteral("other"), 1}};
    PLMProjectTargetSettings targets;
    // The root has no ProjectTargets element, so the values come from the document's UI states.
    setProjectTargetsFromPlumenerProjectXMLElement(rootWith({}), targets, &document);
    EXPECT_EQ(targets.draftTarget, 1200);
    EXPECT_TRUE(targets.sessionTargetsIncludeAll);
    PLMBackupSettings backup;
    // Preset so that the check below proves the reader clears it when there is no backup element.
    backup.usesCustomBackupFolder = true;
    setBackupSettingsFromPlumenerProjectXMLElement(rootWith({}), backup, &document);
    EXPECT_TRUE(backup.excludeFromAutomaticBackups);
    EXPECT_FALSE(backup.usesCustomBackupFolder);
    // Both readers have removed the states they took over, so a later read cannot apply them again
    // over newer values. A state they do not know must stay.
    EXPECT_EQ(document.uiStates.keys(), QStringList {QStringLiteral("other")});
    EXPECT_EQ(xmlText(backupSettingsXMLElement(backup)),
        QStringLiteral("<BackupSettings><Exclude>Yes</Exclude></BackupSettings>"));
    // Default settings give a null element, not an empty BackupSettings.
    EXPECT_TRUE(backupSettingsXMLElement(PLMBackupSettings()).isNull());
}

TEST_F(ProjectElements, SmallListsAndTheirSkippedEntries)
{
    // The empty completion and the element with another name are skipped. Mara has no scope and
    // gets -2, while Jonah keeps the 4 from the attribute.
    const auto completions = autoCompleteListFromPlumenerProjectXMLElement(rootWith(QStringLiteral(
        "<AutoCompleteList><Completion>Mara</Completion><Completion Scope=\"4\">Jonah</Completion><Completion/>"
        "<Word>x</Word></AutoCompleteList>")));
    ASSERT_EQ(completions->size(), 2);
    EXPECT_EQ(completions->at(0).toMap().value(PLMCompletionScopeKey).toLongLong(), -2);
    EXPECT_EQ(completions->at(1).toMap().value(PLMCompletionScopeKey).toLongLong(), 4);

    // Only A survives. B is not a whole number, the third entry has an empty ID, C is negative and
    // D has no text.
    const QMap<QString, qint64> sync = externalSyncMapFromPlumenerProjectXMLElement(
        rootWith(QStringLiteral("<ExternalSyncMap><SyncItem ID=\"A\">12</SyncItem><SyncItem "
                                "ID=\"B\">1x</SyncItem><SyncItem ID=\"\">3</SyncItem>"
                                "<SyncItem ID=\"C\">-4</SyncItem><SyncItem ID=\"D\"/></ExternalSyncMap>")));
    EXPECT_EQ(sync, (QMap<QString, qint64> {{QStringLiteral("A"), 12}}));

    const QVariantList bookmarks {QVariantMap {{QStringLiteral("URLString"), QStringLiteral("https://a.b/?x=1&y=2")}},
        QVariantMap {{QStringLiteral("DocumentUUID"), QStringLiteral("D0000000-0000-4000-8000-000000000001")}}};
    const QString xml = xmlText(projectBookmarksXMLElementFromProjectBookmarks(bookmarks));
    EXPECT_EQ(xml,
        QStringLiteral("<ProjectBookmarks><Bookmark Destination=\"https://a.b/?x=1&amp;y=2\"/><Bookmark "
                       "BinderUUID=\"D0000000-0000-4000-8000-000000000001\"/></ProjectBookmarks>"));
    // The written text goes straight back in, so the escaped ampersand and both kinds of bookmark
    // pass through writer and reader.
    const auto back = projectBookmarksFromPlumenerProjectXMLElement(rootWith(xml));
    ASSERT_EQ(back->size(), 2);
    EXPECT_EQ(back->at(0).toMap().value(QStringLiteral("Title")).toString(), QStringLiteral(""));
    EXPECT_EQ(back->at(1).toMap().value(QStringLiteral("URLString")).toString(), QStringLiteral(""));
    // A missing element reads as no value, and in the other direction an empty list produces no
    // element.
    EXPECT_FALSE(projectBookmarksFromPlumenerProjectXMLElement(rootWith({})));
    EXPECT_TRUE(projectBookmarksXMLElementFromProjectBookmarks({}).isNull());

    // Four different values show which fields are touched: only the first becomes 40. The empty
    // count element leaves its field as it was, and the empty Date leaves the last date alone.
    PLMDailyStatistics statistics {1, 2, 3, 4};
    QDateTime last = date("2024-01-01 00:00:00 +0100");
    setRecentWritingHistoryFromPlumenerProjectXMLElement(
        rootWith(QStringLiteral("<RecentWritingHistory Date=\"\"><DraftWordCount>40</DraftWordCount><OtherCharCount/>"
                                "</RecentWritingHistory>")),
        statistics, last);
    EXPECT_EQ(statistics, (PLMDailyStatistics {40, 2, 3, 4}));
    EXPECT_EQ(last, date("2024-01-01 00:00:00 +0100"));
}

TEST_F(ProjectElements, OnlyAReadableImageFileIsCopiedAsTheBackdrop)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString picture = pathFor(QStringLiteral("outside/sea.png"));
    QDir().mkpath(QFileInfo(picture).absolutePath());
    ASSERT_TRUE(image.save(picture));
    // The name ends like an image but the content is plain text, so a check of the suffix alone
    // would let it through.
    const QString secret = writeFile(QStringLiteral("outside/secret.png"), "not an image at all");
    const QString package = pathFor(QStringLiteral("Novel.plum"));
    QDir().mkpath(package);
    struct Case {
        const char* type;
        QString text;
        const char* filename; // null: no file name in the record
        bool copied;
    };
    // Only an absolute path to a real image is copied. A File entry names a file without copying
    // it, and one that climbs out with ".." loses its name. Binder and the unknown type Cloud give
    // a record without a file name.
    const Case cases[] = {
        {"Path", picture, "sea.png", true},
        {"Path", secret, nullptr, false},
        {"Path", QStringLiteral("outside/sea.png"), nullptr, false}, // not absolute
        {"Path", pathFor(QStringLiteral("outside")), nullptr, false}, // a folder
        {"File", QStringLiteral("paper.jpg"), "paper.jpg", false},
        {"File", QStringLiteral("../../.bashrc"), nullptr, false},
        {"Binder", QStringLiteral("D0000000-0000-4000-8000-000000000001"), nullptr, false},
        {"Cloud", QStringLiteral("x"), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text.toStdString());
        // Must be cleared for each row: the third row has the same file name as the first, and a
        // copy of sea.png left from there would look like a copy made by the relative path.
        QDir(package + QStringLiteral("/Settings")).removeRecursively();
        const auto info = fullScreenBackgroundImageInfoFromPlumenerProjectXMLElement_projectPath(
            rootWith(QStringLiteral("<FullScreenBackdrop Type=\"%1\">%2</FullScreenBackdrop>")
                         .arg(QLatin1String(c.type), c.text)),
            package);
        // Refused pictures still give a record, only without a file name. No record at all is
        // expected when the Type attribute is missing, as checked after the loop.
        ASSERT_TRUE(info);
        EXPECT_EQ(
            info->value(PLMBackdropFilenameKey).toString(), c.filename ? QString::fromLatin1(c.filename) : QString());
        const QString copy = package + QStringLiteral("/Settings/ComposeBackdrop/") + QFileInfo(c.text).fileName();
        EXPECT_EQ(QFileInfo::exists(copy), c.copied);
        if (c.copied)
            EXPECT_EQ(readBytes(copy), readBytes(picture));
    }
    EXPECT_FALSE(fullScreenBackgroundImageInfoFromPlumenerProjectXMLElement_projectPath(
        rootWith(QStringLiteral("<FullScreenBackdrop>x</FullScreenBackdrop>")), package));
    // A file name alone is enough for the writer to choose the type File.
    EXPECT_EQ(
        xmlText(fullScreenBackgroundImageInfoXMLElementFromInfo({{PLMBackdropFilenameKey, QStringLiteral("a.jpg")}})),
        QStringLiteral("<FullScreenBackdrop Type=\"File\">a.jpg</FullScreenBackdrop>"));
    EXPECT_TRUE(fullScreenBackgroundImageInfoXMLElementFromInfo({}).isNull());
}

TEST_F(ProjectElements, TheShortTargetsFormOfTheMobileEdition)
{
    // With no targets element at all, the session counts the draft only and allows negative
    // numbers, and the reset date is invalid.
    const PLMProjectTargetValues defaults = targetValuesFromPlumenerProjectXMLElement(rootWith({}));
    EXPECT_EQ(defaults.draftTarget, 0);
    EXPECT_TRUE(defaults.sessionTargetCountsDraftOnly);
    EXPECT_TRUE(defaults.sessionTargetAllowsNegatives);
    EXPECT_FALSE(defaults.sessionResetDate.isValid());

    PLMProjectTargetValues values;
    values.draftTarget = 80000;
    values.draftTargetType = 2;
    values.sessionTarget = 900;
    values.sessionTargetCountsDraftOnly = false;
    values.previousSessionWordCount = 12;
    values.previousSessionCharacterCount = 70;
    values.sessionResetDate = date("2024-05-02 06:00:00 +0200");
    const QString xml = xmlText(simpleProjectTargetsXMLElement(values));
    // Type 2 becomes Pages, while the session type and AllowNegatives were not set and show their
    // defaults. In this form the reset date sits on SessionTarget, and PreviousSession carries
    // counts without a date.
    EXPECT_EQ(xml,
        QStringLiteral("<ProjectTargets><DraftTarget Type=\"Pages\">80000</DraftTarget><SessionTarget Type=\"Words\" "
                       "CountDraftOnly=\"No\" AllowNegatives=\"Yes\" NextResetDate=\"2024-05-02 06:00:00 +0200\">900"
                       "</SessionTarget><PreviousSession Words=\"12\" Characters=\"70\"/></ProjectTargets>"));
    const PLMProjectTargetValues back = targetValuesFromPlumenerProjectXMLElement(rootWith(xml));
    EXPECT_EQ(back.draftTarget, 80000);
    EXPECT_EQ(back.draftTargetType, 2);
    EXPECT_FALSE(back.sessionTargetCountsDraftOnly);
    EXPECT_EQ(back.previousSessionCharacterCount, 70);
    EXPECT_EQ(back.sessionResetDate, values.sessionResetDate);
}
