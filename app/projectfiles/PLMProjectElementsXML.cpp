/*
 * Converts the smaller project-wide settings to and from their elements in the project index:
 * bookmarks, targets, daily counts, folder UUIDs, the composition backdrop, completions, backup,
 * print and sync data. Writers build a detached element, and several return a null one when there
 * is nothing to store; readers take the root and look up their own element by name. Some readers
 * fill a settings struct in place, so certain fields they do not find keep the caller's values.
 * Where their element is missing, targets and backup settings fall back to the older UI state,
 * which is removed as it is read.
 */
#include "PLMProjectElementsXML.h"

#include "app/ports/PLMBinderProjectPort.h"
#include "app/projectfiles/PLMBinderDocumentXML.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXDataHexAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/FileWriting.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace PLMProjectElementsXML {

using JXXMLElementAdditions::addAttributeWithName_stringValue;
using JXXMLElementAdditions::addChildElementWithName_stringValue;
using JXXMLElementAdditions::firstChildElementWithName;
using platform::XMLElement;
using PLMXMLElementReading::attribute;
using PLMXMLElementReading::attributeOrEmpty;
using PLMXMLElementReading::FirstChildElements;

namespace {

namespace node {
// These texts are the names used in the project file. A writer and its reader share one constant,
// so changing a text would keep the two in step but leave the values of existing files unfound.
// Some, such as Type and Date, serve more than one element.
const QString ProjectBookmarks = QStringLiteral("ProjectBookmarks");
const QString ProjectReferences = QStringLiteral("ProjectReferences");
const QString ProjectTargets = QStringLiteral("ProjectTargets");
const QString Notify = QStringLiteral("Notify");
const QString DraftTarget = QStringLiteral("DraftTarget");
const QString Type = QStringLiteral("Type");
const QString CountIncludedOnly = QStringLiteral("CountIncludedOnly");
const QString CurrentCompileGroupOnly = QStringLiteral("CurrentCompileGroupOnly");
const QString Deadline = QStringLiteral("Deadline");
const QString IgnoreDeadline = QStringLiteral("IgnoreDeadline");
const QString ShowOverrun = QStringLiteral("ShowOverrun");
const QString Buffer = QStringLiteral("Buffer");
const QString SessionTarget = QStringLiteral("SessionTarget");
const QString CountDraftOnly = QStringLiteral("CountDraftOnly");
const QString AllowNegatives = QStringLiteral("AllowNegatives");
const QString NextResetDate = QStringLiteral("NextResetDate");
const QString ResetType = QStringLiteral("ResetType");
const QString ResetTime = QStringLiteral("ResetTime");
const QString DeterminedFromDeadline = QStringLiteral("DeterminedFromDeadline");
const QString WritingDays = QStringLiteral("WritingDays");
const QString CanWriteOnDeadlineDate = QStringLiteral("CanWriteOnDeadlineDate");
const QString PreviousSession = QStringLiteral("PreviousSession");
const QString Words = QStringLiteral("Words");
const QString Characters = QStringLiteral("Characters");
const QString Date = QStringLiteral("Date");
const QString RecentWritingHistory = QStringLiteral("RecentWritingHistory");
const QString DraftWordCount = QStringLiteral("DraftWordCount");
const QString DraftCharCount = QStringLiteral("DraftCharCount");
const QString OtherWordCount = QStringLiteral("OtherWordCount");
const QString OtherCharCount = QStringLiteral("OtherCharCount");
const QString TemplateFolderUUID = QStringLiteral("TemplateFolderUUID");
const QString BookmarksFolderUUID = QStringLiteral("BookmarksFolderUUID");
const QString FullScreenBackdrop = QStringLiteral("FullScreenBackdrop");
const QString AutoCompleteList = QStringLiteral("AutoCompleteList");
const QString Completion = QStringLiteral("Completion");
const QString Scope = QStringLiteral("Scope");
const QString BackupSettings = QStringLiteral("BackupSettings");
const QString Exclude = QStringLiteral("Exclude");
const QString UseCustomFolder = QStringLiteral("UseCustomFolder");
const QString CustomFolder = QStringLiteral("CustomFolder");
const QString BookmarkData = QStringLiteral("BookmarkData");
const QString ExternalSyncMap = QStringLiteral("ExternalSyncMap");
const QString SyncItem = QStringLiteral("SyncItem");
const QString ID = QStringLiteral("ID");
const QString UserProjectData = QStringLiteral("UserProjectData");
} // namespace node

const QString kElementsYes = QStringLiteral("Yes");

// A missing attribute and an empty one are treated alike. Where the difference matters, as for
// IgnoreDeadline, the reader uses attribute() and tests the optional instead.
bool boolAttribute(const XMLElement& element, const QString& name)
{
    return JXBoolFromXMLStringValue(attributeOrEmpty(element, name));
}

// Hours and minutes are padded to two digits, so 4:05 becomes "04:05". Seconds are not written,
// and the reader sets them to 0.
QString resetTimeText(JXTime time)
{
    const auto twoDigits = [](qint64 value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); };
    return twoDigits(time.hour) + QLatin1Char(':') + twoDigits(time.minute);
}

