#pragma once

#include "app/PlumenerExport.h"

#include <QFont>
#include <QVariantList>
#include <QVariantMap>

// The compile engine. For now only its class operations that need no project: the option sets of the
// built-in Default format, of a new format and of an empty one (the base every read format file is completed
// from), and the blank and default section layouts. Every call builds new values, with the localised texts
// and the editor font of that moment.
class PLM_EXPORT PLMCompileDraftHelper {
public:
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
};
