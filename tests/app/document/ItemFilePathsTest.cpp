// The paths of an item's side files (styles, comments) beside its text file: the name's extension replaced,
// as the file-system classes answer it, for every form of path.

#include "app/document/PLMMainDocument.h"
#include "app/ports/PLMItemFilesPort.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace itemfilepathstest {

// Builds the expected path from QFileInfo and QDir alone, independently of the functions under
// test. Only the last extension is replaced: "content.tar.gz" gives "content.tar.styles".
QString asTheFileSystemClassesAnswer(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    // The complete suffix is empty both without a dot and with only a trailing one, so "content."
    // keeps its dot and becomes "content..styles". Otherwise the extra 1 chops the dot along with
    // the suffix: ".hidden.rtf" loses four characters and leaves ".hidden".
    const QString base
        = info.completeSuffix().isEmpty() ? info.fileName() : info.fileName().chopped(info.suffix().size() + 1);
    // A bare name has the path ".", so "content.rtf" answers "./content.styles".
    return QDir(info.path()).filePath(base + u'.' + extension);
}

} // namespace itemfilepathstest

TEST(ItemFilePaths, SideFilesReplaceTheExtensionAsTheFileSystemClassesDo)
{
    // A path ending in a slash has an empty file name, which leaves just ".styles" inside that
    // folder.
    const char* paths[] = {"/p/Book.plum/Files/Data/AB-12/content.rtf", "/p/Book.plum/Files/Data/AB-12/notes.rtf",
        "/p/Files/Data/AB/content", "/p/Files/Data/AB/content.", "/p/Files/Data/AB/content.tar.gz",
        "/p/Files/Data/AB/.hidden.rtf", "/p/Files/Data/AB/..rtf", "/p//Files/content.rtf", "/p/./Files/content.rtf",
        "/content.rtf", "content.rtf", "Data/content.rtf", "/p/Files/Data/AB/", "/p/naïve/contenu.rtf", ""};
    for (const char* path : paths) {
        const QString given = QString::fromUtf8(path);
        // The expectations don't stop the loop, so each failure has to name its path.
        SCOPED_TRACE(path);
        EXPECT_EQ(PLMItemFilesPort::stylesFilePathForMainTextFilePath(given),
            itemfilepathstest::asTheFileSystemClassesAnswer(given, QStringLiteral("styles")));
        EXPECT_EQ(PLMItemFilesPort::stylesFilePathForNotesFilePath(given),
            itemfilepathstest::asTheFileSystemClassesAnswer(given, QStringLiteral("styles")));
        EXPECT_EQ(PLMMainDocument::commentsFilePathForMainTextFilePath(given),
            itemfilepathstest::asTheFileSystemClassesAnswer(given, QStringLiteral("comments")));
    }
}