// Takes over a value of the older per-project UI state and removes it there.
QVariant takeUIState(PLMBinderProjectPort* document, const QString& key)
{
    if (!document)
        return {};
    const QVariant value = document->UIStateForKey(key);
    // Removing the value makes the takeover happen once. Backup settings show why it matters: with
    // everything switched off no element is written, so the next reading looks here again and
    // would otherwise bring the old exclusion back.
    if (value.isValid())
        document->setUIElementState_forKey(QVariant(), key);
    return value;
}

// Covers only the targets, their types and four flags; the older state is not asked for a
// deadline, a reset time or session counts.
void takeOlderTargetStates(PLMProjectTargetSettings& settings, PLMBinderProjectPort* document)
{
    // Validity is tested, not the value, so a stored 0 or false is taken over while a key that was
    // never stored leaves the field as it is.
    const auto integer = [document](const QString& key, qint64& field) {
        if (const QVariant value = takeUIState(document, key); value.isValid())
            field = value.toLongLong();
    };
    const auto flag = [document](const QString& key, bool& field) {
        if (const QVariant value = takeUIState(document, key); value.isValid())
            field = value.toBool();
    };
    integer(QStringLiteral("draftTarget"), settings.draftTarget);
    integer(QStringLiteral("sessionTarget"), settings.sessionTarget);
    integer(QStringLiteral("draftTargetType"), settings.draftTargetType);
    integer(QStringLiteral("sessionTargetType"), settings.sessionTargetType);
    flag(QStringLiteral("projectTargetsShowGrowlNotifications"), settings.projectTargetsShowUserNotifications);
    flag(QStringLiteral("draftTargetOnlyCountsExportable"), settings.draftTargetOnlyCountsExportable);
    flag(QStringLiteral("draftTargetCountsCurrentCompileGroup"), settings.draftTargetCountsCurrentCompileGroup);
    flag(QStringLiteral("sessionTargetsIncludeAll"), settings.sessionTargetsIncludeAll);
}

// The draft and session parts shared by the full and the short form.
XMLElement draftTargetElement(const PLMProjectTargetValues& values)
{
    XMLElement element = XMLElement::create(node::DraftTarget, JXXMLStringValueFromInteger(values.draftTarget));
    addAttributeWithName_stringValue(element, node::Type, targetTypeStringFromType(values.draftTargetType));
    return element;
}

XMLElement sessionTargetElement(const PLMProjectTargetValues& values)
{
    XMLElement element = XMLElement::create(node::SessionTarget, JXXMLStringValueFromInteger(values.sessionTarget));
    addAttributeWithName_stringValue(element, node::Type, targetTypeStringFromType(values.sessionTargetType));
    addAttributeWithName_stringValue(
        element, node::CountDraftOnly, JXXMLStringValueFromBool(values.sessionTargetCountsDraftOnly));
    addAttributeWithName_stringValue(
        element, node::AllowNegatives, JXXMLStringValueFromBool(values.sessionTargetAllowsNegatives));
    // An invalid date leaves the attribute out, and
    // setProjectTargetsFromPlumenerProjectXMLElement, which clears the date first, reads that as
    // no reset date.
    if (values.sessionResetDate.isValid())
        addAttributeWithName_stringValue(
            element, node::NextResetDate, JXXMLStringValueFromDate(values.sessionResetDate));
    return element;
}

// Carries no date of its own. projectTargetsXMLElement adds one, which the settings reader may
// need to decide whether the counts still apply; the short form leaves it out.
XMLElement previousSessionElement(const PLMProjectTargetValues& values)
{
    XMLElement element = XMLElement::create(node::PreviousSession);
    addAttributeWithName_stringValue(
        element, node::Words, JXXMLStringValueFromInteger(values.previousSessionWordCount));
    addAttributeWithName_stringValue(
        element, node::Characters, JXXMLStringValueFromInteger(values.previousSessionCharacterCount));
    return element;
}

// "Settings/ComposeBackdrop" of the package.
QString backdropFolderPath(const QString& projectPath)
{
    return QDir(projectPath).filePath(QStringLiteral("Settings/ComposeBackdrop"));
}

