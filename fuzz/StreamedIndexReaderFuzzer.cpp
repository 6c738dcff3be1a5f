// Mutated project indexes for the streamed read the opening uses: no input may crash, hang or set off a
// sanitizer, and an index that streams whole reads to the same contents as the same bytes read as a whole
// document (both written out as an index, byte for byte).
#include "FuzzSupport.h"

#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMProjectIndexStreamReading.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QRegularExpression>
#include <cstdlib>

namespace {

std::optional<QByteArray> writtenContents(const platform::XMLElement& root, const PLMBinderDocumentList* streamedItems)
{
    PLMProjectIndexContents contents;
    PLMProjectIndexReadOptions options;
    options.readsWritingHistoryFile = false;
    options.newProjectFromTemplate = true; // nothing of the clock or the package's files
    try {
        PLMProjectIndexContentsIO::readPlumenerProjectXMLElement_streamedBinderItems(
            root, fuzzsupport::scratchFolder(), contents, options, streamedItems);
    } catch (const platform::Exception&) {
        return std::nullopt;
    }
    return PLMProjectIndexContentsIO::plumenerProjectXMLData(contents);
}

// What a read makes afresh differs from read to read: a project read as a new one gets a new identifier and
// modification stamp, an item whose stored UUID is not valid gets a new UUID, a date that does not read
// becomes the time of the read, and a label or keyword without a readable colour gets a random one. Those are
// left out of the comparison: the root tag's identity, and every UUID, date and colour the input does not
// hold.
QByteArray withoutWhatTheReadMade(const QByteArray& xml, const QByteArray& input)
{
    static const QRegularExpression identity(QStringLiteral(R"( (Identifier|ModID|Modified)="[^"]*")"));
    static const QRegularExpression made(QStringLiteral(
        R"([0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}|\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4}|\d\.\d+ \d\.\d+ \d\.\d+)"));
    QString text = QString::fromUtf8(xml);
    const qsizetype root = text.indexOf(QStringLiteral("<PlumenerProject"));
    const qsizetype rootEnd = root < 0 ? -1 : text.indexOf(u'>', root);
    if (rootEnd >= 0) {
        QString tag = text.mid(root, rootEnd - root);
        tag.replace(identity, QString());
        text.replace(root, rootEnd - root, tag);
    }
    QString result;
    qsizetype from = 0;
    for (auto it = made.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(from, match.capturedStart() - from);
        const QString found = match.captured();
        result += input.contains(found.toUtf8()) ? found : QStringLiteral("(made at the read)");
        from = match.capturedEnd();
    }
    result += QStringView(text).mid(from);
    return result.toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<PLMStreamedProjectIndex> streamed = PLMProjectIndexStreamReading::readProjectIndex(bytes);
    if (!streamed || !streamed->containsValidBinder())
        return 0;
    const platform::XMLElement whole = platform::XMLDocument::fromData(
        bytes, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA)
                                           .rootElement();
    // What streams whole is a document, and the same binder is valid in it.
    if (whole.isNull() || !PLMProjectIndex::plumenerProjectXMLElementContainsValidBinderElement(whole))
        abort();
    const std::optional<QByteArray> fromStream
        = writtenContents(streamed->root, streamed->binderItems ? &*streamed->binderItems : nullptr);
    const std::optional<QByteArray> fromTree = writtenContents(whole, nullptr);
    if (fromStream.has_value() != fromTree.has_value()
        || (fromStream && withoutWhatTheReadMade(*fromStream, bytes) != withoutWhatTheReadMade(*fromTree, bytes)))
        abort();
    return 0;
}
