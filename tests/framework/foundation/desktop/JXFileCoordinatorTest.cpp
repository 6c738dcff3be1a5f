/*
 * Checks the coordination calls, which hand URLs to an accessor and return its verdict, and the
 * file operations, which work on real files in a temporary folder. The accessors run before the
 * call returns, so the tests can inspect what they recorded straight afterwards. Failures come
 * back as false, with details in an optional Error; for the file operations these must carry the
 * Cocoa domain.
 */
#include "framework/foundation/desktop/JXFileCoordinatorAdditions.h"
#include "support/TemporaryFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace JXFileCoordinatorAdditions;

TEST(JXFileCoordinatorAdditions, AccessorsRunAtOnceWithTheURLsAskedFor)
{
    // The first test needs no files at these paths, because its accessors merely record or compare
    // the URLs.
    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"));
    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/tmp/b.txt"));
    QList<QUrl> seen;
    // Builds an accessor with a fixed answer. The list is captured by reference to collect all
    // calls, but the answer by value, since the parameter is gone once this outer lambda returns.
    auto record = [&](bool answer) {
        return [&seen, answer](const QUrl& url, Error* error) {
            seen.append(url);
            if (!answer)
                platform::setError(error, Error(QStringLiteral("Test"), 7));
            return answer;
        };
    };
    Error error;
    EXPECT_TRUE(readItemAtURL_withChanges_error_byAccessor(a, false, &error, record(true)));
    // The accessor's refusal must come through as the result, and its error code 7 must reach the
    // caller's Error.
    EXPECT_FALSE(writeItemAtURL_forMerging_error_byAccessor(b, true, &error, record(false)));
    EXPECT_EQ(error.code, 7);
    EXPECT_TRUE(readItemAtPath_withChanges_error_byAccessor(QStringLiteral("/tmp/a.txt"), true, nullptr, record(true)));
    // The third entry comes from the call that took a path, which must have been turned into the
    // same file URL as a.
    EXPECT_EQ(seen, (QList<QUrl> {a, b, a}));
    EXPECT_TRUE(readItemAtURL_withChanges_writeItemAtURL_forMerging_error_byAccessor(a, true, b, false, nullptr,
        [&](const QUrl& read, const QUrl& write, Error*) { return read == a && write == b; }));

    int batches = 0;
    // Answers true on odd calls and false on even ones, so the six calls below expect true and
    // false in turn. An accessor run twice or not at all would upset the answers that follow as
    // well as the final count.
    auto batch = [&](Error*) { return ++batches % 2 == 1; };
    EXPECT_TRUE(prepareToReadItemsAtURLs_withChanges_error_byAccessor({a, b}, false, nullptr, batch));
    EXPECT_FALSE(prepareToWriteItemsAtURLs_forMerging_error_byAccessor({a}, true, nullptr, batch));
    EXPECT_TRUE(prepareToReadItemsAtURLS_withChanges_writeItemsAtURLs_forMerging_error_byAccessor(
        {a}, false, {b}, true, nullptr, batch));
    EXPECT_FALSE(prepareToReadInPackageAtURL_withChanges_error_byAccessor(a, false, nullptr, batch));
    EXPECT_TRUE(prepareToWriteInPackageAtURL_forMerging_error_byAccessor(a, false, nullptr, batch));
    EXPECT_FALSE(prepareToReadAndWriteInPackageAtURL_readWithChanges_writeForMerging_error_byAccessor(
        a, true, true, nullptr, batch));
    EXPECT_EQ(batches, 6);

    // An empty accessor makes the call fail with false instead of being invoked.
    EXPECT_FALSE(coordinateRemovingItemAtURL_error_byAccessor(a, nullptr, {}));
    EXPECT_FALSE(readItemAtURL_withChanges_error_byAccessor(a, false, nullptr, {}));
    // A move accessor answers with the URL the item went to rather than with a bool; an empty URL
    // stands for failure.
    EXPECT_TRUE(coordinateMovingItemAtURL_error_byAccessor(a, nullptr, [&](const QUrl&, Error*) { return b; }));
    EXPECT_FALSE(coordinateMovingItemAtURL_error_byAccessor(a, nullptr, [](const QUrl&, Error*) { return QUrl(); }));
}

class JXFileCoordinatorFilesTest : public TemporaryFolderTest { };