// Copies an older absolute backdrop path into the package, but only a readable image file: a project file
// must not make the program copy arbitrary local files into the package.
std::optional<QString> copiedBackdropFilename(const QString& sourcePath, const QString& projectPath)
{
    // Relative paths, folders and unreadable files are turned away before the image reader is set
    // up. The path is cut to 200 characters to keep the console message short.
    const QFileInfo source(sourcePath);
    if (!source.isAbsolute() || !source.isFile() || !source.isReadable()) {
        qWarning().noquote() << "*** Ignored the composition backdrop" << sourcePath.left(200)
                             << "because it is not a readable file.";
        return std::nullopt;
    }
    QImageReader reader(sourcePath);
    // The format is taken from the file's content, not its suffix, so a text file named
    // "photo.png" is refused and an image with an unusual suffix can be accepted. canRead() is a
    // quick test that does not decode the whole image, so success is no proof that the picture is
    // intact.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        qWarning().noquote() << "*** Ignored the composition backdrop" << sourcePath.left(200)
                             << "because it is not an image.";
        return std::nullopt;
    }
    const QString name = source.fileName();
    const QString folder = backdropFolderPath(projectPath);
    // The name is checked before mkpath, so a refused name does not leave a new folder in the
    // package. mkpath also succeeds when the folder already exists.
    if (!PLMXMLElementReading::isSafeFileNameComponent(name) || !QDir().mkpath(folder))
        return std::nullopt;
    if (!platform::copyRegularFile(sourcePath, QDir(folder).filePath(name)))
        return std::nullopt;
    return name;
}

} // namespace

// Bookmarks.

XMLElement projectBookmarksXMLElementFromProjectBookmarks(const QVariantList& bookmarks)
{
    return PLMBinderDocumentXML::bookmarksXMLElementFromBookmarks_name(bookmarks, node::ProjectBookmarks);
}

std::optional<QVariantList> projectBookmarksFromPlumenerProjectXMLElement(const XMLElement& root)
{
    // The older "ProjectReferences" is tried only when "ProjectBookmarks" is missing; a present
    // but empty "ProjectBookmarks" wins. No value means neither element was there, as opposed to
    // an empty list of bookmarks.
    XMLElement element = firstChildElementWithName(root, node::ProjectBookmarks);
    if (element.isNull())
        element = firstChildElementWithName(root, node::ProjectReferences);
    if (element.isNull())
        return std::nullopt;
    return PLMBinderDocumentXML::bookmarksFromBookmarksXMLElement(element);
}

// Targets.

QString targetTypeStringFromType(qint64 type)
{
    // Any number besides 1 and 2 is written as "Words", and targetTypeFromString maps any text
    // besides "Characters" and "Pages" to 0, so an unknown type becomes a word target after one
    // round trip.
    if (type == 1)
        return QStringLiteral("Characters");
    if (type == 2)
        return QStringLiteral("Pages");
    return QStringLiteral("Words");
}

qint64 targetTypeFromString(const QString& text)
{
    if (text == QLatin1String("Characters"))
        return 1;
    if (text == QLatin1String("Pages"))
        return 2;
    return 0;
}

// Type 0 and any unlisted number share the default branch: "Time" in the current format, where
// ResetTime gives the hour, and "Midnight" in the previous one, where projectTargetsXMLElement
// leaves ResetTime out.
QString sessionResetTypeString(quint64 type, bool legacyFormat)
{
    switch (type) {
    case 1:
        return QStringLiteral("ProjectClose");
    case 2:
        return QStringLiteral("NextDay");
    case 3:
        return QStringLiteral("Never");
    default:
        return legacyFormat ? QStringLiteral("Midnight") : QStringLiteral("Time");
    }
}

// Neither "Time" nor "Midnight" is tested for, since both fall through to 0 together with unknown
// and missing text. Comparison ignores letter case, unlike targetTypeFromString.
quint64 sessionResetTypeFromString(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("projectclose"))
        return 1;
    if (lower == QLatin1String("nextday"))
        return 2;
    if (lower == QLatin1String("never"))
        return 3;
    return 0;
}

