#include "PLMProjectIndexWriter.h"

#include "app/projectfiles/PLMBinderDocumentXML.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "platform/foundation/Exception.h"

#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

// What a binder item keeps of the last index written: its own element at the depth it stood, without the
// element's end, so that its children can be joined in. The bytes hold no children of the item.
struct PLMWrittenIndexElement {
    int depth = 0;
    // Up to the "/>" of an element without children of its own; else up to the line break before its end tag.
    QByteArray start;
    bool isEmpty = false;
    // Whether the bytes hold "]]>" and "<![", which decide the escaping of the whole file.
    bool holdsSectionEnd = false;
    bool holdsSectionStart = false;
};

// What a binder item with children keeps of the last index written: the elements of its descendants from the
// start of its "Children" element to its own end tag, for the depth it stood at.
struct PLMWrittenIndexChildren {
    int depth = 0;
    PLMProjectIndexPieces pieces;
    qsizetype itemCount = 0;
    bool holdsSectionEnd = false;
    bool holdsSectionStart = false;
};

namespace plmindexwriter {

using platform::XMLNodeOption;

const QByteArray itemEndTag = QByteArrayLiteral("</BinderItem>");

// A line break and the indentation of the index file at that depth (a tab a level).
QByteArray makeLineBreak(int depth)
{
    static_assert(PLMProjectIndex::indexFileXMLOptions.testFlag(XMLNodeOption::IndentWithTabs));
    return '\n' + QByteArray(qsizetype(depth), '\t');
}

// The bytes that join items at one depth; the usual depths are made once and shared by every save. The
// pieces handed out do not own their bytes, so that taking one costs no reference count (which the writer
// thread, freeing the previous index, would otherwise fight the main thread for).
struct DepthPieces {
    explicit DepthPieces(int depth)
        : m_lineBreak(makeLineBreak(depth))
        , m_itemEnd(m_lineBreak + itemEndTag)
        , m_childrenOpen(makeLineBreak(depth + 1) + "<Children>")
        , m_childrenEmpty(makeLineBreak(depth + 1) + "<Children/>" + m_itemEnd)
        , m_childrenClose(makeLineBreak(depth + 1) + "</Children>" + m_itemEnd)
        , lineBreak(view(m_lineBreak))
        , itemEnd(view(m_itemEnd))
        , childrenOpen(view(m_childrenOpen))
        , childrenEmpty(view(m_childrenEmpty))
        , childrenClose(view(m_childrenClose))
    {
    }
    DepthPieces(const DepthPieces&) = delete;
    DepthPieces& operator=(const DepthPieces&) = delete;

private:
    static QByteArray view(const QByteArray& bytes) { return QByteArray::fromRawData(bytes.constData(), bytes.size()); }
    const QByteArray m_lineBreak;
    const QByteArray m_itemEnd;
    const QByteArray m_childrenOpen;
    const QByteArray m_childrenEmpty;
    const QByteArray m_childrenClose;

public:
    const QByteArray lineBreak;
    const QByteArray itemEnd;
    const QByteArray childrenOpen;
    const QByteArray childrenEmpty;
    const QByteArray childrenClose;
};

const DepthPieces& piecesAt(int depth)
{
    static const std::deque<DepthPieces> made = [] {
        std::deque<DepthPieces> all;
        for (int d = 0; d < 256; ++d)
            all.emplace_back(d);
        return all;
    }();
    if (depth < int(made.size()))
        return made[size_t(depth)];
    // Kept for the program's life: pieces of them may still wait on the writer thread.
    static std::mutex deeperMutex;
    static std::map<int, DepthPieces> deeper;
    const std::lock_guard lock(deeperMutex);
    return deeper.try_emplace(depth, depth).first->second;
}

struct Flags {
    bool sectionEnd = false;
    bool sectionStart = false;
};

// The item's own element as the full writer writes it at that depth; null when it does not have the
// shape the joining expects (the full writer then writes the file).
std::shared_ptr<const PLMWrittenIndexElement> ownElement(const PLMBinderDocument& item, int depth)
{
    const QByteArray bytes = PLMBinderDocumentXML::XMLRepresentationWithoutChildren(item)
                                 .XMLString(PLMProjectIndex::indexFileXMLOptions, depth)
                                 .toUtf8();
    auto own = std::make_shared<PLMWrittenIndexElement>();
    own->depth = depth;
    own->holdsSectionEnd = bytes.contains("]]>");
    own->holdsSectionStart = bytes.contains("<![");
    if (bytes.endsWith("/>")) {
        own->isEmpty = true;
        own->start = bytes.chopped(2);
        return own;
    }
    const QByteArray& end = piecesAt(depth).itemEnd;
    if (!bytes.endsWith(end))
        return nullptr;
    own->start = bytes.chopped(end.size());
    return own;
}

} // namespace plmindexwriter

using namespace plmindexwriter;

