/*
 * Stands in for a project behind the script settings port, with real files for the format and
 * plain counters and lists for what the sheet reports. The current settings are read from disk at
 * every call, so what a sheet writes on OK is what it gets at the next reset. Documents,
 * selection, texts and completions are empty, so a sheet using this project has no text to
 * convert.
 */
#pragma once

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMScriptSettingsPort.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "app/script/PLMScriptFormatFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// A project for the script sheets: its format file in a folder of the test, the change and the conversion
// offer recorded (with the old format's text as the sheet saw it).
class FakeScriptSettingsProject final : public PLMScriptSettingsProjectPort {
public:
    explicit FakeScriptSettingsProject(const QString& folder)
        : m_folder(folder)
    {
        // Makes the folder for the format file but not the file, so a new project starts with the
        // built-in screenplay.
        QDir().mkpath(QDir(folder).filePath(QStringLiteral("Book.plum/Settings")));
    }

    const void* notificationObject() const override { return this; }
    QString projectPath() const override { return QDir(m_folder).filePath(QStringLiteral("Book.plum")); }
    QWidget* window() const override { return nullptr; }
    PLMScriptSettings currentScriptSettings() const override
    {
        if (std::optional<PLMScriptSettings> read
            = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(customScriptSettingsPath()))
            return *read;
        return {QStringLiteral("Screenplay"), JXScreenplayTextHelper::defaultScreenplayElements(), 0};
    }
    QString customScriptSettingsPath() const override
    {
        return QDir(projectPath()).filePath(QStringLiteral("Settings/scriptformat.xml"));
    }
    void scriptSettingsDidChange() override { ++changes; }
    void orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat) override
    {
        // The file is read during the call because the sheet deletes its copy afterwards. A
        // built-in format's token is no readable file and adds an empty text, so the three lists
        // stay in step.
        offeredConversions.append(oldFormat);
        QFile file(oldFormat);
        offeredFormatTexts.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        offeredFormatPermissions.append(QFileInfo(oldFormat).permissions());
    }
    QString userScriptFormatsFolder(bool create) const override
    {
        // The path is returned even when the folder does not exist; only create makes it.
        const QString folder = QDir(m_folder).filePath(QStringLiteral("Support/ScriptFormats"));
        if (create)
            QDir().mkpath(folder);
        return folder;
    }
    QString programScriptFormatsFolder() const override { return QStringLiteral(":/ScriptFormats"); }
    PLMBinderDocumentList allBinderDocuments() const override { return {}; }
    PLMBinderDocumentList currentSelection() const override { return {}; }
    std::shared_ptr<JXTextStorage> mainTextStorageForBinderDocument(const PLMBinderDocumentPointer&) override
    {
        return nullptr;
    }
    void textOfBinderDocumentWasReformatted(const PLMBinderDocumentPointer&) override { }
    QVariantList autoCompleteList() const override { return {}; }
    void setAutoCompleteList(const QVariantList&) override { }

    int changes = 0;
    QStringList offeredConversions;
    QList<QByteArray> offeredFormatTexts;
    QList<QFileDevice::Permissions> offeredFormatPermissions;

private:
    QString m_folder;
};
