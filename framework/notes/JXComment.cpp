/*
 * Holds one note, either a comment or a footnote, and finds the note attached to a position in a
 * text. Setters for text, kind, colour and collapsed state store the value first and then post a
 * notification with the note as sender, so observers that read it back see the new state. A new
 * note without text gets the user's name and the current date, built with the same pattern that
 * later recognises it as untouched. Archiving goes through a map of named values, and each value
 * is checked for its type on the way back.
 */
#include "JXComment.h"

#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/PLMUserInformation.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace {

// The short date style and the short time style of the user's locale, as one pattern, so that the default
// text can be recognised again with the same pattern.
QString commentDateTimePattern()
{
    const QLocale locale;
    return locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + locale.timeFormat(QLocale::ShortFormat);
}

void postCommentNotification(const QString& name, const JXComment* comment)
{
    platform::NotificationCenter::defaultCenter().post(name, comment);
}

} // namespace

JXComment::JXComment(const std::optional<platform::AttributedString>& text, bool isFootnote)
    : m_footnote(isFootnote)
    , m_uniqueID(uniqueIDString())
    , m_color(isFootnote ? defaultFootnoteColor() : defaultCommentColor())
    , m_author(currentUserFullName())
{
    // Only a missing text brings in the default; an empty text that was passed in stays empty.
    if (text)
        m_text = *text;
    else
        m_text = platform::AttributedString(isFootnote ? defaultFootnoteString() : defaultCommentString());
}

JXComment::~JXComment() = default;

// The copy goes through the constructor, so it gets its own unique ID and the current user as
// author. The other fields are assigned directly, which posts no notifications.
std::shared_ptr<JXComment> JXComment::copy() const
{
    auto comment = std::make_shared<JXComment>(m_text, m_footnote);
    comment->m_color = m_color;
    comment->m_footnoteNumber = m_footnoteNumber;
    comment->m_collapsed = m_collapsed;
    return comment;
}

void JXComment::setText(const platform::AttributedString& text)
{
    // Compares addresses, not contents: passing the note its own text does nothing, while an equal
    // text from elsewhere is stored and announced.
    if (&text == &m_text)
        return;
    m_text = text;
    postCommentNotification(JXCommentTextDidChangeNotification, this);
}

void JXComment::setFootnote(bool footnote)
{
    m_footnote = footnote;
    postCommentNotification(JXCommentIsFootnoteDidChangeNotification, this);
}

void JXComment::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    postCommentNotification(JXCommentDidExpandOrCollapseNotification, this);
}

void JXComment::setColor(const QColor& color)
{
    m_color = color;
    postCommentNotification(JXCommentColorDidChangeNotification, this);
}

QString JXComment::tooltipString() const
{
    const QString kind = platform::localized(m_footnote ? "Footnote" : "Comment");
    return QStringLiteral("%1: %2").arg(kind, string());
}

// True when the text holds the current user's name followed by nothing but a date and time in the
// current locale's short pattern. A default text made under another name or locale is not
// recognised, and any words added after the date make the parse fail.
bool JXComment::containsDefaultCommentString() const
{
    const QString& text = m_text.string();
    if (text.isEmpty())
        return false;
    const QString name = currentUserFullName();
    qsizetype dateStart = 0;
    if (!name.isEmpty()) {
        const qsizetype found = text.indexOf(name);
        if (found < 0)
            return false;
        // Skips the name and the one space after it: a name of 7 letters at the start puts the
        // date at 8. Without a name the date is expected at 0.
        dateStart = found + name.length() + 1;
    }
    // Guards the cut below: a text that is just the name, or ends with it, has no date to parse.
    if (text.length() <= name.length() + 1 || dateStart >= text.length())
        return false;
    return QLocale().toDateTime(text.mid(dateStart), commentDateTimePattern()).isValid();
}

QString JXComment::description() const
{
    return QStringLiteral("<JXComment:\n\tuniqueID: %1\n\tText str: %2 (isFootnote: %3; color: %4; hash: %5)>")
        .arg(m_uniqueID, string())
        .arg(m_footnote ? 1 : 0)
        .arg(m_color.isValid() ? m_color.name(QColor::HexArgb) : QStringLiteral("(null)"))
        .arg(quintptr(this));
}

QStringList JXComment::mutableKeys()
{
    return {QStringLiteral("text"), QStringLiteral("uniqueID"), QStringLiteral("footnote"), QStringLiteral("color"),
        QStringLiteral("footnoteNumber"), QStringLiteral("collapsed")};
}

