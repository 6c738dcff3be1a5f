#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/Attributes.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace platform {
class TextList;
}

// The keys of a style dictionary.
inline const QString JXStyleUUIDKey = QStringLiteral("StyleUUID");
inline const QString JXStyleNameKey = QStringLiteral("StyleName");
inline const QString JXStyleTypeKey = QStringLiteral("StyleType");
inline const QString JXStyleAttributesKey = QStringLiteral("StyleAttributes");
inline const QString JXStyleAffectsFontKey = QStringLiteral("StyleAffectsFont");
inline const QString JXStyleAffectsFontSizeKey = QStringLiteral("StyleAffectsFontSize");
inline const QString JXStyleShortcutKey = QStringLiteral("StyleShortcut");
inline const QString JXStyleNextStyleUUIDKey = QStringLiteral("StyleNextStyleUUID");
inline const QString JXStyleHighlightBoxColorKey = QStringLiteral("StyleHighlightBoxColor");
inline const QString JXStyleTextListsKey = QStringLiteral("StyleTextLists");

// The style types, the values under JXStyleTypeKey. Everything that is not a character style counts as a
// paragraph style.
namespace JXStyleType {
// Paragraph formatting and the character formatting of the whole paragraph.
inline constexpr qint64 ParagraphAndCharacter = 0;
// Applies to a range of characters only.
inline constexpr qint64 Character = 1;
// Paragraph formatting, and of the character formatting only what the font flags allow.
inline constexpr qint64 Paragraph = 2;
} // namespace JXStyleType

// One paragraph or character style: a mutable dictionary under the keys above, shared by reference
// (JXStyleRef) between the styles manager's list and whoever changes it. Text refers to a style only by
// its UUID.
//
// The typed accessors read the dictionary as the keys define it; keys the system does not know are kept
// as they are.
class JX_EXPORT JXStyle {
public:
    JXStyle() = default;
    explicit JXStyle(QVariantMap values)
        : m_values(std::move(values))
    {
    }
    static std::shared_ptr<JXStyle> create(QVariantMap values = {})
    {
        return std::make_shared<JXStyle>(std::move(values));
    }

    const QVariantMap& values() const { return m_values; }
    bool contains(const QString& key) const { return m_values.contains(key); }
    QVariant value(const QString& key) const { return m_values.value(key); }
    // An invalid value removes the key.
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key) { m_values.remove(key); }

    QString uuid() const { return m_values.value(JXStyleUUIDKey).toString(); }
    void setUUID(const QString& uuid) { setValue(JXStyleUUIDKey, uuid); }
    QString name() const { return m_values.value(JXStyleNameKey).toString(); }
    void setName(const QString& name) { setValue(JXStyleNameKey, name); }

    // The type number; 0 (paragraph and character) when absent.
    qint64 type() const { return m_values.value(JXStyleTypeKey).toLongLong(); }
    void setType(qint64 type) { setValue(JXStyleTypeKey, type); }
    bool isCharacterStyle() const { return type() == JXStyleType::Character; }
    bool isParagraphStyle() const { return !isCharacterStyle(); }

    // The text attributes the style applies; empty when absent.
    platform::Attributes attributes() const;
    bool hasAttributes() const { return contains(JXStyleAttributesKey); }
    void setAttributes(const platform::Attributes& attributes);

    // The two font flags: numbers (booleans or 0 and 1) read by their boolean value; absent means no.
    bool affectsFont() const { return m_values.value(JXStyleAffectsFontKey).toBool(); }
    bool affectsFontSize() const { return m_values.value(JXStyleAffectsFontSizeKey).toBool(); }
    void setAffectsFont(bool affects) { setValue(JXStyleAffectsFontKey, affects); }
    void setAffectsFontSize(bool affects) { setValue(JXStyleAffectsFontSizeKey, affects); }

    // The shortcut number as decimal text; absent or empty means none, but an empty entry is kept.
    bool hasShortcut() const { return contains(JXStyleShortcutKey); }
    QString shortcut() const { return m_values.value(JXStyleShortcutKey).toString(); }
    void setShortcut(const QString& shortcut) { setValue(JXStyleShortcutKey, shortcut); }

    // The UUID of the style of the paragraph after a return; empty when none.
    QString nextStyleUUID() const { return m_values.value(JXStyleNextStyleUUIDKey).toString(); }
    void setNextStyleUUID(const QString& uuid) { setValue(JXStyleNextStyleUUIDKey, uuid); }

    // The colour of the box drawn around text in this style; invalid when there is no box.
    QColor highlightBoxColor() const;
    void setHighlightBoxColor(const QColor& color);

    // The nested text lists a paragraph style applies, outermost first; empty when none.
    QList<std::shared_ptr<platform::TextList>> textLists() const;
    void setTextLists(const QList<std::shared_ptr<platform::TextList>>& lists);

private:
    QVariantMap m_values;
};

using JXStyleRef = std::shared_ptr<JXStyle>;
using JXStyleList = QList<JXStyleRef>;
