/*
 * Builds random character names from property list files of forenames and surnames, and manages
 * those files and the user's choice among them. Settings come from the user defaults and carry the
 * paths of the included lists. generateNames() gathers forenames and surnames separately, each cut
 * down by obscurity and then by the search text, and combines them into distinct lines of output
 * or returns an alert. Lists are found in a built-in folder and a custom one, and imported CSV
 * names are written to the custom one. The two folder overrides are static state shared by every
 * call.
 */
#include "app/tools/PLMNameGenerator.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRandom.h"
#include "framework/foundation/JXStringAdditions.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/TextDecoding.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString IncludedKey = QStringLiteral("PLMNGIncludedNameLists");
const QString NameKey = QStringLiteral("Name");
const QString TypeKey = QStringLiteral("Type");
const QString SortedKey = QStringLiteral("isSortedByPopularity");
const QString ListKey = QStringLiteral("NameList");
const QString List1Key = QStringLiteral("NameList1");
const QString List2Key = QStringLiteral("NameList2");

// Held inside a function, so the string is created at first use. An empty string means that no
// override is set.
QString& builtInOverride()
{
    static QString folder;
    return folder;
}
QString& customOverride()
{
    static QString folder;
    return folder;
}

// Gives nothing both for a file that can't be read and for one whose top level isn't a dictionary,
// so callers need a single check.
std::optional<QVariantMap> readList(const QString& path)
{
    const std::optional<QVariant> value = platform::readPropertyListFile(path);
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value->toMap();
}

// Entries that aren't strings are dropped, and a missing key gives an empty list.
QStringList strings(const QVariant& value)
{
    QStringList list;
    for (const QVariant& entry : value.toList())
        if (entry.typeId() == QMetaType::QString)
            list.append(entry.toString());
    return list;
}

QStringList xmlFilesIn(const QString& folder, Qt::CaseSensitivity sensitivity)
{
    QStringList paths;
    // QDir takes an empty path as the current directory, so without this check a missing folder
    // would list whatever lies there.
    if (folder.isEmpty())
        return paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (name.endsWith(QStringLiteral(".xml"), sensitivity))
            paths.append(dir.filePath(name));
    return paths;
}

// A count that covers the list returns it whole and in order, and a count of zero or less returns
// nothing, so the random draw below always has a valid range.
QStringList randomSubset(const QStringList& names, qsizetype count)
{
    if (count >= names.size())
        return names;
    if (count <= 0 || names.isEmpty())
        return {};
    QStringList subset;
    const platform::IndexSet indexes = JXRandomIndexes(0, names.size() - 1, count);
    for (qint64 index : indexes)
        subset.append(names.at(index));
    return subset;
}

// A position in the list not used yet in this run, marked used; all used: the set starts again.
qsizetype pick(const QStringList& list, QSet<qsizetype>& used)
{
    // The list must not be empty, or the range would end at -1. Each set of used positions belongs
    // to one list and must be passed with that list only.
    qsizetype position = qsizetype(JXRandomInteger(0, list.size() - 1));
    if (used.size() >= list.size()) {
        used.clear();
    } else if (used.contains(position)) {
        // Falls back to the first free position: with three names, 0 and 2 used and 2 drawn, the
        // walk from 0 stops at 1. It ends because the test above has shown that not every position
        // is used.
        position = 0;
        while (used.contains(position))
            ++position;
    }
    used.insert(position);
    return position;
}

QString randomEntry(const QStringList& list)
{
    return list.isEmpty() ? QString() : list.at(qsizetype(JXRandomInteger(0, list.size() - 1)));
}

} // namespace

QString PLMNameGenerator::builtInFolder()
{
    return builtInOverride().isEmpty() ? QStringLiteral(":/Default Support Folder/NameLists") : builtInOverride();
}

// The path is returned even if the directory doesn't exist or couldn't be made, so a caller that
// writes there must still handle failure. It is empty only when there is no Application Support
// folder to build on.
QString PLMNameGenerator::customFolder(bool create)
{
    if (!customOverride().isEmpty()) {
        if (create)
            QDir().mkpath(customOverride());
        return customOverride();
    }
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(create);
    if (support.isEmpty())
        return QString();
    const QString folder = QDir(support).filePath(QStringLiteral("NameLists"));
    if (create && !QDir().mkpath(folder))
        qWarning("Error creating NameLists directory in Application Support.");
    return folder;
}