// Targets, their types, the previous counts and the shared session attributes come from values,
// while the other options, the deadline and the start date come from settings. A caller that wants
// the two to agree can build values with PLMProjectTargetValues::fromSettings.
XMLElement projectTargetsXMLElement(
    const PLMProjectTargetSettings& settings, const PLMProjectTargetValues& values, bool legacyFormat)
{
    XMLElement element = XMLElement::create(node::ProjectTargets);
    addAttributeWithName_stringValue(
        element, node::Notify, JXXMLStringValueFromBool(settings.projectTargetsShowUserNotifications));

    XMLElement draft = draftTargetElement(values);
    addAttributeWithName_stringValue(
        draft, node::CountIncludedOnly, JXXMLStringValueFromBool(settings.draftTargetOnlyCountsExportable));
    addAttributeWithName_stringValue(
        draft, node::CurrentCompileGroupOnly, JXXMLStringValueFromBool(settings.draftTargetCountsCurrentCompileGroup));
    // The deadline is written even when it is switched off, so the chosen date is still there when
    // it is turned back on; IgnoreDeadline stores the negated flag.
    addAttributeWithName_stringValue(draft, node::Deadline, JXXMLStringValueFromDate(settings.draftTargetDeadlineDate));
    addAttributeWithName_stringValue(
        draft, node::IgnoreDeadline, JXXMLStringValueFromBool(!settings.hasDraftTargetDeadline));
    // ShowOverrun and Buffer are written only when set; otherwise the reader assigns both fields
    // from an empty text, so values from an earlier reading do not linger.
    if (settings.draftTargetShowsOverrun)
        addAttributeWithName_stringValue(draft, node::ShowOverrun, kElementsYes);
    if (settings.draftTargetOverrunAllowance > 0)
        addAttributeWithName_stringValue(
            draft, node::Buffer, JXXMLStringValueFromInteger(settings.draftTargetOverrunAllowance));
    element.addChild(draft);

    XMLElement session = sessionTargetElement(values);
    addAttributeWithName_stringValue(
        session, node::ResetType, sessionResetTypeString(settings.sessionCountResetType, legacyFormat));
    if (!legacyFormat)
        addAttributeWithName_stringValue(session, node::ResetTime, resetTimeText(settings.sessionCountResetTime));
    addAttributeWithName_stringValue(session, node::DeterminedFromDeadline,
        JXXMLStringValueFromBool(settings.automaticallyCalculatesSessionTargetFromDeadline));
    // An absent attribute means that no set of days was chosen, which the reader turns back into
    // std::nullopt; a chosen but empty set is still written.
    if (settings.automaticSessionTargetWritingDays)
        addAttributeWithName_stringValue(
            session, node::WritingDays, JXXMLStringValueFromIndexes(*settings.automaticSessionTargetWritingDays));
    addAttributeWithName_stringValue(session, node::CanWriteOnDeadlineDate,
        JXXMLStringValueFromBool(settings.sessionTargetAllowsWritingOnDeadlineDate));
    element.addChild(session);

    XMLElement previous = previousSessionElement(values);
    addAttributeWithName_stringValue(previous, node::Date, JXXMLStringValueFromDate(settings.sessionStartDate));
    element.addChild(previous);
    return element;
}

XMLElement simpleProjectTargetsXMLElement(const PLMProjectTargetValues& values)
{
    XMLElement element = XMLElement::create(node::ProjectTargets);
    element.addChild(draftTargetElement(values));
    element.addChild(sessionTargetElement(values));
    element.addChild(previousSessionElement(values));
    return element;
}

// The flag is only set here, not cleared, so it stays on after the target or deadline changes. It
// takes a target of exactly 50000 words (type 0) and an active deadline on 30 November.
void updateNaNoWriMoProjectStatus(PLMProjectTargetSettings& settings)
{
    if (settings.naNoWriMoProject || settings.draftTarget != 50000 || settings.draftTargetType != 0
        || !settings.hasDraftTargetDeadline)
        return;
    // The day is judged in local time, because the same stored moment can fall on 30 November in
    // one time zone and 1 December in another. An invalid date has day 0 and matches nothing.
    const QDate deadline = settings.draftTargetDeadlineDate.toLocalTime().date();
    if (deadline.day() == 30 && deadline.month() == 11)
        settings.naNoWriMoProject = true;
}