namespace {

// Appends items with their descendants; false when an item's element could not be joined. The descendants of
// a folder are joined as one part that the folder keeps until one of them changes, so that a save walks only
// the folders above what changed.
class ItemJoiner {
public:
    ItemJoiner(qsizetype& written, qsizetype& writtenAnew)
        : m_written(written)
        , m_writtenAnew(writtenAnew)
    {
    }

    bool append(PLMProjectIndexPieces& out, const PLMBinderDocument& item, int depth)
    {
        const PLMWrittenIndexElement* own = item.writtenIndexElement().get();
        if (!own || own->depth != depth) {
            std::shared_ptr<const PLMWrittenIndexElement> made = ownElement(item, depth);
            if (!made)
                return false;
            own = made.get();
            item.keepWrittenIndexElement(std::move(made));
            ++m_writtenAnew;
        }
        ++m_written;
        flags.sectionEnd = flags.sectionEnd || own->holdsSectionEnd;
        flags.sectionStart = flags.sectionStart || own->holdsSectionStart;
        out.append(own->start);
        if (item.childCount() == 0) {
            out.append(own->isEmpty ? emptyEnd : piecesAt(depth).itemEnd);
            return true;
        }
        if (own->isEmpty)
            out.append(tagClose);
        std::shared_ptr<const PLMWrittenIndexChildren> children = item.writtenIndexChildren();
        if (!children || children->depth != depth) {
            children = joinedChildren(item, depth);
            if (!children)
                return false;
            item.keepWrittenIndexChildren(children);
        } else {
            m_written += children->itemCount;
            flags.sectionEnd = flags.sectionEnd || children->holdsSectionEnd;
            flags.sectionStart = flags.sectionStart || children->holdsSectionStart;
        }
        out.append(std::shared_ptr<const PLMProjectIndexPieces>(children, &children->pieces));
        return true;
    }

    Flags flags;

private:
    std::shared_ptr<const PLMWrittenIndexChildren> joinedChildren(const PLMBinderDocument& item, int depth)
    {
        auto made = std::make_shared<PLMWrittenIndexChildren>();
        made->depth = depth;
        const Flags outer = std::exchange(flags, Flags());
        const qsizetype writtenBefore = m_written;
        const DepthPieces& at = piecesAt(depth);
        const QByteArray& childBreak = piecesAt(depth + 2).lineBreak;
        bool opened = false;
        for (const JXBaseNodePointer& child : item.children()) {
            const auto* childItem = dynamic_cast<const PLMBinderDocument*>(child.get());
            if (!childItem)
                continue;
            if (!opened)
                made->pieces.append(at.childrenOpen);
            opened = true;
            made->pieces.append(childBreak);
            if (!append(made->pieces, *childItem, depth + 2))
                return nullptr;
        }
        made->pieces.append(opened ? at.childrenClose : at.childrenEmpty);
        // A folder of modest size keeps its descendants as one block: the join of a large index then copies
        // a few hundred blocks rather than the scattered pieces of every item, and a change inside the folder
        // costs no more than joining the folder again.
        if (made->pieces.size() <= largestJoinedChildren)
            made->pieces = PLMProjectIndexPieces(made->pieces.joined());
        made->itemCount = m_written - writtenBefore;
        made->holdsSectionEnd = flags.sectionEnd;
        made->holdsSectionStart = flags.sectionStart;
        flags.sectionEnd = flags.sectionEnd || outer.sectionEnd;
        flags.sectionStart = flags.sectionStart || outer.sectionStart;
        return made;
    }

    static constexpr qsizetype largestJoinedChildren = qsizetype(256) << 10;
    inline static const QByteArray emptyEnd = QByteArray::fromRawData("/>", 2);
    inline static const QByteArray tagClose = QByteArray::fromRawData(">", 1);

    qsizetype& m_written;
    qsizetype& m_writtenAnew;
};

} // namespace

PLMProjectIndexPieces::PLMProjectIndexPieces(QByteArray data)
{
    append(data);
}

void PLMProjectIndexPieces::reserve(qsizetype count)
{
    m_pieces.reserve(count);
}

void PLMProjectIndexPieces::append(const QByteArray& piece)
{
    if (piece.isEmpty())
        return;
    m_pieces.append(piece);
    m_size += piece.size();
}

void PLMProjectIndexPieces::append(std::shared_ptr<const PLMProjectIndexPieces> part)
{
    if (!part || part->isEmpty())
        return;
    m_size += part->size();
    m_parts.append(Part {m_pieces.size(), std::move(part)});
}

// Hands what was joined on to a sink whenever a megabyte more is there.
struct PLMProjectIndexPieces::Progress {
    static constexpr qsizetype part = qsizetype(1) << 20;
    const platform::AtomicFileSink& sink;
    const QByteArray& out;
    qsizetype handedOn = 0;
    bool ok = true;

    void joinedMore()
    {
        if (ok && out.size() - handedOn >= part)
            handOn();
    }
    void handOn()
    {
        ok = sink(QByteArray::fromRawData(out.constData() + handedOn, out.size() - handedOn));
        handedOn = out.size();
    }
};

