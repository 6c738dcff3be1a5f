#pragma once

#include "app/PlumenerExport.h"

#include <QFont>
#include <QMap>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class PLMCompileDraftServices;

// The texts of the strings table "CompileFormats" that built-in formats are translated with.
struct PLMCompileFormatsStrings {
    // The program runs in its development language: nothing is translated.
    bool usesDevelopmentLanguage = true;
    // The translation of a whole English text; nothing when the table has none.
    std::function<std::optional<QString>(const QString&)> translation;
};

// The compile engine. Its class operations need no project: the option sets of the built-in Default format,
// of a new format and of an empty one (the base every read format file is completed from), the blank and
// default section layouts and the default project compile options. Every call builds new values, with the
// localised texts and the editor font of that moment. An engine object answers for one project (through its
// services, which stand for no project by default) and keeps the per-format settings of the project's
// template once read.
class PLM_EXPORT PLMCompileDraftHelper {
public:
    // An engine without a project.
    PLMCompileDraftHelper();
    explicit PLMCompileDraftHelper(std::shared_ptr<const PLMCompileDraftServices> services);
    ~PLMCompileDraftHelper();
    PLMCompileDraftHelper(const PLMCompileDraftHelper&) = delete;
    PLMCompileDraftHelper& operator=(const PLMCompileDraftHelper&) = delete;

    const PLMCompileDraftServices& services() const { return *m_services; }

    // The options of the built-in Default format (identifier "DEFAULT") or, with the flag, of a newly made
    // format (the same but for its section layouts).
    static QVariantMap defaultCompileFormatOptionsForNewFormat(bool newFormat);
    static QVariantMap defaultCompileFormatOptions() { return defaultCompileFormatOptionsForNewFormat(false); }
    static QVariantMap compileOptionsForNewFormat() { return defaultCompileFormatOptionsForNewFormat(true); }
    // The default options without identifier and with empty name, lists and most texts: what a format file
    // leaves unset reads as these values.
    static QVariantMap emptyCompileFormatOptions();
    // The format list's entry of the built-in Default format (location 0).
    static QVariantMap defaultFormatInfoForList();
    // The MultiMarkdown metadata row that stands for the project's own metadata.
    static QVariantMap mmdProjectMetaDataPlaceholder();

    // A section layout with every option at its starting value, without name or identifier.
    static QVariantMap blankSectionLayout();
    // The eight layouts of the Default format or, with the flag, of a newly made format.
    static QVariantList defaultSectionLayoutsForNewFormat(bool newFormat);

    // The editor font: that of the editor's default text attributes (the preference PLMEditorTextAttributes),
    // else the user font at its standard size.
    static QFont editorFont();

    // The project compile options of a new project titled so (an empty title gives empty titles): every
    // content, option and metadata key at its new-project value, the authors from the user's details.
    static QVariantMap defaultProjectCompileOptionsWithProjectTitle(const QString& projectTitle);
    // The defaults titled with the project package's name without its extension.
    QVariantMap defaultProjectCompileOptions() const;
    // The defaults with empty titles, names, authors and metadata rows: what a settings file leaves unset.
    QVariantMap emptyProjectCompileOptions() const;

    // The keys of a format's options whose texts built-in formats translate (39, in a fixed order).
    static const QStringList& localizableCompileKeys();
    // Translates the visible texts of a built-in format's options in place; the program ships English only,
    // so this returns at once.
    static void localizeCompileOptions(QVariantMap& options);
    static void localizeCompileOptions_strings(QVariantMap& options, const PLMCompileFormatsStrings& strings);

    // The project's settings for a format it has none for yet: those of the program's template the project
    // was made from, for a built-in format (the template is read once), else the blank record.
    QVariantMap defaultSettingsForFormatWithIdentifier(const QString& identifier);
    // The cached record for the identifier, else a new blank one (no font override, the user font's name, an
    // empty layout map), cached under it.
    QVariantMap blankProjectSettingsForFormatWithIdentifier(const QString& identifier);
    bool didCacheProjectTemplateSettings() const { return m_didCacheProjectTemplateSettings; }

private:
    std::shared_ptr<const PLMCompileDraftServices> m_services;
    std::optional<QMap<QString, QVariantMap>> m_projectTemplateSettings;
    bool m_didCacheProjectTemplateSettings = false;
};