// Fills settings in place; now is the moment against which the previous session is judged. The
// order matters: the reset type and time have to be read from SessionTarget before PreviousSession
// is looked at, and the target and deadline before the final status check.
void setProjectTargetsFromPlumenerProjectXMLElement(
    const XMLElement& root, PLMProjectTargetSettings& settings, PLMBinderProjectPort* document, const QDateTime& now)
{
    const XMLElement targets = firstChildElementWithName(root, node::ProjectTargets);
    if (targets.isNull()) {
        // Without the element just the older UI state is consulted. The return leaves the
        // deadline, the reset options, the session counts and the naNoWriMoProject flag as the
        // caller passed them.
        takeOlderTargetStates(settings, document);
        return;
    }
    settings.projectTargetsShowUserNotifications = boolAttribute(targets, node::Notify);
    const FirstChildElements parts(targets);
    if (const XMLElement draft = parts[node::DraftTarget]; !draft.isNull()) {
        settings.draftTarget = JXIntegerFromXMLStringValue(PLMXMLElementReading::text(draft));
        settings.draftTargetType = targetTypeFromString(attributeOrEmpty(draft, node::Type));
        settings.draftTargetOnlyCountsExportable = boolAttribute(draft, node::CountIncludedOnly);
        settings.draftTargetCountsCurrentCompileGroup = boolAttribute(draft, node::CurrentCompileGroupOnly);
        settings.draftTargetDeadlineDate = JXDateFromXMLStringValue(attributeOrEmpty(draft, node::Deadline));
        // IgnoreDeadline has to be present and read as false before the deadline counts as active,
        // so a Deadline date alone does not switch it on.
        const auto ignoreDeadline = attribute(draft, node::IgnoreDeadline);
        settings.hasDraftTargetDeadline = ignoreDeadline && !JXBoolFromXMLStringValue(*ignoreDeadline);
        settings.draftTargetShowsOverrun = boolAttribute(draft, node::ShowOverrun);
        settings.draftTargetOverrunAllowance = JXIntegerFromXMLStringValue(attributeOrEmpty(draft, node::Buffer));
    }
    // Cleared outside the block below, so neither a missing SessionTarget nor a missing attribute
    // leaves an old reset date in place.
    settings.nextSessionCountResetDate = QDateTime();
    if (const XMLElement session = parts[node::SessionTarget]; !session.isNull()) {
        settings.sessionTarget = JXIntegerFromXMLStringValue(PLMXMLElementReading::text(session));
        settings.sessionTargetType = targetTypeFromString(attributeOrEmpty(session, node::Type));
        // The attribute and the field have opposite senses: CountDraftOnly "Yes" gives
        // sessionTargetsIncludeAll false.
        settings.sessionTargetsIncludeAll = !boolAttribute(session, node::CountDraftOnly);
        settings.allowsNegativesInSessionTargets = boolAttribute(session, node::AllowNegatives);
        if (const auto resetDate = attribute(session, node::NextResetDate))
            settings.nextSessionCountResetDate = JXDateFromXMLStringValue(*resetDate);
        settings.sessionCountResetType = sessionResetTypeFromString(attributeOrEmpty(session, node::ResetType));
        // Only a text with exactly one colon is used: "04:30" gives hour 4, minute 30 and second
        // 0, while "4" or "04:30:00" leaves the time that settings already had.
        if (const auto resetTime = attribute(session, node::ResetTime)) {
            const QStringList parts = resetTime->split(QLatin1Char(':'));
            if (parts.size() == 2)
                settings.sessionCountResetTime
                    = JXMakeTime(JXIntegerFromXMLStringValue(parts[0]), JXIntegerFromXMLStringValue(parts[1]), 0);
        }
        settings.automaticallyCalculatesSessionTargetFromDeadline
            = boolAttribute(session, node::DeterminedFromDeadline);
        if (const auto days = attribute(session, node::WritingDays))
            settings.automaticSessionTargetWritingDays = JXIndexesFromXMLStringValue(*days);
        else
            settings.automaticSessionTargetWritingDays = std::nullopt;
        settings.sessionTargetAllowsWritingOnDeadlineDate = boolAttribute(session, node::CanWriteOnDeadlineDate);
    }
    // Both counts start from 0, so they come back only if one of the cases below restores them.
    settings.sessionWordCount = 0;
    settings.sessionCharacterCount = 0;
    if (const XMLElement previous = parts[node::PreviousSession]; !previous.isNull()) {
        const quint64 resetType = settings.sessionCountResetType;
        // Type 3 ("Never") restores the counts whatever the date; type 1 ("ProjectClose") does not
        // restore them at all.
        bool restore = resetType == 3;
        if (resetType == 0 || resetType == 2) {
            const QDateTime sessionDate = JXDateFromXMLStringValue(attributeOrEmpty(previous, node::Date));
            // Now and the stored session date are both given the same reset time, so the time of
            // day drops out and the day is left to compare. A session dated 10 March 09:00 and
            // read at 18:00 that day gets its counts back; read on 11 March it starts from 0.
            restore = JXDateWithTime(now, settings.sessionCountResetTime)
                == JXDateWithTime(sessionDate, settings.sessionCountResetTime);
        }
        if (restore) {
            settings.sessionWordCount = JXIntegerFromXMLStringValue(attributeOrEmpty(previous, node::Words));
            settings.sessionCharacterCount = JXIntegerFromXMLStringValue(attributeOrEmpty(previous, node::Characters));
        }
    }
    updateNaNoWriMoProjectStatus(settings);
}