void PLMProjectIndexPieces::appendTo(QByteArray& out, Progress* progress) const
{
    const auto appendPiece = [&](qsizetype piece) {
        out.append(m_pieces.at(piece));
        if (progress)
            progress->joinedMore();
    };
    qsizetype piece = 0;
    for (const Part& part : m_parts) {
        for (; piece < part.before; ++piece)
            appendPiece(piece);
        part.pieces->appendTo(out, progress);
    }
    for (; piece < m_pieces.size(); ++piece)
        appendPiece(piece);
}

bool PLMProjectIndexPieces::writeJoined(const platform::AtomicFileSink& sink, QByteArray& joined) const
{
    if (m_escapesSectionEnds) {
        // Rare (a text holds "]]>"): the escaping needs the whole file.
        joined = this->joined();
        return sink(joined);
    }
    // A buffer of the caller's that nobody else holds keeps its pages (the join would otherwise fault in
    // megabytes of fresh ones).
    if (!joined.isDetached())
        joined = QByteArray();
    joined.resize(0);
    joined.reserve(m_size);
    Progress progress {sink, joined};
    appendTo(joined, &progress);
    if (progress.ok && progress.handedOn < joined.size())
        progress.handOn();
    return progress.ok;
}

QByteArray PLMProjectIndexPieces::joined() const
{
    QByteArray out;
    out.reserve(m_size);
    appendTo(out);
    return m_escapesSectionEnds ? JXXMLDocumentAdditions::XMLDataWithInvalidSequencesEscaped(out) : out;
}

std::optional<PLMProjectIndexPieces> PLMProjectIndexWriter::joinedPieces(const PLMProjectIndexContents& contents)
{
    m_itemsWritten = 0;
    m_itemsWrittenAnew = 0;
    // The project-level elements are few and small: they are made anew around an empty binder.
    const QByteArray frame = PLMProjectIndex::XMLDataForRootElementWithoutEscaping(
        PLMProjectIndexContentsIO::plumenerProjectXMLElementWithoutBinderItems(contents));
    const QByteArray emptyBinder = QByteArrayLiteral("<Binder/>");
    const qsizetype binderAt = frame.indexOf(emptyBinder);
    if (binderAt < 0)
        return std::nullopt;

    PLMProjectIndexPieces out;
    out.reserve(m_lastPieceCount);
    out.append(frame.first(binderAt) + QByteArrayLiteral("<Binder>"));
    ItemJoiner joiner(m_itemsWritten, m_itemsWrittenAnew);
    for (const PLMBinderDocumentPointer& item : contents.binderContents) {
        out.append(piecesAt(2).lineBreak);
        if (!item || !joiner.append(out, *item, 2))
            return std::nullopt;
    }
    out.append(piecesAt(1).lineBreak + QByteArrayLiteral("</Binder>") + frame.sliced(binderAt + emptyBinder.size()));

    // The escaping rule of the whole file, decided from what each part holds (no part can begin or end
    // inside one of the two sequences).
    const bool frameEnds = frame.contains("]]>");
    const bool frameStarts = frame.contains("<![");
    m_lastPieceCount = out.pieceCount();
    out.setEscapesSectionEnds((joiner.flags.sectionEnd || frameEnds) && !(joiner.flags.sectionStart || frameStarts));
    return out;
}

std::optional<QByteArray> PLMProjectIndexWriter::indexData(
    const PLMProjectIndexContents& contents, platform::Error* error)
{
    std::optional<PLMProjectIndexPieces> pieces = indexPieces(contents, error);
    if (!pieces)
        return std::nullopt;
    return pieces->joined();
}

std::optional<PLMProjectIndexPieces> PLMProjectIndexWriter::indexPieces(
    const PLMProjectIndexContents& contents, platform::Error* error)
{
    const auto fullWriter = [&]() -> std::optional<PLMProjectIndexPieces> {
        std::optional<QByteArray> full = PLMProjectIndexContentsIO::plumenerProjectXMLData(contents, error);
        if (!full)
            return std::nullopt;
        return PLMProjectIndexPieces(std::move(*full));
    };
    std::optional<PLMProjectIndexPieces> pieces;
    try {
        pieces = joinedPieces(contents);
    } catch (const platform::Exception&) {
        // A binder without its roots: the full writer reports it as the save expects.
        return fullWriter();
    }
    if (!pieces)
        return fullWriter();
#ifndef NDEBUG
    // Every value an item writes must drop its kept bytes when it changes; checked on small projects.
    if (m_itemsWritten <= 2000) {
        const std::optional<QByteArray> full = PLMProjectIndexContentsIO::plumenerProjectXMLData(contents);
        Q_ASSERT_X(full && *full == pieces->joined(), "PLMProjectIndexWriter::indexPieces",
            "the joined index differs from the full writer's: an item kept bytes of changed values");
    }
#endif
    return pieces;
}