// The text is stored as RTF. A note without a valid colour gets no colour key, which decodes to no
// colour again; the author is not stored.
QVariantMap JXComment::encodeWithCoder() const
{
    QVariantMap archive {{QStringLiteral("text"), platform::RtfWriter::write(m_text)},
        {QStringLiteral("uniqueID"), m_uniqueID}, {QStringLiteral("footnote"), m_footnote},
        {QStringLiteral("footnoteNumber"), m_footnoteNumber}, {QStringLiteral("collapsed"), m_collapsed}};
    if (m_color.isValid())
        archive.insert(QStringLiteral("color"), platform::UserDefaults::encodeColor(m_color));
    return archive;
}

std::shared_ptr<JXComment> JXComment::initWithCoder(const QVariantMap& archive)
{
    // A value of another type counts as missing, with no conversion: a "collapsed" stored as a
    // string reads as false.
    const auto valueOf = [&](const char* key, QMetaType type) {
        const QVariant value = archive.value(QString::fromLatin1(key));
        return value.metaType() == type ? value : QVariant();
    };
    // Every key is set, as decoding by key does: a missing text or colour leaves none.
    auto comment = std::make_shared<JXComment>();
    const QVariant text = valueOf("text", QMetaType::fromType<QByteArray>());
    comment->setText(platform::RtfReader::read(text.toByteArray()).value_or(platform::AttributedString()));
    comment->setFootnote(valueOf("footnote", QMetaType::fromType<bool>()).toBool());
    comment->setColor(platform::UserDefaults::decodeColor(valueOf("color", QMetaType::fromType<QString>())));
    const QVariant number = valueOf("footnoteNumber", QMetaType::fromType<qint64>());
    // Needs its own test, because a missing number would otherwise read as 0 and not as -1.
    comment->setFootnoteNumber(number.isValid() ? number.toLongLong() : -1);
    comment->setCollapsed(valueOf("collapsed", QMetaType::fromType<bool>()).toBool());
    // A decoded comment is a new note, never the one that was archived.
    comment->setUniqueID(uniqueIDString());
    return comment;
}

QString JXComment::uniqueIDString()
{
    return JXStringUtilities::uniqueString();
}

// Name and date are joined by a single space, which containsDefaultCommentString() counts on; if
// one of them is empty, the other stands alone without the space.
QString JXComment::defaultCommentString()
{
    const QString name = currentUserFullName();
    const QString date = QLocale().toString(QDateTime::currentDateTime(), commentDateTimePattern());
    if (name.isEmpty())
        return date;
    if (date.isEmpty())
        return name;
    return name + QLatin1Char(' ') + date;
}

QColor JXComment::defaultYellowCommentColor()
{
    return QColor::fromRgbF(1.0f, 0.96f, 0.8f, 1.0f);
}

QColor JXComment::defaultFootnoteColor()
{
    return QColor::fromRgbF(0.96f, 0.96f, 0.96f, 1.0f);
}

// The key contains the application name, so that name has to be set before the colour is first
// read or stored, or the two would use different keys.
QString JXComment::defaultCommentColorKey()
{
    return QStringLiteral("%1.JXDefaultCommentColor").arg(QCoreApplication::applicationName());
}

QColor JXComment::defaultCommentColor()
{
    const QColor stored = platform::UserDefaults::standard().colorForKey(defaultCommentColorKey());
    return stored.isValid() ? stored : defaultYellowCommentColor();
}

void JXComment::setDefaultCommentColor(const QColor& color)
{
    // An invalid colour resets the default by storing the yellow one.
    platform::UserDefaults::standard().setColor(
        defaultCommentColorKey(), color.isValid() ? color : defaultYellowCommentColor());
}

QString JXComment::currentUserFullName()
{
    return PLMUserInformation::sharedUserInformation().fullName();
}

// Gives the comment at the index, or null when there is none. When a range is asked for, it
// receives the extent of the comment within the limit, or notFound for an index outside the text.
JXCommentRef JXCommentAt(
    const platform::AttributedString& text, qsizetype index, platform::Range* longestRange, platform::Range rangeLimit)
{
    if (index < 0 || index >= text.length()) {
        if (longestRange)
            *longestRange = platform::Range::notFound();
        return nullptr;
    }
    // A notFound limit stands for the whole text. A caller that works on one note passes that
    // note's range, so the reported extent cannot run past it.
    const platform::Range limit = rangeLimit.isNotFound() ? platform::Range(0, text.length()) : rangeLimit;
    const QVariant value = longestRange ? text.attribute(JXCommentAttributeName, index, longestRange, limit)
                                        : text.attribute(JXCommentAttributeName, index);
    return platform::identityObject<JXComment>(value);
}
