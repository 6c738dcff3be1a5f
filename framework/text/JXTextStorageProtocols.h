#pragma once

#include "framework/AppKitExport.h"
#include "framework/notes/JXComment.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <optional>

// Text storages that count their words: a single document's and a joined text of several, alike to the
// editors and the statistics.
class JX_EXPORT JXWordCountingTextStorageMethods {
public:
    virtual ~JXWordCountingTextStorageMethods() = default;
    virtual qint64 wordCountForRange(platform::Range range) const = 0;
    virtual qint64 wordCount() const = 0;
    virtual bool countsHyphenatedWordsSeparately() const = 0;
    virtual void setCountsHyphenatedWordsSeparately(bool separately) = 0;
};

// Text storages that keep linked comments and footnotes: their anchors carry the comment, its link and
// its tool tip, and the storage lists the comments in the order of their anchors.
class JX_EXPORT JXCommentedTextStorageMethods {
public:
    virtual ~JXCommentedTextStorageMethods() = default;
    virtual const QList<JXCommentRef>& comments() const = 0;
    virtual JXCommentRef addComment_atRange(
        const std::optional<platform::AttributedString>& text, platform::Range range)
        = 0;
    virtual JXCommentRef addFootnoteComment_atRange(
        const std::optional<platform::AttributedString>& text, platform::Range range)
        = 0;
    virtual void setCommentText_forCommentAtRange(const platform::AttributedString& text, platform::Range range) = 0;
    virtual void removeCommentsAtRange(platform::Range range) = 0;
    virtual platform::Range rangeOfComment(const JXCommentRef& comment) const = 0;
};

// A storage that joined texts take as one of their components; it counts how many hold it.
class JX_EXPORT JXAggregateTextStorageComponent {
public:
    virtual ~JXAggregateTextStorageComponent() = default;
    virtual void addToAggregateTextStorage() = 0;
    virtual void removeFromAggregateTextStorage() = 0;
    virtual bool isAggregateTextStorageComponent() const = 0;
};
