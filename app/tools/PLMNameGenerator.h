#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// Character names from name lists: XML property lists with "Name", "Type" (0 male forenames, 1 female
// forenames, 2 surnames), "isSortedByPopularity", "NameList" and, for forenames, the further tiers
// "NameList1" and "NameList2". Built-in lists come with the program; custom lists are imported from
// comma-separated files into the "NameLists" folder of the program's support folder.
class PLM_EXPORT PLMNameGenerator {
public:
    enum ListType { MaleForenames = 0, FemaleForenames = 1, Surnames = 2 };

    struct ListInfo {
        QString path;
        QString title;
        qint64 type = Surnames; // a list without "Type" shows as surnames
        bool custom = false;
    };

    struct Settings {
        qint64 numberOfNames = 50;
        qint64 gender = 2; // 0 male, 1 female, 2 either
        bool attemptsAlliteration = false;
        bool createsDoubleBarrelledSurnames = false;
        bool forenamesUseInitialsOnly = false;
        qint64 numberOfForenames = 1;
        double obscurityLevel = 0; // as stored; at least 2 is in force
        qint64 forenameSearchType = 0; // 0 is, 1 begins with, 2 ends with, others contain
        qint64 surnameSearchType = 0;
        QString forenameSearchString;
        QString surnameSearchString;
        QStringList includedPaths;

        double obscurityInForce() const { return std::max(2.0, obscurityLevel); }
        // From the user defaults, the included lists resolved against the two folders.
        static Settings fromUserDefaults();
        void storeInUserDefaults() const;
    };

    struct Forenames {
        QStringList combined;
        QString userSetName;
        QStringList male;
        QStringList female;
        QStringList filtered;
    };

    struct Result {
        QString names; // one a line
        QString alertTitle; // set when no names could be made
        QString alertMessage;
    };

    static QString builtInFolder();
    // The custom folder; made when asked (failure is logged).
    static QString customFolder(bool create);
    static void setFoldersForTesting(const QString& builtIn, const QString& custom);

    // Every list, sorted by title ignoring case.
    static QList<ListInfo> allNameListInfo();
    // The paths of "PLMNGIncludedNameLists", in order; empty names skipped.
    static QStringList includedPathsFromUserDefaults();
    // Rewrites the included-lists key from paths; an empty list is stored as such (no list included).
    static void updatePreferencesWithNameListFilepaths(const QStringList& paths);
    // Every built-in list sorted by popularity, when no included path resolves.
    static void includeDefaultListsIfNoneResolve();

    // How many names of a list of count names take part at the obscurity level in force.
    static qsizetype shareOfCount(qsizetype count, double obscurity);
    static QStringList shareOfList(const QStringList& names, bool sortedByPopularity, double obscurity);
    static Forenames forenamesMatchingGenerationCriteria(const Settings& settings);
    static QStringList surnamesMatchingGenerationCriteria(const Settings& settings, QStringList* combined = nullptr);
    static bool forename_alliteratesWithSurname(const QString& forename, const QString& surname);
    static QStringList filtered(const QStringList& names, const QString& search, qint64 searchType);
    static Result generateNames(const Settings& settings);

    // The names of a comma-separated file (paragraphs joined by commas, pieces trimmed, empty ones left out).
    static QStringList nameListFromCSVFile(const QString& path);
    static QStringList nameListFromCSVData(const QByteArray& data);
    // Writes the names as a new custom list; the path written, or null on failure.
    static QString importNameList(const QString& csvPath, const QString& listName, qint64 type, bool sorted);

    enum class RenameResult { Unchanged, Renamed, BuiltInList, WriteFailed };
    // Sets the list's "Name" and writes the file back in place; built-in lists are never changed.
    static RenameResult renameNameList(const QString& path, const QString& name);
};