// Reads the raw values without touching a settings object, the older UI state or the clock:
// previous session counts are returned as written, whatever their date. Missing elements leave the
// defaults of PLMProjectTargetValues.
PLMProjectTargetValues targetValuesFromPlumenerProjectXMLElement(const XMLElement& root)
{
    PLMProjectTargetValues values;
    const XMLElement targets = firstChildElementWithName(root, node::ProjectTargets);
    const FirstChildElements parts(targets);
    if (const XMLElement draft = parts[node::DraftTarget]; !draft.isNull()) {
        values.draftTarget = JXIntegerFromXMLStringValue(PLMXMLElementReading::text(draft));
        values.draftTargetType = targetTypeFromString(attributeOrEmpty(draft, node::Type));
    }
    if (const XMLElement session = parts[node::SessionTarget]; !session.isNull()) {
        values.sessionTarget = JXIntegerFromXMLStringValue(PLMXMLElementReading::text(session));
        values.sessionTargetType = targetTypeFromString(attributeOrEmpty(session, node::Type));
        values.sessionTargetCountsDraftOnly = boolAttribute(session, node::CountDraftOnly);
        values.sessionTargetAllowsNegatives = boolAttribute(session, node::AllowNegatives);
        values.sessionResetDate = JXDateFromXMLStringValue(attributeOrEmpty(session, node::NextResetDate));
    }
    if (const XMLElement previous = parts[node::PreviousSession]; !previous.isNull()) {
        values.previousSessionWordCount = JXIntegerFromXMLStringValue(attributeOrEmpty(previous, node::Words));
        values.previousSessionCharacterCount
            = JXIntegerFromXMLStringValue(attributeOrEmpty(previous, node::Characters));
    }
    return values;
}

// Today's counts.

XMLElement recentWritingHistoryXMLElement(const PLMDailyStatistics& statistics, const QDateTime& lastWritingDate)
{
    XMLElement element = XMLElement::create(node::RecentWritingHistory);
    addAttributeWithName_stringValue(element, node::Date, JXXMLStringValueFromDate(lastWritingDate));
    addChildElementWithName_stringValue(
        element, node::DraftWordCount, JXXMLStringValueFromInteger(statistics.draftWordCount));
    addChildElementWithName_stringValue(
        element, node::DraftCharCount, JXXMLStringValueFromInteger(statistics.draftCharacterCount));
    addChildElementWithName_stringValue(
        element, node::OtherWordCount, JXXMLStringValueFromInteger(statistics.otherWordCount));
    addChildElementWithName_stringValue(
        element, node::OtherCharCount, JXXMLStringValueFromInteger(statistics.otherCharacterCount));
    return element;
}

// Missing or empty entries leave the caller's values alone, so the statistics passed in should
// already hold their defaults. The date is not compared with today; deciding whether the counts
// are still current is left to the caller.
void setRecentWritingHistoryFromPlumenerProjectXMLElement(
    const XMLElement& root, PLMDailyStatistics& statistics, QDateTime& lastWritingDate)
{
    const XMLElement element = firstChildElementWithName(root, node::RecentWritingHistory);
    if (element.isNull())
        return;
    if (const QString date = attributeOrEmpty(element, node::Date); !date.isEmpty())
        lastWritingDate = JXDateFromXMLStringValue(date);
    const FirstChildElements parts(element);
    const auto count = [&parts](const QString& name, qint64& field) {
        if (const QString text = parts.text(name).value_or(QString()); !text.isEmpty())
            field = JXIntegerFromXMLStringValue(text);
    };
    count(node::DraftWordCount, statistics.draftWordCount);
    count(node::DraftCharCount, statistics.draftCharacterCount);
    count(node::OtherWordCount, statistics.otherWordCount);
    count(node::OtherCharCount, statistics.otherCharacterCount);
}

// Folders.

XMLElement templateFolderUUIDXMLElementFromID(const QString& uuid)
{
    return uuid.isEmpty() ? XMLElement() : XMLElement::create(node::TemplateFolderUUID, uuid);
}

QString templateFolderUUIDFromPlumenerProjectXMLElement(const XMLElement& root)
{
    return JXXMLElementAdditions::stringValueOfFirstChildElementWithName(root, node::TemplateFolderUUID);
}

XMLElement bookmarksDefaultFolderIDXMLElementFromUUID(const QString& uuid)
{
    return uuid.isEmpty() ? XMLElement() : XMLElement::create(node::BookmarksFolderUUID, uuid);
}

QString bookmarksDefaultFolderUUIDFromPlumenerProjectXMLElement(const XMLElement& root)
{
    return JXXMLElementAdditions::stringValueOfFirstChildElementWithName(root, node::BookmarksFolderUUID);
}

// The composition backdrop.

XMLElement fullScreenBackgroundImageInfoXMLElementFromInfo(const QVariantMap& info)
{
    const QString uuid = info.value(PLMBackdropBinderUUIDKey).toString();
    const QString filename = info.value(PLMBackdropFilenameKey).toString();
    if (uuid.isEmpty() && filename.isEmpty())
        return {};
    // The UUID wins when both keys are set, and the file name is then not stored. Type tells the
    // reader which of the two the text is.
    XMLElement element = XMLElement::create(node::FullScreenBackdrop, uuid.isEmpty() ? filename : uuid);
    addAttributeWithName_stringValue(
        element, node::Type, uuid.isEmpty() ? QStringLiteral("File") : QStringLiteral("Binder"));
    return element;
}