TEST_F(JXFileCoordinatorFilesTest, MovesCopiesRemovesAndCreates)
{
    const QString file = writeFile(QStringLiteral("a.txt"), "alpha");
    writeFile(QStringLiteral("folder/inner/b.txt"), "beta");
    // The link's target is relative, so it resolves from the folder that holds the link. In the
    // copied folder it leads to the copied b.txt, not back to the original.
    ASSERT_TRUE(QFile::link(QStringLiteral("inner/b.txt"), pathFor(QStringLiteral("folder/link"))));
    const QString taken = writeFile(QStringLiteral("taken.txt"), "taken");

    Error error;
    EXPECT_TRUE(
        copyItemAtPath_toPath_error(pathFor(QStringLiteral("folder")), pathFor(QStringLiteral("copy")), &error));
    EXPECT_EQ(readFile(pathFor(QStringLiteral("copy/inner/b.txt"))), "beta");
    // The copy must contain a link as well, not a file with the contents of its target.
    EXPECT_TRUE(QFileInfo(pathFor(QStringLiteral("copy/link"))).isSymLink());
    EXPECT_EQ(readFile(pathFor(QStringLiteral("copy/link"))), "beta");

    EXPECT_TRUE(moveItemAtURL_toURL_error(
        QUrl::fromLocalFile(file), QUrl::fromLocalFile(pathFor(QStringLiteral("moved.txt"))), &error));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(readFile(pathFor(QStringLiteral("moved.txt"))), "alpha");
    EXPECT_TRUE(
        moveItemAtPath_toPath_error(pathFor(QStringLiteral("copy")), pathFor(QStringLiteral("moved folder")), &error));
    EXPECT_EQ(readFile(pathFor(QStringLiteral("moved folder/inner/b.txt"))), "beta");

    // One operation that must fail, with the error code it must report. A negative code means that
    // the domain alone is checked.
    struct Failure {
        const char* what;
        std::function<bool(Error*)> operation;
        qint64 code;
    };
    // The row with the missing parent relies on p not existing yet; the same folder is created
    // with its intermediates only after this table has run.
    const Failure failures[] = {
        {"moving onto an existing file",
            [&](Error* e) { return moveItemAtPath_toPath_error(pathFor(QStringLiteral("moved.txt")), taken, e); },
            platform::FileWriteFileExistsError},
        {"moving what is not there",
            [&](Error* e) {
                return moveItemAtPath_toPath_error(
                    pathFor(QStringLiteral("none.txt")), pathFor(QStringLiteral("x.txt")), e);
            },
            platform::FileNoSuchFileError},
        {"copying onto an existing file",
            [&](Error* e) { return copyItemAtPath_toPath_error(pathFor(QStringLiteral("moved.txt")), taken, e); },
            platform::FileWriteFileExistsError},
        {"removing what is not there",
            [&](Error* e) { return removeItemAtPath_error(pathFor(QStringLiteral("none.txt")), e); },
            platform::FileNoSuchFileError},
        {"a folder that exists, without intermediates",
            [&](Error* e) {
                return createDirectoryAtPath_withIntermediateDirectories_error(
                    pathFor(QStringLiteral("folder")), false, e);
            },
            platform::FileWriteFileExistsError},
        {"a missing parent, without intermediates",
            [&](Error* e) {
                return createDirectoryAtPath_withIntermediateDirectories_error(
                    pathFor(QStringLiteral("p/q")), false, e);
            },
            platform::FileNoSuchFileError},
        {"a file in the way",
            [&](Error* e) {
                return createDirectoryAtPath_withIntermediateDirectories_error(
                    pathFor(QStringLiteral("taken.txt/x")), true, e);
            },
            -1},
    };
    for (const Failure& f : failures) {
        // A new Error for each row, so that a domain or code left from an earlier failure cannot
        // satisfy the checks.
        Error failure;
        EXPECT_FALSE(f.operation(&failure)) << f.what;
        EXPECT_EQ(failure.domain, platform::CocoaErrorDomain) << f.what;
        if (f.code >= 0) {
            EXPECT_EQ(failure.code, f.code) << f.what;
        }
    }
    // The refused move and copy must have neither lost the source nor overwritten the file in the
    // way.
    EXPECT_EQ(readFile(pathFor(QStringLiteral("moved.txt"))), "alpha");
    EXPECT_EQ(readFile(taken), "taken");

    // Creates p, q and r in one call. The error argument is left out here, as a caller may do.
    EXPECT_TRUE(createDirectoryAtURL_withIntermediateDirectories_error(
        QUrl::fromLocalFile(pathFor(QStringLiteral("p/q/r"))), true));
    // With intermediates allowed, a folder that already exists counts as success; without them the
    // table above expects FileWriteFileExistsError.
    EXPECT_TRUE(createDirectoryAtPath_withIntermediateDirectories_error(pathFor(QStringLiteral("p/q/r")), true));
    EXPECT_TRUE(QFileInfo(pathFor(QStringLiteral("p/q/r"))).isDir());
    // Removing p must take the nested q and r along, as the folder is not empty.
    EXPECT_TRUE(removeItemAtURL_error(QUrl::fromLocalFile(pathFor(QStringLiteral("p")))));
    EXPECT_FALSE(QFile::exists(pathFor(QStringLiteral("p"))));
}