void PLMNameGenerator::setFoldersForTesting(const QString& builtIn, const QString& custom)
{
    builtInOverride() = builtIn;
    customOverride() = custom;
}

QList<PLMNameGenerator::ListInfo> PLMNameGenerator::allNameListInfo()
{
    QList<ListInfo> lists;
    const auto add = [&lists](const QString& path, bool custom) {
        // A file that can't be read is still listed, under its base name and as a surname list,
        // which is also the type of a list that states none.
        const std::optional<QVariantMap> list = readList(path);
        QString title = list ? list->value(NameKey).toString() : QString();
        // Only built-in titles are looked up for translation; a custom title is the user's own
        // text and is shown as written.
        if (!custom && !title.isEmpty())
            title = platform::localized(title);
        if (title.isEmpty())
            title = QFileInfo(path).completeBaseName();
        const qint64 type = list && list->contains(TypeKey) ? list->value(TypeKey).toLongLong() : Surnames;
        lists.append({path, title, type, custom});
    };
    for (const QString& path : xmlFilesIn(builtInFolder(), Qt::CaseSensitive))
        add(path, false);
    for (const QString& path : xmlFilesIn(customFolder(false), Qt::CaseInsensitive))
        add(path, true);
    // Being stable, the sort keeps a built-in list ahead of a custom one with the same title.
    std::stable_sort(lists.begin(), lists.end(), [](const ListInfo& a, const ListInfo& b) {
        return QString::compare(a.title, b.title, Qt::CaseInsensitive) < 0;
    });
    return lists;
}

// Preferences hold a file name and a custom flag rather than a full path, so the path is put
// together from today's folders. Entries whose file is gone are passed over here but not removed
// from the preferences.
QStringList PLMNameGenerator::includedPathsFromUserDefaults()
{
    QStringList paths;
    for (const QVariant& entry : platform::UserDefaults::standard().objectForKey(IncludedKey).toList()) {
        const QVariantMap map = entry.toMap();
        const QString name = map.value(NameKey).toString();
        if (name.isEmpty())
            continue;
        const QString folder = map.value(QStringLiteral("Custom")).toBool() ? customFolder(false) : builtInFolder();
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            paths.append(path);
    }
    return paths;
}

void PLMNameGenerator::updatePreferencesWithNameListFilepaths(const QStringList& paths)
{
    QVariantList entries;
    // Both sides are made absolute so that differently written paths to the same folder compare
    // equal. Whatever isn't directly in the custom folder is recorded as built-in.
    const QString custom = QDir(customFolder(false)).absolutePath();
    for (const QString& path : paths) {
        const QFileInfo file(path);
        entries.append(QVariantMap {
            {NameKey, file.fileName()}, {QStringLiteral("Custom"), QDir(file.path()).absolutePath() == custom}});
    }
    // An empty array is the user's choice of no list, kept as such.
    platform::UserDefaults::standard().setObject(IncludedKey, entries);
}

// The defaults are the built-in lists marked as sorted by popularity. They are written when
// nothing is stored, and also when a stored choice has entries but none of their files exists any
// more.
void PLMNameGenerator::includeDefaultListsIfNoneResolve()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Only when nothing was ever chosen: an empty choice stays empty.
    if (defaults.objectForKey(IncludedKey).isValid()
        && (defaults.objectForKey(IncludedKey).toList().isEmpty() || !includedPathsFromUserDefaults().isEmpty()))
        return;
    QStringList paths;
    for (const QString& path : xmlFilesIn(builtInFolder(), Qt::CaseSensitive))
        if (const auto list = readList(path); list && list->value(SortedKey).toBool())
            paths.append(path);
    updatePreferencesWithNameListFilepaths(paths);
}

// Takes the given percentage of the count, rounded down, but at least 10 names, or all of them if
// there are fewer. At obscurity 20, 500 names give 100, 30 names give 10 rather than 6, and 4
// names give 4.
qsizetype PLMNameGenerator::shareOfCount(qsizetype count, double obscurity)
{
    const qsizetype byLevel = qsizetype(obscurity / 100.0 * double(count));
    return std::min(count, std::max(byLevel, std::min<qsizetype>(count, 10)));
}

