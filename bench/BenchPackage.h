#pragma once

// The pieces the benchmarks build their project packages of: a package begun with its folders, format version
// and the binder's three roots, folders and texts added to it, and the files of an item written into it.
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>

namespace benchpackage {

struct Package {
    QString path;
    PLMProjectIndexContents contents; // saved by the caller once the draft is filled
    PLMBinderDocumentPointer draft;
};

// Begins the package at path anew: item folders an earlier run left beside an index that no longer names them
// would be found as files to recover when the project opens, which asks first.
inline Package begin(const QString& path)
{
    QDir(path).removeRecursively();
    const QDir package(path);
    QDir().mkpath(package.filePath(QStringLiteral("Files/Data")));
    QDir().mkpath(package.filePath(QStringLiteral("Settings")));
    platform::writeDataToFileAtomically("23", package.filePath(QStringLiteral("Files/version.txt")));
    const auto root = [](qint64 type, const QString& title) {
        auto item = PLMBinderDocument::init();
        item->setType(type);
        item->setTitle(title);
        return item;
    };
    Package made {path, {}, root(PLMBinderDocument::DraftFolderType, QStringLiteral("Draft"))};
    made.contents.binderContents = {made.draft, root(PLMBinderDocument::ResearchFolderType, QStringLiteral("Research")),
        root(PLMBinderDocument::TrashFolderType, QStringLiteral("Trash"))};
    return made;
}

inline PLMBinderDocumentPointer addFolder(const PLMBinderDocumentPointer& parent, const QString& title)
{
    auto folder = PLMBinderDocument::init();
    folder->setTitle(title);
    parent->addChild(folder);
    return folder;
}

inline PLMBinderDocumentPointer addText(const PLMBinderDocumentPointer& parent, const QString& title)
{
    auto text = PLMBinderDocument::initLeaf();
    text->setType(PLMBinderDocument::TextType);
    text->setTitle(title);
    parent->addChild(text);
    return text;
}

// The path of the item's folder in the package, made if missing.
inline QString itemFolder(const QString& packagePath, const PLMBinderDocumentPointer& item)
{
    const QString folder = QDir(packagePath).filePath(QStringLiteral("Files/Data/") + item->uniqueID());
    QDir().mkpath(folder);
    return folder;
}

// One file of the item, such as "synopsis.txt".
inline void writeItemFile(
    const QString& packagePath, const PLMBinderDocumentPointer& item, const QString& fileName, const QByteArray& data)
{
    platform::writeDataToFileAtomically(data, QDir(itemFolder(packagePath, item)).filePath(fileName));
}

// The item's main text, as the program stores it.
inline void writeItemText(
    const QString& packagePath, const PLMBinderDocumentPointer& item, const platform::AttributedString& text)
{
    QString styles;
    writeItemFile(packagePath, item, QStringLiteral("content.rtf"),
        PLMItemTextFiles::dataFromAttributedString(text, packagePath, false, &styles));
}

} // namespace benchpackage
