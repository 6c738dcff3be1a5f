#pragma once

#include "app/PlumenerExport.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

class PLMCompileDraftProject;
class PLMProjectPort;

// Compile formats in their three folders (built in, shared, project): the lists and identifier maps the
// compile window shows and compiles with, the folder listings that tell when they must be read again, and
// the repair of duplicate identifiers.
class PLM_EXPORT PLMCompileFormatLocations {
public:
    // What the locations take of the engine they serve.
    struct Hooks {
        // The project document, for its settings folder; none for an engine without a project.
        std::function<PLMProjectPort*()> mainDocument;
        // Translates the visible texts of a built-in format's options in place.
        std::function<void(QVariantMap&)> localizeCompileOptions;
        // The options of the built-in Default format.
        std::function<QVariantMap()> defaultCompileFormatOptions;
        // Tells the compile window that the formats of the shared or project folder changed.
        std::function<void()> formatsChangedSinceLastRead;
    };

    // The project's services give its package path (empty without a project) and outlive this object.
    PLMCompileFormatLocations(const PLMCompileDraftProject& project, Hooks hooks);

    static QString appBundleCompileFormatsFolder();
    // Another folder of built-in formats (tests); an empty path restores the program's own.
    static void setAppBundleCompileFormatsFolder(const QString& folder);
    static QString applicationSupportCompileFormatsFolder(bool create);
    QString projectCompileFormatsFolder(bool create) const;
    QString projectCompileOptionsPath() const;
    static QString projectCompileOptionsPathForProjectAtPath(const QString& projectPath);
    void readAllCompileFormatsFromDisk(bool force);
    bool hasExistingCompileFormatWithIdentifier(const QString& identifier) const;
    QVariantMap compileFormatOptionsForIdentifier(const QString& identifier) const;
    static bool compileFormatOptions_supportCompileFileType(const QVariantMap& options, quint64 type);
    // 3 the project, 2 shared, 1 built in: the location whose options compileFormatOptionsForIdentifier
    // gives; 0 for none.
    qint64 locationForFormatWithIdentifier(const QString& identifier) const;
    void checkForDuplicateFormatIDs();
    void fixAllDuplicateIDs();
    const QVariantList& appBundleCompileFormats() const { return m_appBundleCompileFormats; }
    const QVariantList& appSupportCompileFormats() const { return m_appSupportCompileFormats; }
    const QVariantList& projectBundleCompileFormats() const { return m_projectBundleCompileFormats; }
    const QVariantList& errorDuplicateIDFormats() const { return m_errorDuplicateIDFormats; }
    bool hasReadAppBundle() const { return m_hasReadAppBundle; }

private:
    void readFormatsFolder(
        const QString& folder, qint64 location, QVariantList& list, QHash<QString, QVariantMap>& map);
    PLMProjectPort* mainDocument() const { return m_hooks.mainDocument ? m_hooks.mainDocument() : nullptr; }

    const PLMCompileDraftProject& m_project;
    Hooks m_hooks;
    bool m_hasReadAppBundle = false;
    QVariantList m_projectBundleCompileFormats;
    QVariantList m_appSupportCompileFormats;
    QVariantList m_appBundleCompileFormats;
    QVariantList m_errorDuplicateIDFormats;
    QHash<QString, QVariantMap> m_projectFormatsIdentMap;
    QHash<QString, QVariantMap> m_appSupportFormatsIdentMap;
    QHash<QString, QVariantMap> m_appBundleFormatsIdentMap;
    QStringList m_lastAppSupportCompileFormatContents;
    QStringList m_lastProjectCompileFormatsContents;
};