// In a list sorted by popularity the share is its beginning, so a higher obscurity reaches further
// into the rarer names. Other lists have no such order, so the share is drawn at random.
QStringList PLMNameGenerator::shareOfList(const QStringList& names, bool sortedByPopularity, double obscurity)
{
    const qsizetype share = shareOfCount(names.size(), obscurity);
    return sortedByPopularity ? names.mid(0, share) : randomSubset(names, share);
}

// Search type 0 means the exact text, which is returned even if no list contains it. Type 1
// matches the start, 2 the end and other values any part, without regard to case.
QStringList PLMNameGenerator::filtered(const QStringList& names, const QString& search, qint64 searchType)
{
    if (search.isEmpty())
        return names;
    if (searchType == 0)
        return {search};
    QStringList matches;
    for (const QString& name : names) {
        if (searchType == 1       ? name.startsWith(search, Qt::CaseInsensitive)
                : searchType == 2 ? name.endsWith(search, Qt::CaseInsensitive)
                                  : name.contains(search, Qt::CaseInsensitive))
            matches.append(name);
    }
    return matches;
}

// Fills four lists: combined shows whether any list contributed, filtered supplies the first
// forename, and male and female supply the further ones. The search text narrows filtered alone.
PLMNameGenerator::Forenames PLMNameGenerator::forenamesMatchingGenerationCriteria(const Settings& settings)
{
    Forenames result;
    const double level = settings.obscurityInForce();
    if (settings.forenameSearchType == 0 && !settings.forenameSearchString.isEmpty()) {
        result.userSetName = settings.forenameSearchString;
        // One fixed forename needs no lists. With more than one, the lists are still read, because
        // the others are drawn from them.
        if (settings.numberOfForenames == 1) {
            result.combined = {result.userSetName};
            result.filtered = {result.userSetName};
            return result;
        }
    }
    for (const QString& path : settings.includedPaths) {
        const std::optional<QVariantMap> list = readList(path);
        if (!list)
            continue;
        const qint64 type = list->contains(TypeKey) ? list->value(TypeKey).toLongLong() : Surnames;
        // Gender 0 leaves out female lists and 1 leaves out male ones; another value admits both.
        // Surname lists are skipped here.
        if ((type != MaleForenames && type != FemaleForenames) || (type == MaleForenames && settings.gender == 1)
            || (type == FemaleForenames && settings.gender == 0))
            continue;
        const QStringList names = strings(list->value(ListKey));
        if (names.isEmpty())
            continue;
        const bool sorted = list->value(SortedKey).toBool();
        QStringList contribution;
        // An unsorted list with two extra tiers grows by level instead of being cut. Up to 20 it
        // gives just its main names. At 33, half of the first tier is added, as 33 / 66 = 0.5. At
        // 80, the whole first tier and 80 percent of the second are added.
        if (!sorted && list->contains(List1Key) && list->contains(List2Key)) {
            const QStringList tier1 = strings(list->value(List1Key));
            const QStringList tier2 = strings(list->value(List2Key));
            contribution = names;
            if (level > 20 && level <= 66)
                contribution += randomSubset(tier1, qsizetype(level / 66.0 * double(tier1.size())));
            else if (level > 66)
                contribution += tier1 + randomSubset(tier2, qsizetype(level / 100.0 * double(tier2.size())));
        } else {
            contribution = shareOfList(names, sorted, level);
        }
        result.combined += contribution;
        (type == MaleForenames ? result.male : result.female) += contribution;
    }
    result.filtered = filtered(result.combined, settings.forenameSearchString, settings.forenameSearchType);
    return result;
}

// The list before filtering goes out through combined, if given. generateNames() uses it to tell
// missing lists from a search without matches, and to draw second halves for double-barrelled
// surnames.
QStringList PLMNameGenerator::surnamesMatchingGenerationCriteria(const Settings& settings, QStringList* combined)
{
    QStringList all;
    if (settings.surnameSearchType == 0 && !settings.surnameSearchString.isEmpty()) {
        all = {settings.surnameSearchString};
    } else {
        for (const QString& path : settings.includedPaths) {
            const std::optional<QVariantMap> list = readList(path);
            if (!list || (list->contains(TypeKey) ? list->value(TypeKey).toLongLong() : Surnames) != Surnames)
                continue;
            const QStringList names = strings(list->value(ListKey));
            if (!names.isEmpty())
                all += shareOfList(names, list->value(SortedKey).toBool(), settings.obscurityInForce());
        }
    }
    if (combined)
        *combined = all;
    return filtered(all, settings.surnameSearchString, settings.surnameSearchType);
}

