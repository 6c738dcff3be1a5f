#pragma once

#include "app/PlumenerExport.h"
#include "app/script/PLMScriptElementTables.h"

#include <QString>
#include <functional>
#include <optional>

// The menu token of the built-in screenplay format.
inline const QString PLMScriptFormatScreenplayDefaultToken = QStringLiteral("SCREENPLAY_DEFAULT");

// Posted (object: the project document) when the project's script format changed.
inline const QString PLMScriptSettingsDidChangeNotification = QStringLiteral("PLMScriptSettingsDidChangeNotification");

// The settings a script format file gives: two formats are the same format when these are equal.
struct PLM_EXPORT PLMScriptSettings {
    QString title;
    PLMScriptElementTables::ElementList elements;
    qint64 paragraphStyleUnits = 0;
    bool operator==(const PLMScriptSettings&) const = default;
};

// Switching a project's script format file ("Settings/scriptformat.xml") to another format: the built-in
// screenplay (no file) or a format file of the user's or the program's folder. The new file is copied beside
// the old one and renamed over it, so a failed copy leaves the old format in place. Reading format files and
// localising the program's own are given by the caller.
class PLM_EXPORT PLMProjectScriptFormat {
public:
    using Reader = std::function<std::optional<PLMScriptSettings>(const QString& path)>;
    using Confirmation = std::function<bool()>;

    struct Sources {
        QString userFolder; // the user's "ScriptFormats"
        QString programFolder; // the program's own formats
    };
    struct Result {
        bool changed = false; // the project's format changed: post the change, switch the editor
        QString errorTitle; // a failure to show (empty: none)
        QString errorMessage;
        // The old format for the conversion sheet: a temporary copy's path, the built-in token, or empty.
        QString oldFormat;
        bool oldFormatIsTemporaryCopy = false;
        bool openConversionSheet = false;
        bool copiedFromProgramFolder = false;
    };

    PLMProjectScriptFormat(QString formatFilePath, Sources sources, Reader reader);

    // The project's own format, or none (the built-in screenplay).
    std::optional<PLMScriptSettings> currentSettings() const;
    // Whether the project's file matches one of the user's formats (no file: trivially yes).
    bool matchesAUserFormat() const;
    // Switches to the choice (a file name or the built-in token). A custom format not among the user's asks
    // confirmOverwrite first (false cancels: nothing changes). hasScriptText decides whether the conversion
    // sheet opens; the caller removes a temporary old format once the sheet no longer needs it.
    Result changeScriptSettings(const QString& choice, bool hasScriptText, const Confirmation& confirmOverwrite);

    // A copy of the file as a new private temporary file ("oldScriptSettings-XXXXXX.xml"), for the conversion
    // sheet; the caller removes it. Empty when the file does not read or the copy fails.
    static QString privateTemporaryCopyOfFile(const QString& path);

    // The copy of a file into place; tests make it fail.
    using Copier = std::function<bool(const QString& source, const QString& target)>;
    void setCopier(Copier copier) { m_copier = std::move(copier); }

private:
    QString m_path;
    Sources m_sources;
    Reader m_reader;
    Copier m_copier;
};
