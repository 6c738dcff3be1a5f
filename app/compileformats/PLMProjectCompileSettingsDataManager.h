#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QString>
#include <QVariantList>

// The project's compile settings file ("Settings/compile.xml") and the pieces of it that compile format files
// share: the stored names of the compile file types, replacement rows and MultiMarkdown metadata rows.
class PLM_EXPORT PLMProjectCompileSettingsDataManager {
public:
    // Compile file types by their stored strings: 0 "Print", 1 "pdf", 2 "rtf", 3 "rtfd", 4 "docx", 5 "doc",
    // 6 "odt", 7 "txt", 8 "html", 9 "fdx", 10 "Fountain", 11 "epub3", 12 "epub2", 13 "kf8", 14 "mobi", 30 "mmd",
    // 31 "mmd-latex", 32 "mmd-odt", 33 "mmd-html", 34 "mmd-odf", 35 "mmd-pdf", 50 "pandoc-docx",
    // 51 "pandoc-docbook", 52 "pandoc-epub". A number without a string of its own is written "Print"; reading
    // compares lower-cased texts, and a text that names no type reads as 0.
    static qint64 compileFileTypeForFileTypeString(const QString& text);
    static QString fileTypeStringForCompileFileType(qint64 type);

    // Replacement rows ("variable", "replacement" and the flags "ignore", "regEx", "caseSensitive",
    // "wholeWord") as `Replacement` children of an element of the given name; none for an empty list.
    static QVariantList replacementsFromXMLElement(const platform::XMLElement& element);
    static platform::XMLElement replacementsXMLElementFromReplacements_name(
        const QVariantList& replacements, const QString& elementName);

    // MultiMarkdown metadata rows ("key" and "data", or the project-metadata placeholder row) as `Value`
    // children of an element of the given name; none for an empty list.
    static QVariantList multiMarkdownMetaDataFromXMLElement(const platform::XMLElement& element);
    static platform::XMLElement multiMarkdownMetaDataXMLElementFromMetaData_name(
        const QVariantList& rows, const QString& elementName);
};