// Compares how the names begin, roughly by sound. An empty name counts as a match, which ends the
// caller's retries. Order matters: the two-letter cases must be settled before the plain
// comparison of first letters at the end, which would accept pairs such as Sharon and Smith.
bool PLMNameGenerator::forename_alliteratesWithSurname(const QString& forenameText, const QString& surnameText)
{
    const QString f = forenameText.toLower();
    const QString s = surnameText.toLower();
    if (f.isEmpty() || s.isEmpty())
        return true;
    if (f.size() >= 2 && s.size() >= 2) {
        const QString f2 = f.left(2);
        const QString s2 = s.left(2);
        if (f2 == s2)
            return true;
        const auto silentOrSoft = [](const QString& two) { return two == u"sh" || two == u"th"; };
        // Equal pairs have returned already, so here sh or th meets something else: Thomas and
        // Taylor don't match.
        if (silentOrSoft(f2) || silentOrSoft(s2))
            return false;
        const auto silentK = [](const QString& two) { return two == u"gn" || two == u"kn"; };
        // Names in gn or kn go with each other and with n, so Nora matches Knight but Keith
        // doesn't.
        if (silentK(f2))
            return silentK(s2) || s.startsWith(u'n');
        if (silentK(s2))
            return f.startsWith(u'n');
        // Must come before the ch test, which would turn down most pairs like Christopher and
        // King.
        if ((f.startsWith(u"chr") && s.startsWith(u'k')) || (s.startsWith(u"chr") && f.startsWith(u'k')))
            return true;
        // Other names in ch are refused unless 3 is drawn from 0 to 5. Then the first letters
        // decide, so Charles and Cooper pass now and then, and the same pair can give different
        // answers.
        if ((f2 == u"ch" || s2 == u"ch") && JXRandomInteger(0, 5) != 3)
            return false;
    }
    const QChar a = f.front();
    const QChar b = s.front();
    const auto hard = [](QChar c) { return c == u'c' || c == u'k'; };
    // C and k count as one sound, so Catherine matches King. Names of a single letter come
    // straight here.
    return (hard(a) && hard(b)) || a == b;
}

