#pragma once

#include "framework/AppKitExport.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "platform/text/TextStorage.h"

// Posted after every character replacement (object: the storage), also when nothing changed, with
// "ChangedWordsCount" (the word count after the edit minus the count before it) and
// "ChangedCharactersCount" (the replacement's length minus the replaced length, UTF-16 units).
inline const QString JXTextStorageStatisticsDidChangeNotification
    = QStringLiteral("JXTextStorageStatisticsDidChangeNotification");
inline const QString JXTextStorageChangedWordsCountKey = QStringLiteral("ChangedWordsCount");
inline const QString JXTextStorageChangedCharactersCountKey = QStringLiteral("ChangedCharactersCount");
// Posted after every rebuild of the comments list (object: the storage), whether it changed or not.
inline const QString JXTextStorageCommentsDidChangeNotification
    = QStringLiteral("JXTextStorageCommentsDidChangeNotification");

// The text storage of one document's text (an item's text, its notes, a snapshot, a text only counted).
// To every edit it adds:
// - a running word count of the whole text, brought up to date by recounting only the stretch an edit can
//   change, with JXTextStorageStatisticsDidChangeNotification;
// - the ordered list of the linked comments and footnotes anchored in the text, rebuilt when an edit may
//   have added, removed or duplicated an anchor, with JXTextStorageCommentsDidChangeNotification;
// - attribute repairs at the end of every editing batch: comment anchors stay whole and carry their link
//   and tool tip, keep-with-next values and paragraph style IDs cover whole paragraphs, and the MathML
//   attribute stays only on attachments.
//
// Text given to a constructor is not repaired until it is edited. Main thread only; the notifications are
// delivered synchronously from inside the edit, and their observers must not edit the same storage.
class JX_EXPORT JXTextStorage : public platform::TextStorage,
                                public JXWordCountingTextStorageMethods,
                                public JXCommentedTextStorageMethods,
                                public JXAggregateTextStorageComponent {
public:
    // Empty text, no comments, word count 0.
    JXTextStorage();
    // A plain text (with the attributes over all of it); its words are counted, its comment list is not
    // built.
    explicit JXTextStorage(const QString& string, const platform::Attributes& attributes = {});
    // A copy of the text; its words are counted and its comment list built (posting the comments
    // notification).
    explicit JXTextStorage(const platform::AttributedString& attributedString);
    // The same with a word count the caller already knows, taken without counting.
    JXTextStorage(const platform::AttributedString& attributedString, qint64 wordCount);
    ~JXTextStorage() override;

    // The primitive edits (every other edit reaches the storage through these).
    void replaceCharacters(platform::Range range, const QString& string) override;
    void replaceCharacters(platform::Range range, const platform::AttributedString& attributedString) override;
    // Several replacements in one editing batch, each range given in the text before any of them, in order
    // and not overlapping (others are made one by one, the last first). Words are recounted once per stretch
    // of nearby edits rather than once per edit, and the statistics notification is posted once.
    void replaceCharactersInRanges(const QList<std::pair<platform::Range, QString>>& replacements);
    void setAttributes(const platform::Attributes& attributes, platform::Range range) override;
    void addAttribute(const QString& name, const QVariant& value, platform::Range range) override;
    void addAttributes(const platform::Attributes& attributes, platform::Range range) override;
    void removeAttribute(const QString& name, platform::Range range) override;

    // The platform's repairs, then the comment anchors (and the list rebuild when one is due), keep-with-next,
    // paragraph style IDs and MathML attributes over the edited range.
    void fixAttributesInRange(platform::Range range) override;
    void fixCommentAttributeInRange(platform::Range range);
    void fixKeepWithNextAttributeInRange(platform::Range range);
    void fixStyleIDAttributesInRange(platform::Range range);
    void fixMathMLImageAttributesInRange(platform::Range range);

    // The repairs on any attributed text. They change the text directly through its own primitives, so a
    // text storage's overrides (and their bookkeeping) are bypassed; a storage still hears of the changes.
    static void fixUpCommentAttributesInText_forRange(platform::MutableAttributedString& text, platform::Range range);
    static void fixUpKeepWithNextAttributesInText_forRange(
        platform::MutableAttributedString& text, platform::Range range);
    static void fixUpStyleIDAttributesInText_forRange(platform::MutableAttributedString& text, platform::Range range);
    static void fixMathMLImageAttributesInText_forRange(platform::MutableAttributedString& text, platform::Range range);

    // Words.
    qint64 wordCount() const override { return m_wordCount; }
    qint64 wordCountForRange(platform::Range range) const override;
    bool countsHyphenatedWordsSeparately() const override { return m_countsHyphenatedWordsSeparately; }
    // Changes the rule; the count stays as it is until a caller recounts.
    void setCountsHyphenatedWordsSeparately(bool separately) override;
    platform::Range wordRangeForCharRange(platform::Range range) const;

    // Comments.
    const QList<JXCommentRef>& comments() const override { return m_comments; }
    // A new comment (the default text when none is given) anchored over the range, with its link and tool
    // tip, in one editing batch; the list is rebuilt when the batch ends.
    JXCommentRef addComment_atRange(
        const std::optional<platform::AttributedString>& text, platform::Range range) override;
    JXCommentRef addFootnoteComment_atRange(
        const std::optional<platform::AttributedString>& text, platform::Range range) override;
    // Puts a copy of the comment at the range's start (a new unique ID) with the new text over the range.
    void setCommentText_forCommentAtRange(const platform::AttributedString& text, platform::Range range) override;
    // Removes the comments of every anchor the range meets, over each whole anchor.
    void removeCommentsAtRange(platform::Range range) override;
    // The anchor of this very comment object; {NotFound, 0} when it is not in the list or in the text.
    platform::Range rangeOfComment(const JXCommentRef& comment) const override;

    // Joined texts holding the storage as a component.
    void addToAggregateTextStorage() override { ++m_aggregateTextStorageCount; }
    void removeFromAggregateTextStorage() override;
    bool isAggregateTextStorageComponent() const override { return m_aggregateTextStorageCount != 0; }

    // Whether editing the range can remove a whole anchor.
    bool rangeContainsUniqueCommentAttributes(platform::Range range) const;
    // Rebuilds the list from the nearest comment before the range's location, and posts the notification.
    void rebuildCommentsFromRange(platform::Range range);
    bool needsCommentsRebuild() const { return m_rebuildComments; }

private:
    void addCommentLinkAndToolTip(const JXCommentRef& comment, platform::Range range);
    JXCommentRef addNewComment(const JXCommentRef& comment, platform::Range range);

    QList<JXCommentRef> m_comments;
    qint64 m_wordCount = 0;
    bool m_rebuildComments = false;
    quint64 m_aggregateTextStorageCount = 0;
    bool m_countsHyphenatedWordsSeparately = false;
};
