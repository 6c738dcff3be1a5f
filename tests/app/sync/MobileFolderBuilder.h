#pragma once

#include "app/projectfiles/PLMProjectIndex.h"
#include "app/syncsheets/PLMMobileSyncingController.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "support/ExternalTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

// Writes a project package's mobile folder as the mobile edition and a cloud service would leave it: the
// index "Mobile/binder.mob", item files in "Mobile/Data/{UUID}", a checksums file, the structure cache and
// the second copies cloud services make.
class MobileFolderBuilder {
public:
    explicit MobileFolderBuilder(const QString& packagePath)
        : m_package(packagePath)
    {
        QDir().mkpath(dataFolder());
        QDir().mkpath(desktopDataFolder());
    }

    QString package() const { return m_package; }
    QString mobileFolder() const { return QDir(m_package).filePath(QStringLiteral("Mobile")); }
    QString dataFolder() const { return QDir(m_package).filePath(QStringLiteral("Mobile/Data")); }
    QString desktopDataFolder() const { return QDir(m_package).filePath(QStringLiteral("Files/Data")); }
    QString indexPath() const { return QDir(mobileFolder()).filePath(QStringLiteral("binder.mob")); }

    static PLMBinderDocumentPointer item(qint64 type, const QString& title = {})
    {
        PLMBinderDocumentPointer made = type == PLMBinderDocument::FolderType || type < 3
            ? PLMBinderDocument::init()
            : PLMBinderDocument::initLeaf();
        made->setType(type);
        made->setTitle(title);
        return made;
    }
    static PLMBinderDocumentPointer text(const QString& title) { return item(PLMBinderDocument::TextType, title); }
    // Draft, research and trash roots.
    static PLMBinderDocumentList roots()
    {
        return {item(PLMBinderDocument::DraftFolderType, QStringLiteral("Draft")),
            item(PLMBinderDocument::ResearchFolderType, QStringLiteral("Research")),
            item(PLMBinderDocument::TrashFolderType, QStringLiteral("Trash"))};
    }

    // A copy with the same UUIDs, as the other side of a sync holds the same binder.
    static PLMBinderDocumentList copyOfBinder(const PLMBinderDocumentList& binder)
    {
        PLMBinderDocumentList copy;
        for (const PLMBinderDocumentPointer& item : binder)
            copy.append(item->copyItem());
        return copy;
    }

    // The info as the mobile edition writes it, naming its checksums file when one is given.
    static QVariantMap info(const PLMBinderDocumentList& binder, const QString& checksumsUUID = {})
    {
        QVariantMap made {{PLMMobileBinderKey, QVariant::fromValue(binder)},
            {PLMMobileDeviceNameKey, QStringLiteral("Pocket")}, {PLMMobileSyncUUIDKey, QStringLiteral("SYNC-1")}};
        if (!checksumsUUID.isEmpty())
            made.insert(PLMMobileChecksumsUUIDKey, checksumsUUID);
        return made;
    }

    void writeIndex(const QVariantMap& info, const QString& name = QStringLiteral("binder.mob")) const
    {
        write(
            QDir(mobileFolder()).filePath(name), PLMProjectIndex::mobileProjectXMLDataFromMobileSyncInfo(info).value());
    }

    // A file below "Mobile/Data" ("{UUID}/content.rtf"); answers its path.
    QString writeData(const QString& relativePath, const QByteArray& bytes) const
    {
        const QString path = QDir(dataFolder()).filePath(relativePath);
        write(path, bytes);
        return path;
    }
    QString writeDesktopData(const QString& relativePath, const QByteArray& bytes) const
    {
        const QString path = QDir(desktopDataFolder()).filePath(relativePath);
        write(path, bytes);
        return path;
    }
    // The lines as they are, joined by line feeds: "Mobile/Data/{checksumsUUID}.checksums".
    QString writeChecksums(const QString& checksumsUUID, const QStringList& lines) const
    {
        return writeData(checksumsUUID + QStringLiteral(".checksums"), lines.join(u'\n').toUtf8());
    }
    void writeStructureCache(const QString& text) const
    {
        write(QDir(mobileFolder()).filePath(QStringLiteral("structure.cache")), text.toUtf8());
    }

    // The digest as the system's sha1sum tool writes it (lower case); empty when the tool failed.
    static QString sha1sum(const QString& path)
    {
        const testtools::ToolResult result = testtools::runTool(QStringLiteral("sha1sum"), {path});
        if (result.exitCode != 0)
            return {};
        return QString::fromLatin1(result.standardOutput.left(40));
    }

    static QByteArray rtf(const QByteArray& body) { return "{\\rtf1\\ansi\\deff0 " + body + "}"; }
    static QString newUUID() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString m_package;
};
