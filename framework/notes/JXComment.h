#pragma once

#include "framework/AppKitExport.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

// Notifications a comment posts on the default center (object: the comment, no user information).
inline const QString JXCommentTextDidChangeNotification = QStringLiteral("JXCommentTextDidChangeNotification");
inline const QString JXCommentIsFootnoteDidChangeNotification
    = QStringLiteral("JXCommentIsFootnoteDidChangeNotification");
inline const QString JXCommentColorDidChangeNotification = QStringLiteral("JXCommentColorDidChangeNotification");
inline const QString JXCommentDidExpandOrCollapseNotification
    = QStringLiteral("JXCommentDidExpandOrCollapseNotification");

// The scheme of comment links: "plumcmt://" followed by the comment's unique ID.
inline const QString JXCommentLinkPrefix = QStringLiteral("plumcmt://");

// One linked note of a text: a margin comment or a linked footnote. Its text lives outside the body; the
// body marks the anchor with JXCommentAttributeName holding this very object.
//
// A comment is an object with identity: two comments with equal contents are still two notes. It is held
// by std::shared_ptr and cannot be copied by value; copy() makes a new note with a new unique ID.
class JX_EXPORT JXComment {
public:
    // A margin comment (or, with isFootnote, a linked footnote) holding the text, or the default text of
    // its kind when none is given; a new unique ID, the default colour of its kind, the user as author.
    explicit JXComment(const std::optional<platform::AttributedString>& text = std::nullopt, bool isFootnote = false);
    JXComment(const JXComment&) = delete;
    JXComment& operator=(const JXComment&) = delete;
    ~JXComment();

    static std::shared_ptr<JXComment> create(
        const std::optional<platform::AttributedString>& text = std::nullopt, bool isFootnote = false)
    {
        return std::make_shared<JXComment>(text, isFootnote);
    }

    // A new note with the same text, footnote flag, colour, footnote number and collapsed flag, a new unique
    // ID and the current user as author.
    std::shared_ptr<JXComment> copy() const;

    const platform::AttributedString& text() const { return m_text; }
    // Keeps a copy and posts JXCommentTextDidChangeNotification; nothing happens when handed the very text
    // object the comment holds (comment->setText(comment->text())).
    void setText(const platform::AttributedString& text);
    // The plain characters of the text.
    QString string() const { return m_text.string(); }

    bool isFootnote() const { return m_footnote; }
    // Posts JXCommentIsFootnoteDidChangeNotification every time, also when unchanged; the colour stays.
    void setFootnote(bool footnote);

    bool isCollapsed() const { return m_collapsed; }
    // Posts JXCommentDidExpandOrCollapseNotification every time.
    void setCollapsed(bool collapsed);

    // The card colour; an invalid colour means none.
    QColor color() const { return m_color; }
    // Posts JXCommentColorDidChangeNotification every time.
    void setColor(const QColor& color);

    const QString& uniqueID() const { return m_uniqueID; }
    void setUniqueID(const QString& uniqueID) { m_uniqueID = uniqueID; }

    // The number shown with a linked footnote; -1 means none.
    qint64 footnoteNumber() const { return m_footnoteNumber; }
    void setFootnoteNumber(qint64 number) { m_footnoteNumber = number; }

    const QString& author() const { return m_author; }
    void setAuthor(const QString& author) { m_author = author; }

    // "plumcmt://" followed by the unique ID. A string, not a QUrl: a URL would lower-case the ID (its
    // host), and the text file's anchors must name the ID exactly as the comments file does.
    QString linkURL() const { return JXCommentLinkPrefix + m_uniqueID; }
    // "Comment: <text>" or "Footnote: <text>", the anchor's tool tip.
    QString tooltipString() const;
    // Whether the text is still the untouched default text (the user's name, a space, a date and time).
    bool containsDefaultCommentString() const;
    // A debugging description.
    QString description() const;

    // The archive keys, in order: "text", "uniqueID", "footnote", "color", "footnoteNumber", "collapsed" (the
    // author is neither archived nor copied).
    static QStringList mutableKeys();
    // The keyed archive: a property-list dictionary (the text as RTF data, the colour in the user defaults'
    // colour form, absent when none).
    QVariantMap encodeWithCoder() const;
    // A comment made from an archive through the setters (which post their notifications), with a new
    // unique ID and the current user as author; values of the wrong type count as missing, and missing
    // flags read NO, a missing number -1.
    static std::shared_ptr<JXComment> initWithCoder(const QVariantMap& archive);

    // A new UUID string: 36 characters, upper-case hexadecimal in groups of 8, 4, 4, 4 and 12.
    static QString uniqueIDString();
    // The user's full name, a space, and the current date and time in the short date and time styles.
    static QString defaultCommentString();
    static QString defaultFootnoteString() { return QString(); }
    static QColor defaultYellowCommentColor();
    static QColor defaultFootnoteColor();
    // The colour last picked for comments (kept in the user defaults), else the default yellow.
    static QColor defaultCommentColor();
    // Stores the colour as the colour of new comments; an invalid colour stores the default yellow.
    static void setDefaultCommentColor(const QColor& color);
    // The user defaults key of the default comment colour: "<process name>.JXDefaultCommentColor".
    static QString defaultCommentColorKey();
    // The name of the user, the author of new comments.
    static QString currentUserFullName();

private:
    bool m_footnote = false;
    bool m_collapsed = false;
    platform::AttributedString m_text;
    QString m_uniqueID;
    QColor m_color;
    qint64 m_footnoteNumber = -1;
    QString m_author;
};

using JXCommentRef = std::shared_ptr<JXComment>;

Q_DECLARE_METATYPE(std::shared_ptr<JXComment>)

// The comment over the character at index of a text (none when it carries none).
JX_EXPORT JXCommentRef JXCommentAt(const platform::AttributedString& text, qsizetype index,
    platform::Range* longestRange = nullptr, platform::Range rangeLimit = platform::Range::notFound());