// Reading can write to disk: an older "Path" entry has its image copied into the package at
// projectPath, and only the resulting name is returned. No value means the element or its Type is
// missing; an empty map means it was there but named nothing that could be used.
std::optional<QVariantMap> fullScreenBackgroundImageInfoFromPlumenerProjectXMLElement_projectPath(
    const XMLElement& root, const QString& projectPath)
{
    const XMLElement element = firstChildElementWithName(root, node::FullScreenBackdrop);
    const auto type = attribute(element, node::Type);
    if (element.isNull() || !type)
        return std::nullopt;
    const QString text = PLMXMLElementReading::text(element);
    QVariantMap info;
    if (*type == QLatin1String("Binder")) {
        info.insert(PLMBackdropBinderUUIDKey, text);
    } else if (*type == QLatin1String("File")) {
        if (PLMXMLElementReading::isSafeFileNameComponent(text))
            info.insert(PLMBackdropFilenameKey, text);
        else if (!text.isEmpty())
            qWarning().noquote() << "*** Dropped the composition backdrop file name" << text.left(80)
                                 << "because it would name a file outside the backdrop folder.";
    } else if (*type == QLatin1String("Path")) {
        if (const auto name = copiedBackdropFilename(text, projectPath))
            info.insert(PLMBackdropFilenameKey, *name);
    }
    return info;
}

// Completions.

XMLElement autoCompleteListXMLElementFromAutoCompleteList(const QVariantList& completions)
{
    XMLElement element = XMLElement::create(node::AutoCompleteList);
    for (const QVariant& value : completions) {
        const QVariantMap completion = value.toMap();
        const QString word = completion.value(PLMCompletionWordKey).toString();
        if (word.isEmpty())
            continue;
        XMLElement entry
            = addChildElementWithName_stringValue(element, node::Completion, JXStringUtilities::validXMLString(word));
        // A completion without a scope is written without the attribute. The reader fills in -2
        // for it, so after one round trip the scope is explicit.
        if (completion.contains(PLMCompletionScopeKey))
            addAttributeWithName_stringValue(
                entry, node::Scope, JXXMLStringValueFromInteger(completion.value(PLMCompletionScopeKey).toLongLong()));
    }
    return element.childCount() > 0 ? element : XMLElement();
}

std::optional<QVariantList> autoCompleteListFromPlumenerProjectXMLElement(const XMLElement& root)
{
    const XMLElement element = firstChildElementWithName(root, node::AutoCompleteList);
    if (element.isNull())
        return std::nullopt;
    QVariantList completions;
    for (const XMLElement& child : element.childElements()) {
        const QString word = PLMXMLElementReading::text(child);
        if (child.name() != node::Completion || word.isEmpty())
            continue;
        const auto scope = attribute(child, node::Scope);
        completions.append(QVariantMap {
            {PLMCompletionWordKey, word}, {PLMCompletionScopeKey, scope ? JXIntegerFromXMLStringValue(*scope) : -2}});
    }
    return completions;
}

// Backup settings.

XMLElement backupSettingsXMLElement(const PLMBackupSettings& settings)
{
    // A setting is written only when it is on or not empty, and with nothing to write the result
    // is a null element. The reader resets everything when the element is missing, so leaving it
    // out stands for a default PLMBackupSettings.
    XMLElement element = XMLElement::create(node::BackupSettings);
    if (settings.excludeFromAutomaticBackups)
        addChildElementWithName_stringValue(element, node::Exclude, kElementsYes);
    if (settings.usesCustomBackupFolder)
        addChildElementWithName_stringValue(element, node::UseCustomFolder, kElementsYes);
    // The folder is written even while UseCustomFolder is off, so switching the option off does
    // not lose the choice.
    if (!settings.customBackupFolderPath.isEmpty())
        addChildElementWithName_stringValue(element, node::CustomFolder, settings.customBackupFolderPath);
    // Binary data is written as hexadecimal digits to fit in XML text; where decoding yields no
    // value on reading, the field becomes empty.
    if (!settings.customBackupFolderBookmarkData.isEmpty())
        addChildElementWithName_stringValue(element, node::BookmarkData,
            JXDataHexAdditions::hexadecimalRepresentation(settings.customBackupFolderBookmarkData));
    return element.childCount() > 0 ? element : XMLElement();
}

