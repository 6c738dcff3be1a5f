// Other projects' own test documents (shared/peer9 beside the source tree, read in place, never copied here),
// each brought in by File > Import as a writer would: LibreOffice's RTF import cases, Apache POI's Word files
// (hostile ones among them), the ODF Toolkit's OpenDocument texts and textract's documents. No file crashes or
// hangs the import, each ends with an item or is named in the closing message, and the words of LibreOffice's own
// reading of each file come in, in order.
//
// LibreOffice runs three times at once, each over many files (a start costs seconds): two runs make the reference
// readings, one file each, while the import converts its OpenDocument texts in a run of its own.
#include "tests/app/import/ImportTestSupport.h"

#include "support/ExternalTool.h"
#include "support/SharedFolder.h"
#include "support/TextWords.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <future>
#include <iostream>

namespace {

QString peerFolder()
{
    return testtools::sharedFolderHolding(QStringLiteral("peer9/MANIFEST.md"));
}

// Words as runs of letters in one case. Digits are left out, alone or on a word ("note1"): they are the numbers
// LibreOffice prints for list items, headings and note marks, which each reader renders in its own way. A picture
// inside a word ("O<picture>O") is no break: LibreOffice's plain text leaves the picture out.
QStringList wordsOf(const QString& text)
{
    QString joined = text;
    joined.remove(QChar::ObjectReplacementCharacter);
    return testtools::wordsOf(joined, testtools::WordCharacters::Letters);
}

// The expected words not found in the reading in their order. The words that stand once in each text, in the
// longest run that keeps their order in both, tie the texts together; between two ties the words are looked for
// in their order in the stretch of the reading between them. So a word read elsewhere (a frame's text, a marker)
// costs that word only, and no common word met further on carries the comparison past the rest.
QStringList wordsNotInOrder(const QStringList& expected, const QStringList& reading)
{
    QHash<QString, std::pair<qsizetype, qsizetype>> counts; // word -> (times in expected, times in reading)
    QHash<QString, qsizetype> readingPosition;
    for (const QString& word : expected)
        ++counts[word].first;
    for (qsizetype position = 0; position < reading.size(); ++position) {
        auto& count = counts[reading.at(position)];
        if (++count.second == 1)
            readingPosition.insert(reading.at(position), position);
    }
    // The ties: the longest increasing run of reading positions over the expected words that stand once in each.
    QList<std::pair<qsizetype, qsizetype>> candidates;
    for (qsizetype index = 0; index < expected.size(); ++index) {
        const auto count = counts.value(expected.at(index));
        if (count.first == 1 && count.second == 1)
            candidates.append({index, readingPosition.value(expected.at(index))});
    }
    QList<qsizetype> tails; // the candidate ending the best run of each length
    QList<qsizetype> before(candidates.size(), -1);
    for (qsizetype candidate = 0; candidate < candidates.size(); ++candidate) {
        const qsizetype position = candidates.at(candidate).second;
        const auto slot = std::lower_bound(tails.begin(), tails.end(), position,
            [&](qsizetype tail, qsizetype value) { return candidates.at(tail).second < value; });
        if (slot != tails.begin())
            before[candidate] = *(slot - 1);
        if (slot == tails.end())
            tails.append(candidate);
        else
            *slot = candidate;
    }
    QList<std::pair<qsizetype, qsizetype>> ties;
    for (qsizetype candidate = tails.isEmpty() ? -1 : tails.last(); candidate >= 0; candidate = before.at(candidate))
        ties.prepend(candidates.at(candidate));
    ties.append({expected.size(), reading.size()});

    QStringList missing;
    qsizetype index = 0;
    qsizetype at = 0;
    for (const auto& [tieIndex, tiePosition] : std::as_const(ties)) {
        for (; index < tieIndex; ++index) {
            qsizetype found = at;
            while (found < tiePosition && reading.at(found) != expected.at(index))
                ++found;
            if (found == tiePosition)
                missing.append(expected.at(index));
            else
                at = found + 1;
        }
        index = tieIndex + 1;
        at = tiePosition + 1;
    }
    return missing;
}

// How many of the expected words the reading lacks, wherever they stand in it.
qsizetype wordsLacking(const QStringList& expected, const QStringList& reading)
{
    QHash<QString, qsizetype> present;
    for (const QString& word : reading)
        ++present[word];
    qsizetype lacking = 0;
    for (const QString& word : expected) {
        qsizetype& count = present[word];
        if (count > 0)
            --count;
        else
            ++lacking;
    }
    return lacking;
}

struct PeerSet {
    QString name;
    QString folder;
    QStringList extensions;
    int holdAtLeast; // the set's figure in the manifest
    QStringList files;
};

// The ODF Toolkit's files whose difference from LibreOffice's reading is no loss: what the import decides
// otherwise, or what LibreOffice prints of its own.
const QHash<QString, const char*>& openDocumentDifferences()
{
    static const QHash<QString, const char*> differences {
        {QStringLiteral("DUMMY.odt"), "a text box drawn as a picture"},
        {QStringLiteral("evilDoc.odt"), "a text box drawn as a picture"},
        {QStringLiteral("footnote.odt"), "footnotes become notes, out of the text"},
        {QStringLiteral("HeaderFooter.odt"), "headers and footers are not text of the draft"},
        {QStringLiteral("feature_fields.odt"), "field results LibreOffice prints (page count, file name)"},
        {QStringLiteral("feature_fields_update.odt"), "field results LibreOffice prints (page count, file name)"},
        {QStringLiteral("odf-fields.odt"), "a field result LibreOffice prints (the file name)"},
        {QStringLiteral("odf-test-images.odt"), "a text box drawn as a picture"},
        {QStringLiteral("table-column-delete-with-merge-2-times.odt"), "tracked deletions LibreOffice shows"},
        {QStringLiteral("changeTracked.odt"), "a tracked deletion LibreOffice shows"},
        {QStringLiteral("boilerplate.odt"), "an endnote's mark (\"i\") LibreOffice prints"},
        {QStringLiteral("text-extract.odt"), "a tracked deletion (\"ODFDOMN\") LibreOffice shows"},
    };
    return differences;
}

// The ODF Toolkit's files that still lose some words, with what goes: list labels that the reader numbers in
// its own way, and references whose printed text the converter's DOCX does not carry. Any other loss fails.
const QHash<QString, const char*>& openDocumentPartialLosses()
{
    static const QHash<QString, const char*> losses {
        {QStringLiteral("listsInTable.odt"), "the label of an empty last list item"},
        {QStringLiteral("OpenDocument-v1.2-os-part1.odt"),
            "citation texts (the converter writes titles) and list labels"},
        {QStringLiteral("excelfileformat.odt"), "letters of table labels, in the order of the converter's table rows"},
        {QStringLiteral("Text6.odt"), "its title, read in another place beside a drawing's text box"},
    };
    return losses;
}

// The files whose text was lost through LibreOffice's RTF (a frame inside a frame closed the document early, a
// conversion over the read limit) or that took too long: each comes in, lacking at most one word in a thousand.
const QStringList& openDocumentFilesThatFailed()
{
    static const QStringList names {QStringLiteral("text-extract.odt"), QStringLiteral("navigationtest.odt"),
        QStringLiteral("Text6.odt"), QStringLiteral("OpenDocument-v1.2-os-part1.odt"),
        QStringLiteral("excelfileformat.odt")};
    return names;
}

} // namespace

