#pragma once

#include "app/PlumenerExport.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QFont;

// The texts of the strings table "CompileFormats" that built-in formats are translated with.
struct PLMCompileFormatsStrings {
    // The program runs in its development language: nothing is translated.
    bool usesDevelopmentLanguage = true;
    // The translation of a whole English text; nothing when the table has none.
    std::function<std::optional<QString>(const QString&)> translation;
};

// The option sets a compile starts from, needing no project: those of the built-in Default format, of a new
// format and of an empty one (the base every read format file is completed from), the blank and default
// section layouts and the default project compile options. Every call builds new values, with the localised
// texts and the editor font of that moment.
class PLM_EXPORT PLMCompileDefaults {
public:
    PLMCompileDefaults() = delete;

    // (PLMCompileDefaults.cpp) The options of the built-in Default format (identifier "DEFAULT") or, with the
    // flag, of a newly made format (the same but for its section layouts).
    static QVariantMap defaultCompileFormatOptionsForNewFormat(bool newFormat);
    static QVariantMap defaultCompileFormatOptions() { return defaultCompileFormatOptionsForNewFormat(false); }
    // The default options without identifier and with empty name, lists and most texts: what a format file
    // leaves unset reads as these values.
    static QVariantMap emptyCompileFormatOptions();
    // The format list's entry of the built-in Default format (location 0).
    static QVariantMap defaultFormatInfoForList();
    // The MultiMarkdown metadata row that stands for the project's own metadata.
    static QVariantMap mmdProjectMetaDataPlaceholder();

    // (PLMCompileDefaultsSectionLayouts.cpp) A section layout with every option at its starting value, without
    // name or identifier.
    static QVariantMap blankSectionLayout();
    // The eight layouts of the Default format or, with the flag, of a newly made format.
    static QVariantList defaultSectionLayoutsForNewFormat(bool newFormat);
    // The editor font: that of the editor's default text attributes (the preference PLMEditorTextAttributes),
    // else the user font at its standard size.
    static QFont editorFont();

    // (PLMCompileDefaultsProjectOptions.cpp) The project compile options of a new project titled so (an empty
    // title gives empty titles): every content, option and metadata key at its new-project value, the authors
    // from the user's details.
    static QVariantMap defaultProjectCompileOptionsWithProjectTitle(const QString& projectTitle);
    // The defaults titled with the name of the project package at the path without its extension.
    static QVariantMap defaultProjectCompileOptionsForProjectPath(const QString& projectPath);
    // The defaults with empty titles, names, authors and metadata rows: what a settings file leaves unset.
    static QVariantMap emptyProjectCompileOptionsForProjectPath(const QString& projectPath);

    // (PLMCompileDefaultsLocalization.cpp) The keys of a format's options whose texts built-in formats
    // translate (39, in a fixed order).
    static const QStringList& localizableCompileKeys();
    // Translates the visible texts of a built-in format's options in place; the program ships English only,
    // so this returns at once.
    static void localizeCompileOptions(QVariantMap& options);
    static void localizeCompileOptions_strings(QVariantMap& options, const PLMCompileFormatsStrings& strings);
};