void setBackupSettingsFromPlumenerProjectXMLElement(
    const XMLElement& root, PLMBackupSettings& settings, PLMBinderProjectPort* document)
{
    const XMLElement element = firstChildElementWithName(root, node::BackupSettings);
    if (element.isNull()) {
        // The whole struct is reset first, so settings of a project read into it earlier do not
        // remain; only the automatic backup exclusion can then come from the older UI state.
        settings = PLMBackupSettings();
        if (const QVariant older = takeUIState(document, QStringLiteral("excludeFromAutomaticBackups"));
            older.isValid())
            settings.excludeFromAutomaticBackups = older.toBool();
        return;
    }
    const FirstChildElements parts(element);
    settings.excludeFromAutomaticBackups = JXBoolFromXMLStringValue(parts.text(node::Exclude).value_or(QString()));
    settings.usesCustomBackupFolder = JXBoolFromXMLStringValue(parts.text(node::UseCustomFolder).value_or(QString()));
    settings.customBackupFolderPath = parts.text(node::CustomFolder).value_or(QString());
    settings.customBackupFolderBookmarkData
        = JXDataHexAdditions::dataWithHexadecimalRepresentation(parts.text(node::BookmarkData).value_or(QString()))
              .value_or(QByteArray());
}

// Print settings.

XMLElement printInfoXMLElementFromPrintInfo(const std::optional<platform::PrintInfo>& printInfo)
{
    // Having no print settings stays distinct from having default ones: it gives a null element
    // here, and a missing element gives std::nullopt on reading.
    return printInfo ? JXXMLElementFromPrintInfo(printInfo, QStringLiteral("PrintSettings")) : XMLElement();
}

std::optional<platform::PrintInfo> printInfoFromPlumenerProjectXMLElement(const XMLElement& root)
{
    const XMLElement element = firstChildElementWithName(root, QStringLiteral("PrintSettings"));
    if (element.isNull())
        return std::nullopt;
    return JXPrintInfoFromXMLElement(element);
}

// External folder sync.

XMLElement externalSyncMapXMLElementFromSyncMap(const QMap<QString, qint64>& map)
{
    if (map.isEmpty())
        return {};
    XMLElement element = XMLElement::create(node::ExternalSyncMap);
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        XMLElement entry
            = addChildElementWithName_stringValue(element, node::SyncItem, JXXMLStringValueFromInteger(it.value()));
        addAttributeWithName_stringValue(entry, node::ID, it.key());
    }
    return element;
}

QMap<QString, qint64> externalSyncMapFromPlumenerProjectXMLElement(const XMLElement& root)
{
    QMap<QString, qint64> map;
    for (const XMLElement& entry : firstChildElementWithName(root, node::ExternalSyncMap).childElements()) {
        const QString identifier = attributeOrEmpty(entry, node::ID);
        const QString text = PLMXMLElementReading::text(entry);
        // Only plain digits 0 to 9 are accepted: "1700" is stored, while "-5", "12a" and empty
        // text are skipped without stopping the rest. The explicit range also excludes digits of
        // other scripts, which QChar::isDigit() would let through.
        const bool digitsOnly = !text.isEmpty()
            && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // When an ID occurs twice, the later entry replaces the earlier one.
        if (!identifier.isEmpty() && digitsOnly)
            map.insert(identifier, JXIntegerFromXMLStringValue(text));
    }
    return map;
}

// The block kept for other editions.

std::optional<QString> userProjectDataXMLStringFromPlumenerProjectXMLElement(const XMLElement& root)
{
    const XMLElement element = firstChildElementWithName(root, node::UserProjectData);
    if (element.isNull() || element.childCount() == 0)
        return std::nullopt;
    return PLMXMLElementReading::keptXMLString(element);
}

// Parses the kept text again when it is needed, for example by
// legacyUserProjectDataElementPreservingModernSettings, which tests for a null result before using
// its children.
XMLElement userProjectDataXMLElementFromXMLString(const QString& xmlString)
{
    return PLMXMLElementReading::elementFromKeptXMLString(xmlString);
}

} // namespace PLMProjectElementsXML

// Takes a snapshot, so later changes to settings do not show in it. sessionTargetsIncludeAll is
// negated to match the CountDraftOnly attribute, and the running session's counts become the
// previous session's, which is what they are once the file is read again.
PLMProjectTargetValues PLMProjectTargetValues::fromSettings(const PLMProjectTargetSettings& settings)
{
    PLMProjectTargetValues values;
    values.draftTarget = settings.draftTarget;
    values.draftTargetType = settings.draftTargetType;
    values.sessionTarget = settings.sessionTarget;
    values.sessionTargetType = settings.sessionTargetType;
    values.sessionTargetCountsDraftOnly = !settings.sessionTargetsIncludeAll;
    values.sessionTargetAllowsNegatives = settings.allowsNegativesInSessionTargets;
    values.previousSessionWordCount = settings.sessionWordCount;
    values.previousSessionCharacterCount = settings.sessionCharacterCount;
    values.sessionResetDate = settings.nextSessionCountResetDate;
    return values;
}