PLMNameGenerator::Result PLMNameGenerator::generateNames(const Settings& settings)
{
    Result result;
    const Forenames forenames = forenamesMatchingGenerationCriteria(settings);
    QStringList allSurnames;
    const QStringList surnames = surnamesMatchingGenerationCriteria(settings, &allSurnames);
    // Tests the lists before filtering, so this alert means that no usable list is included. The
    // next one means that there are names but the search matches none. Past both checks, the lists
    // given to pick() are never empty.
    if (forenames.combined.isEmpty() || allSurnames.isEmpty()) {
        result.alertTitle = platform::localized("Names could not be generated.");
        result.alertMessage = forenames.combined.isEmpty() && allSurnames.isEmpty()
            ? platform::localized("No name lists are selected for inclusion in name generation so no names can be "
                                  "generated. Use the table in the options to select some name lists to include.")
            : forenames.combined.isEmpty()
            ? platform::localized("No forename lists are selected for inclusion in name generation so no names can "
                                  "be generated. Use the table in the options to select some forename lists to "
                                  "include.")
            : platform::localized("No surname lists are selected for inclusion in name generation so no names can "
                                  "be generated. Use the table in the options to select some surname lists to "
                                  "include.");
        return result;
    }
    if (forenames.filtered.isEmpty() || surnames.isEmpty()) {
        result.alertTitle = platform::localized("No names could be found that match the current criteria.");
        result.alertMessage = platform::localized(
            "The search criteria set in the forename or surname text fields do not match any names in the existing "
            "lists. Please try changing or removing the search terms, increasing the obscurity level, or ticking "
            "more lists for inclusion.");
        return result;
    }

    // The used sets last for the whole run, so forenames and surnames are worked through before
    // they repeat.
    QSet<qsizetype> usedForenames;
    QSet<qsizetype> usedSurnames;
    QSet<QString> made;
    QStringList output;
    qint64 duplicates = 0;
    qint64 target = settings.numberOfNames;
    for (qint64 iteration = 0; iteration < target; ++iteration) {
        QStringList parts;
        QStringList pool;
        for (qint64 i = 0; i < settings.numberOfForenames; ++i) {
            QString forename;
            if (i == 0) {
                forename = !forenames.userSetName.isEmpty()
                    ? forenames.userSetName
                    : forenames.filtered.at(pick(forenames.filtered, usedForenames));
                // Further forenames come from the same gender as the first; a name found in both
                // lists counts as male. This has to happen before the name is cut to an initial,
                // which the lists wouldn't contain.
                pool = (forenames.male.contains(forename) || settings.gender == 0) ? forenames.male : forenames.female;
                pool.removeAll(forename);
            } else if (!pool.isEmpty()) {
                // Taking the name out of this local copy keeps it from being drawn again for the
                // same person. If the pool runs dry, the name simply has fewer forenames.
                forename = pool.takeAt(qsizetype(JXRandomInteger(0, pool.size() - 1)));
            }
            if (settings.forenamesUseInitialsOnly && !forename.isEmpty())
                forename = QStringLiteral("%1.").arg(forename.left(1).toUpper());
            if (!forename.isEmpty())
                parts.append(forename);
        }
        const QString forenamePart = parts.join(u' ');
        QString surname = surnames.at(pick(surnames, usedSurnames));
        // Retries are limited because perhaps no surname fits; the last one drawn is then kept.
        // These draws aren't marked as used.
        if (settings.attemptsAlliteration)
            for (int tries = 0; tries < 502 && !forename_alliteratesWithSurname(forenamePart, surname); ++tries)
                surname = randomEntry(surnames);
        // A surname that already has a hyphen isn't joined to another. The second half comes from
        // the unfiltered surnames, so it needn't match the search.
        if (settings.createsDoubleBarrelledSurnames && !surname.contains(u'-')) {
            QString second = randomEntry(allSurnames);
            if (settings.attemptsAlliteration)
                for (int tries = 0; tries < 102 && !forename_alliteratesWithSurname(forenamePart, second); ++tries)
                    second = randomEntry(allSurnames);
            surname = QStringLiteral("%1-%2").arg(surname, second);
        }
        const QString name = QStringLiteral("%1 %2").arg(forenamePart, surname);
        if (made.contains(name)) {
            // Each of the first 500 duplicates earns an extra pass; later ones don't, so the loop
            // always ends. If 50 names are wanted from 2 forenames and 3 surnames, with neither
            // further forenames nor double barrels, it stops after 550 passes with at most 6
            // names.
            if (duplicates < 500) {
                ++duplicates;
                ++target;
            }
            continue;
        }
        made.insert(name);
        output.append(name);
    }
    result.names = output.join(u'\n');
    return result;
}

QStringList PLMNameGenerator::nameListFromCSVFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return nameListFromCSVData(file.readAll());
}