class ReceivedDocumentsPeerFiles : public ImportTest { };

TEST_F(ReceivedDocumentsPeerFiles, EveryFileEndsAndKeepsItsWords)
{
    const QString peers = peerFolder();
    if (peers.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "the peers' files (shared/peer9 beside the source tree) are not there";
    if (testtools::findTool(QStringLiteral("soffice")).isEmpty())
        SKIP_OR_FAIL_IN_CI() << "LibreOffice (soffice) is not installed; scripts/install-deps installs it";

    QList<PeerSet> sets {
        {QStringLiteral("LibreOffice RTF"), QStringLiteral("lo-rtf"), {QStringLiteral("rtf")}, 26, {}},
        {QStringLiteral("POI Word files"), QStringLiteral("poi"),
            {QStringLiteral("docx"), QStringLiteral("docm"), QStringLiteral("dotx")}, 91, {}},
        {QStringLiteral("textract"), QStringLiteral("textract"),
            {QStringLiteral("docx"), QStringLiteral("odt"), QStringLiteral("rtf")}, 7, {}},
        {QStringLiteral("ODF Toolkit ODT"), QStringLiteral("odftoolkit"), {QStringLiteral("odt")}, 182, {}},
    };
    // Each file under a name of its own for the reference readings (two sets hold files of one name).
    const QString references = pathFor(QStringLiteral("references"));
    const QString links = pathFor(QStringLiteral("links"));
    QDir().mkpath(references);
    QDir().mkpath(links);
    QHash<QString, QString> referenceOf;
    // Two reference runs of about the same work: the largest files first, each to the lighter run.
    QStringList referenceRuns[2];
    qint64 runBytes[2] = {0, 0};
    QList<std::pair<qint64, QString>> linksBySize;
    for (PeerSet& set : sets) {
        QDirIterator files(peers + u'/' + set.folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            if (set.extensions.contains(QFileInfo(file).suffix().toLower()))
                set.files.append(file);
        }
        set.files.sort();
        for (const QString& file : std::as_const(set.files)) {
            const QString stem = QStringLiteral("f%1").arg(referenceOf.size());
            const QString link = links + u'/' + stem + u'.' + QFileInfo(file).suffix().toLower();
            ASSERT_TRUE(QFile::link(file, link));
            referenceOf.insert(file, references + u'/' + stem + QStringLiteral(".txt"));
            linksBySize.append({QFileInfo(file).size(), link});
        }
    }
    std::sort(linksBySize.rbegin(), linksBySize.rend());
    for (const auto& [size, link] : std::as_const(linksBySize)) {
        const int lighter = runBytes[0] <= runBytes[1] ? 0 : 1;
        referenceRuns[lighter].append(link);
        runBytes[lighter] += size;
    }
    EXPECT_EQ(sets.at(0).files.size(), 29);
    EXPECT_EQ(sets.at(3).files.size(), 203);

    const QString txt = QStringLiteral("txt:Text (encoded):UTF8");
    auto firstReferences = std::async(std::launch::async,
        [&] { return testtools::convertWithLibreOffice(referenceRuns[0], txt, references).exitCode; });
    auto secondReferences = std::async(std::launch::async,
        [&] { return testtools::convertWithLibreOffice(referenceRuns[1], txt, references).exitCode; });

    // Each set in one import run, as a writer would choose a folder's files; the run's items are in the order of
    // its files, each titled after its file.
    QHash<QString, PLMBinderDocumentPointer> itemOf;
    QHash<QString, QString> messageOf;
    for (const PeerSet& set : std::as_const(sets)) {
        QElapsedTimer timer;
        timer.start();
        const PLMBinderDocumentList made
            = importer().importFiles_intoParent_atIndex(set.files, binder().researchFolder(), -1);
        std::cout << set.name.toStdString() << ": " << set.files.size() << " files imported in " << timer.elapsed()
                  << " ms\n";
        const QString message = importer().lastImportResultsMessage();
        qsizetype next = 0;
        for (const QString& file : set.files) {
            messageOf.insert(file, message);
            if (next < made.size() && made.at(next)->title() == QFileInfo(file).completeBaseName())
                itemOf.insert(file, made.at(next++));
        }
        EXPECT_EQ(next, made.size()) << set.name.toStdString() << ": an item that answers to no file";
    }
    EXPECT_EQ(firstReferences.get(), 0);
    EXPECT_EQ(secondReferences.get(), 0);

    for (const PeerSet& set : std::as_const(sets)) {
        SCOPED_TRACE(set.name.toStdString());
        int compared = 0;
        int hold = 0;
        QStringList losses;
        QStringList differences;
        QStringList partialLosses;
        for (const QString& file : set.files) {
            const QString name = QFileInfo(file).fileName();
            SCOPED_TRACE(name.toStdString());
            const PLMBinderDocumentPointer item = itemOf.value(file);
            // Without an item the closing message tells why; a locked file is named for its password.
            if (!item) {
                EXPECT_FALSE(messageOf.value(file).isEmpty()) << "no item and no word of why";
                if (name.contains(QStringLiteral("password"), Qt::CaseInsensitive))
                    EXPECT_TRUE(messageOf.value(file).contains(name)) << messageOf.value(file).toStdString();
            }
            QFile reference(referenceOf.value(file));
            const QStringList expected
                = reference.open(QIODevice::ReadOnly) ? wordsOf(QString::fromUtf8(reference.readAll())) : QStringList();
            // A file LibreOffice reads no word of (a hostile or locked one) holds when it ended with an item or a
            // message.
            ++compared;
            if (expected.isEmpty()) {
                ++hold;
                continue;
            }
            const QStringList missing = item ? wordsNotInOrder(expected, wordsOf(mainText(item))) : expected;
            // Their frames' and samples' text may stand elsewhere, but next to none of it is lost.
            if (set.folder == u"odftoolkit" && openDocumentFilesThatFailed().contains(name)) {
                EXPECT_TRUE(item);
                EXPECT_LE(item ? wordsLacking(expected, wordsOf(mainText(item))) : expected.size(),
                    std::max<qsizetype>(2, expected.size() / 1000));
            }
            if (missing.isEmpty()) {
                ++hold;
                continue;
            }
            const QString line = QStringLiteral("%1 (%2 of %3 words, first \"%4\")")
                                     .arg(name)
                                     .arg(missing.size())
                                     .arg(expected.size())
                                     .arg(missing.first());
            if (set.folder == u"odftoolkit" && openDocumentDifferences().contains(name))
                differences << line;
            else if (set.folder == u"odftoolkit" && openDocumentPartialLosses().contains(name))
                partialLosses << line;
            else
                losses << line;
        }
        std::cout << set.name.toStdString() << ": " << hold << " of " << compared
                  << " hold; losses: " << losses.join(u"; ").toStdString()
                  << "; partial losses: " << partialLosses.join(u"; ").toStdString()
                  << "; differences: " << differences.join(u"; ").toStdString() << "\n";
        EXPECT_GE(hold, set.holdAtLeast) << losses.join(u"; ").toStdString();
        // In the OpenDocument texts every other loss is a fault.
        if (set.folder == u"odftoolkit")
            EXPECT_TRUE(losses.isEmpty()) << losses.join(u"; ").toStdString();
    }
}
