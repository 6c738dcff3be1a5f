/*
 * Turns an attributed string into a single RTF-like group of four space-separated fields and
 * parses that group back, so XML tests can round-trip text without a real RTF coder. Both writing
 * methods share one encoder; the styles string travels beside the bytes and must be handed back
 * when decoding. The scope class at the end installs the codec through a static call, so code
 * under test finds it without being passed it.
 */
#pragma once

#include "framework/foundation/JXXMLRTFCodec.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QStringList>

// A minimal stand-in for the project-package RTF coder (the real one installs itself from the RTF
// conversion code): it keeps the text, the first character's font family and size, the paragraph style's
// header level and a "TestStyle" attribute, which travels as the styles string. Standard RTF stays the
// platform's.
class XMLTestCodec : public JXXMLRTFCodec {
public:
    static inline const QString StyleAttribute = QStringLiteral("TestStyle");

    PackageRTF packageRTFWithStylesString(const platform::AttributedString& text) const override
    {
        // Empty text has no index 0 to ask. A missing style becomes an empty string, for which the
        // decoder adds no attribute.
        const QVariant style = text.isEmpty() ? QVariant() : text.attribute(StyleAttribute, 0);
        return {encode(text, "plmpackage"), style.toString()};
    }
    QByteArray packageRTF(const platform::AttributedString& text) const override { return encode(text, "plmpackage"); }
    std::optional<platform::AttributedString> attributedStringFromPackageRTF(
        const QByteArray& data, const QString& stylesString) const override
    {
        return decode(data, "plmpackage", stylesString);
    }

private:
    // Only the first character's attributes are written, and decode gives them to the whole text,
    // so mixed formatting does not survive.
    static QByteArray encode(const platform::AttributedString& text, const char* kind)
    {
        platform::Attributes first = text.isEmpty() ? platform::Attributes() : text.attributesAtIndex(0);
        const QFont font = first.value<QFont>(platform::FontAttributeName);
        // -1 marks a text without a paragraph style, which keeps it apart from a style whose
        // header level is 0.
        const qsizetype level = first.contains(platform::ParagraphStyleAttributeName)
            ? first.value<platform::ParagraphStyle>(platform::ParagraphStyleAttributeName).headerLevel()
            : -1;
        // Text and family are written in hex so that their own spaces and braces cannot upset the
        // splitting: "a b" becomes 612062. A lone "-" stands for no font, which no hex text can
        // equal.
        return QByteArray("{\\rtf1\\") + kind + ' ' + text.string().toUtf8().toHex() + ' '
            + (first.contains(platform::FontAttributeName) ? font.family().toUtf8().toHex() : QByteArray("-")) + ' '
            + QByteArray::number(font.pointSizeF()) + ' ' + QByteArray::number(level) + '}';
    }

    static std::optional<platform::AttributedString> decode(
        const QByteArray& data, const char* kind, const QString& stylesString)
    {
        const QByteArray prefix = QByteArray("{\\rtf1\\") + kind + ' ';
        // Data of any other form gives no value instead of a partly read string.
        if (!data.startsWith(prefix) || !data.endsWith('}'))
            return std::nullopt;
        const QList<QByteArray> parts = data.mid(prefix.size(), data.size() - prefix.size() - 1).split(' ');
        // Splitting keeps empty parts, so an empty text, whose hex is empty, still yields four
        // fields.
        if (parts.size() != 4)
            return std::nullopt;
        platform::Attributes attributes;
        // The size is cut to a whole number: 12.5 comes back as 12. Without a font the size field
        // is ignored.
        if (parts[1] != "-")
            attributes.insert(platform::FontAttributeName,
                QFont(QString::fromUtf8(QByteArray::fromHex(parts[1])), int(parts[2].toDouble())));
        if (parts[3].toLongLong() >= 0) {
            platform::ParagraphStyle style;
            style.setHeaderLevel(parts[3].toLongLong());
            attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
        }
        if (!stylesString.isEmpty())
            attributes.insert(StyleAttribute, stylesString);
        return platform::AttributedString(QString::fromUtf8(QByteArray::fromHex(parts[0])), attributes);
    }
};

// Installs the stand-in for the scope of a test.
class UsingXMLTestCodec {
public:
    UsingXMLTestCodec() { JXXMLRTFCodec::install(std::make_shared<XMLTestCodec>()); }
    // Installs null rather than the codec that was there before, so these scopes must not be
    // nested.
    ~UsingXMLTestCodec() { JXXMLRTFCodec::install(nullptr); }
};