QStringList PLMNameGenerator::nameListFromCSVData(const QByteArray& data)
{
    std::optional<QString> text = platform::TextDecoding::stringFromUTF8Data(data);
    // Mac Roman is tried second because it gives a character to any byte, so trying it first would
    // garble UTF-8 text.
    if (!text)
        text = platform::TextDecoding::stringFromMacRomanData(data);
    if (!text || text->isEmpty())
        return {};
    QStringList names;
    // Line ends are turned into commas, so rows and columns are read alike: "Ann, Bea" followed by
    // a line "Cy" gives three names. Empty fields are dropped.
    for (const QString& piece : JXStringAdditions::componentParagraphs(*text).join(u',').split(u',')) {
        const QString name = piece.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

QString PLMNameGenerator::importNameList(const QString& csvPath, const QString& listName, qint64 type, bool sorted)
{
    // Names are read before the folder is created, so a CSV file without names leaves nothing
    // behind. Every failure returns an empty string.
    const QStringList names = nameListFromCSVFile(csvPath);
    if (names.isEmpty())
        return QString();
    const QString folder = customFolder(true);
    if (folder.isEmpty())
        return QString();
    const QFileInfo source(csvPath);
    const QVariantMap list {{NameKey, listName.isEmpty() ? source.completeBaseName() : listName},
        {ListKey, QVariant(names)}, {TypeKey, type}, {SortedKey, sorted}};
    // The file is named after the CSV file, even if the list is given another title.
    const QString path = JXFileManagerAdditions::uniquePathForPath(
        QDir(folder).filePath(source.completeBaseName() + QStringLiteral(".xml")));
    const std::optional<QVariant> value = platform::canonicalPropertyList(list);
    if (!value || !platform::writePropertyListFile(*value, path))
        return QString();
    return path;
}

PLMNameGenerator::RenameResult PLMNameGenerator::renameNameList(const QString& path, const QString& name)
{
    std::optional<QVariantMap> list = readList(path);
    // Comes before the folder check, so giving a built-in list its present title reports no change
    // rather than a refusal.
    if (list && list->value(NameKey).toString() == name)
        return RenameResult::Unchanged;
    const QString custom = customFolder(false);
    if (custom.isEmpty() || QFileInfo(path).absolutePath() != QFileInfo(custom).absoluteFilePath())
        return RenameResult::BuiltInList;
    if (!list)
        return RenameResult::WriteFailed;
    // Only the title inside the file changes. The file name stays, so preferences that refer to
    // the list by file name still find it.
    list->insert(NameKey, name);
    const std::optional<QVariant> value = platform::canonicalPropertyList(*list);
    if (!value || !platform::writePropertyListFile(*value, path))
        return RenameResult::WriteFailed;
    return RenameResult::Renamed;
}

PLMNameGenerator::Settings PLMNameGenerator::Settings::fromUserDefaults()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    Settings settings;
    // The fallback applies only when nothing is stored, so a stored 0, such as gender 0, is kept.
    const auto integer = [&defaults](const char* key, qint64 fallback) {
        const QVariant value = defaults.objectForKey(QString::fromLatin1(key));
        return value.isValid() ? value.toLongLong() : fallback;
    };
    settings.numberOfNames = integer("PLMNGNumberOfNames", 50);
    settings.gender = integer("PLMNGGender", 2);
    settings.attemptsAlliteration = defaults.boolForKey(QStringLiteral("PLMNGAttemptsAlliteration"));
    settings.createsDoubleBarrelledSurnames = defaults.boolForKey(QStringLiteral("PLMNGCreatesDoubleBarrelled"));
    settings.forenamesUseInitialsOnly = defaults.boolForKey(QStringLiteral("PLMNGInitialsOnly"));
    settings.numberOfForenames = integer("PLMNGNumberOfForenames", 1);
    // With nothing stored this is 0, and shareOfCount() then falls back to its minimum of 10
    // names.
    settings.obscurityLevel = defaults.objectForKey(QStringLiteral("PLMNGObscurityLevel")).toDouble();
    settings.forenameSearchType = integer("PLMForenameSearchType", 0);
    settings.surnameSearchType = integer("PLMSurnameSearchType", 0);
    settings.includedPaths = includedPathsFromUserDefaults();
    return settings;
}

// Uses the same keys as fromUserDefaults(), and the two must stay in step. The included paths
// aren't written here; updatePreferencesWithNameListFilepaths() stores them. The search texts
// aren't kept, just their types.
void PLMNameGenerator::Settings::storeInUserDefaults() const
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setObject(QStringLiteral("PLMNGNumberOfNames"), numberOfNames);
    defaults.setObject(QStringLiteral("PLMNGGender"), gender);
    defaults.setObject(QStringLiteral("PLMNGAttemptsAlliteration"), attemptsAlliteration);
    defaults.setObject(QStringLiteral("PLMNGCreatesDoubleBarrelled"), createsDoubleBarrelledSurnames);
    defaults.setObject(QStringLiteral("PLMNGInitialsOnly"), forenamesUseInitialsOnly);
    defaults.setObject(QStringLiteral("PLMNGNumberOfForenames"), numberOfForenames);
    defaults.setObject(QStringLiteral("PLMNGObscurityLevel"), obscurityLevel);
    defaults.setObject(QStringLiteral("PLMForenameSearchType"), forenameSearchType);
    defaults.setObject(QStringLiteral("PLMSurnameSearchType"), surnameSearchType);
}
