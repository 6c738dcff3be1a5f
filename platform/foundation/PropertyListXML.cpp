// The public XML property-list format.

#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyListPrivate.h"
#include "platform/foundation/xml/XMLMarkupScan.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace platform::plistdetail {

namespace {

// Turns XML property-list bytes into QVariant trees and canonical trees back into XML text. The
// reader pulls tokens from one forward-only stream: readDocument finds the root, readValue
// dispatches on the element name and recurses through arrays and dictionaries, and leaf helpers
// convert element text. Failures travel up as nullopt while the reason waits in a shared member
// until read hands it to the caller. The writer walks the tree the same way, appending indented
// lines to one buffer, and its number, date and data forms are ones the reader accepts.
class PlistXMLReader {
public:
    // The parser gets the bytes here and read takes them again for its attribute scan, so both
    // calls must be given the same document.
    explicit PlistXMLReader(const QByteArray& bytes)
        : m_xml(bytes)
    {
    }

    // Good for one call per object: parsing moves m_xml to the end of the document, and m_failure
    // is not reset.
    std::optional<QVariant> read(const QByteArray& bytes, Error* error)
    {
        // The stream reader checks each attribute against all earlier ones of its element; a property list
        // element holds at most one, so an element with many is refused before it could take quadratic time.
        if (xmldetail::largestAttributeCount(bytes, maximumAttributesPerElement) > maximumAttributesPerElement) {
            setError(error,
                readCorruptError(
                    localized("An element holds more than %1 attributes.").arg(maximumAttributesPerElement)));
            return std::nullopt;
        }
        auto value = readDocument();
        if (!value)
            setError(error, readCorruptError(m_failure));
        return value;
    }

private:
    static constexpr qsizetype maximumAttributesPerElement = 64;

    std::optional<QVariant> readDocument()
    {
        // Prolog: a property list never needs entities, so a DTD that declares any is refused outright
        // (nothing to expand, no entity bombs); external subsets are never fetched.
        while (!m_xml.isStartElement()) {
            // Running out of tokens here means that no root element was found. The parser's own
            // message is preferred when it has one.
            if (m_xml.atEnd() || m_xml.readNext() == QXmlStreamReader::Invalid)
                return fail(m_xml.hasError() ? m_xml.errorString() : localized("The document is empty."));
            if (m_xml.isDTD() && !m_xml.entityDeclarations().isEmpty())
                return fail(localized("The document declares entities."));
            if (m_xml.isEntityReference())
                return fail(localized("The document refers to an entity."));
        }
        std::optional<QVariant> value;
        // The plist wrapper is optional: a document whose root is itself a value element, such as
        // <string>, is read directly. Either way the top value has depth 0.
        if (m_xml.name() == u"plist") {
            if (!m_xml.readNextStartElement())
                return fail(m_xml.hasError() ? m_xml.errorString() : localized("The property list holds no value."));
            value = readValue(0);
            if (!value)
                return std::nullopt;
            // readValue stopped on the value's end tag, so another start element before </plist>
            // is a second value. A false result can also mean a parse error, which the check after
            // the final loop picks up.
            if (m_xml.readNextStartElement())
                return fail(localized("The property list holds more than one value."));
        } else {
            value = readValue(0);
            if (!value)
                return std::nullopt;
        }
        // Reads on to the end of the document, because malformed markup after the value would
        // otherwise go unnoticed and the value would be returned as if the document were well
        // formed.
        while (!m_xml.atEnd() && m_xml.readNext() != QXmlStreamReader::Invalid) { }
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        return value;
    }

    // Reads the element the reader stands on, up to and including its end tag.
    std::optional<QVariant> readValue(int depth)
    {
        // Bounds the recursion, and with it the stack that a document of nested arrays or
        // dictionaries can use up.
        if (depth > PropertyListMaximumDepth)
            return fail(localized("The property list is nested too deeply."));
        const QStringView name = m_xml.name();
        if (name == u"dict")
            return readDictionary(depth);
        if (name == u"array") {
            QVariantList list;
            // Works only because readValue consumes each item through its end tag; the next call
            // then finds either a sibling or </array>.
            while (m_xml.readNextStartElement()) {
                auto item = readValue(depth + 1);
                if (!item)
                    return std::nullopt;
                list.append(*item);
            }
            // The loop ends in the same way on </array> and on a parse error, so the error state
            // must be checked or a truncated array would pass as complete.
            return m_xml.hasError() ? fail(m_xml.errorString()) : std::optional<QVariant>(list);
        }
        if (name == u"true" || name == u"false") {
            // Decided before skipping, since the name is a view into the parser's storage and may
            // not outlive the next token.
            const bool truth = name == u"true";
            m_xml.skipCurrentElement();
            return m_xml.hasError() ? fail(m_xml.errorString()) : std::optional<QVariant>(truth);
        }
        // Copied for the same reason: readElementText advances the parser, yet the name is still
        // needed to choose the conversion.
        const QString elementName = name.toString();
        if (elementName != u"string" && elementName != u"data" && elementName != u"date" && elementName != u"integer"
            && elementName != u"real")
            return fail(localized("Unknown element <%1>.").arg(elementName));
        const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        if (elementName == u"string")
            return checkedText(text) ? std::optional<QVariant>(text) : std::nullopt;
        if (elementName == u"data")
            return readData(text);
        if (elementName == u"date")
            return readDate(text);
        if (elementName == u"integer")
            return readInteger(text);
        return readReal(text);
    }

    // Expects alternating key and value elements. Two keys in a row fail in readValue, which
    // reports <key> as an unknown element.
    std::optional<QVariant> readDictionary(int depth)
    {
        QVariantMap map;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"key")
                return fail(localized("A dictionary holds <%1> where a key belongs.").arg(m_xml.name().toString()));
            const QString key = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (m_xml.hasError())
                return fail(m_xml.errorString());
            if (!checkedText(key))
                return std::nullopt;
            if (!m_xml.readNextStartElement())
                return fail(m_xml.hasError() ? m_xml.errorString()
                                             : localized("The dictionary key “%1” has no value.").arg(key));
            auto value = readValue(depth + 1);
            if (!value)
                return std::nullopt;
            // A repeated key replaces the earlier value, so the last one wins. The map sorts by
            // key, so document order is not kept.
            map.insert(key, *value);
        }
        return m_xml.hasError() ? fail(m_xml.errorString()) : std::optional<QVariant>(map);
    }

    // The stream reader takes what a declared encoding's decoder gives: a UTF-7 or UTF-16 document can
    // decode to half a surrogate pair, which no XML text holds and no writer could store again.
    bool checkedText(const QString& text)
    {
        if (isValidXMLText(text))
            return true;
        fail(localized("The text “%1” holds characters that are not allowed in XML.").arg(text.left(40)));
        return false;
    }

    std::optional<QVariant> readData(const QString& text)
    {
        QByteArray base64;
        base64.reserve(text.size());
        for (QChar c : text) {
            // Whitespace has to go because the strict decoder below rejects it, and writeData
            // itself breaks the text into lines. Non-ASCII characters become '!', which is outside
            // the Base64 alphabet, so decoding fails. Plain narrowing would turn U+0141 into 0x41,
            // a valid 'A'.
            if (!c.isSpace())
                base64.append(char(c.unicode() < 0x80 ? c.unicode() : '!'));
        }
        auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return fail(localized("The data is not valid Base64."));
        return QVariant(decoded.decoded);
    }

    // The optional groups nest, so a field can be present only if all before it are. "2024Z" gives
    // 2024-01-01 00:00:00 UTC, while a time without a day does not match.
    std::optional<QVariant> readDate(const QString& text)
    {
        // The writers' form, with the trailing fields optional as the public readers allow.
        static const QRegularExpression pattern(
            QStringLiteral(R"(^(\d{4})(?:-(\d\d)(?:-(\d\d)(?:T(\d\d)(?::(\d\d)(?::(\d\d))?)?)?)?)?Z$)"));
        const auto match = pattern.match(text.trimmed());
        const auto field = [&](int index, int fallback) {
            return match.capturedLength(index) > 0 ? match.captured(index).toInt() : fallback;
        };
        if (match.hasMatch()) {
            const QDate date(field(1, 1), field(2, 1), field(3, 1));
            const QTime time(field(4, 0), field(5, 0), field(6, 0));
            // The pattern checks only digit counts. Values such as 2024-02-30 or 25:00:00 match it
            // and are refused here.
            if (date.isValid() && time.isValid())
                return QVariant(QDateTime(date, time, Qt::UTC));
        }
        return fail(localized("“%1” is not a date.").arg(text.left(40)));
    }

    // Parses sign and magnitude separately, so that one unsigned conversion covers everything from
    // the lowest qint64 to the highest quint64, in decimal or with a 0x prefix, as in "-0x10" for
    // -16.
    std::optional<QVariant> readInteger(const QString& text)
    {
        QString digits = text.trimmed();
        bool negative = false;
        if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
            negative = digits.startsWith(u'-');
            digits.remove(0, 1);
        }
        int base = 10;
        if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
            base = 16;
            digits.remove(0, 2);
        }
        // toULongLong tolerates leading spaces and a sign of its own, so "--5" and "+ 5" are
        // stopped here. Letters pass for the sake of hexadecimal digits; in decimal text the
        // conversion rejects them.
        bool ok = !digits.isEmpty() && digits[0].isLetterOrNumber();
        const quint64 magnitude = ok ? digits.toULongLong(&ok, base) : 0;
        const quint64 int64Max = quint64(std::numeric_limits<qint64>::max());
        // Values up to 9223372036854775807 become qint64 and only larger ones quint64, so the
        // variant's type tells which range the number is in.
        if (ok && !negative)
            return magnitude <= int64Max ? QVariant(qint64(magnitude)) : QVariant(magnitude);
        // A negative magnitude may be one larger than int64Max. Subtracting in unsigned arithmetic
        // wraps without overflow: 5 becomes 2^64 - 5, which converts to -5, and 2^63 converts to
        // the lowest qint64.
        if (ok && magnitude <= int64Max + 1)
            return QVariant(qint64(0 - magnitude));
        return fail(localized("“%1” is not an integer in range.").arg(text.left(40)));
    }

    std::optional<QVariant> readReal(const QString& text)
    {
        const QString trimmed = text.trimmed();
        const QString lower = trimmed.toLower();
        if (lower == u"nan")
            return QVariant(std::nan(""));
        if (lower == u"inf" || lower == u"+inf" || lower == u"infinity" || lower == u"+infinity")
            return QVariant(std::numeric_limits<double>::infinity());
        if (lower == u"-inf" || lower == u"-infinity")
            return QVariant(-std::numeric_limits<double>::infinity());
        bool ok = false;
        const double number = trimmed.toDouble(&ok);
        if (!ok)
            return fail(localized("“%1” is not a real number.").arg(text.left(40)));
        return QVariant(number);
    }

    // Returns nullopt_t so that callers can record a reason and return in one statement.
    std::nullopt_t fail(const QString& reason)
    {
        // The first reason is kept, being closest to the cause. It is inserted after the line
        // number, so a "%1" inside quoted document text is not taken for a placeholder.
        if (m_failure.isEmpty())
            m_failure = localized("Line %1: %2").arg(m_xml.lineNumber()).arg(reason);
        return std::nullopt;
    }

    QXmlStreamReader m_xml;
    QString m_failure;
};

class PlistXMLWriter {
public:
    QByteArray write(const QVariant& value)
    {
        // Assigning rather than appending discards the output of any earlier call.
        m_out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                "<plist version=\"1.0\">\n";
        writeValue(value, 0);
        m_out.append("</plist>\n");
        return m_out;
    }

private:
    void writeValue(const QVariant& value, int level)
    {
        switch (kindOf(value)) {
        case ValueKind::Dictionary: {
            const QVariantMap map = value.toMap();
            if (map.isEmpty())
                return line(level, "<dict/>");
            line(level, "<dict>");
            // The map iterates in key order, so equal dictionaries are written in the same order
            // every time.
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                textElement(level + 1, "key", escaped(it.key()));
                writeValue(it.value(), level + 1);
            }
            return line(level, "</dict>");
        }
        case ValueKind::Array: {
            const QVariantList list = value.toList();
            if (list.isEmpty())
                return line(level, "<array/>");
            line(level, "<array>");
            for (const QVariant& item : list)
                writeValue(item, level + 1);
            return line(level, "</array>");
        }
        case ValueKind::String:
            // Kept on one line with its tags, because the reader does not trim strings and any
            // added indent would become part of the value.
            return textElement(level, "string", escaped(value.toString()));
        case ValueKind::Data:
            return writeData(value.toByteArray(), level);
        case ValueKind::Date:
            // Converting to UTC first makes the ISO text end in "Z", which readDate requires. This
            // format has no fraction, so milliseconds are dropped.
            return textElement(level, "date", value.toDateTime().toUTC().toString(Qt::ISODate).toLatin1());
        case ValueKind::Boolean:
            return line(level, value.toBool() ? "<true/>" : "<false/>");
        case ValueKind::Integer:
            return textElement(level, "integer", QByteArray::number(value.toLongLong()));
        case ValueKind::UnsignedInteger:
            // Needs its own case, as values above the qint64 maximum would not survive toLongLong.
            return textElement(level, "integer", QByteArray::number(value.toULongLong()));
        case ValueKind::Real:
            return textElement(level, "real", realText(value.toDouble()));
        case ValueKind::Null:
        case ValueKind::Other:
            break; // canonical values hold neither
        }
    }

    static QByteArray realText(double number)
    {
        if (std::isnan(number))
            return "nan";
        if (std::isinf(number))
            return number > 0 ? "+infinity" : "-infinity";
        // Writes the fewest digits that still read back as the same double, so 0.1 stays "0.1".
        return QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
    }

    // The width is a multiple of 4, so no Base64 group is split across lines. Level 0 gives 76
    // characters and level 3 gives 52; from level 8 on, the minimum of 16 applies.
    void writeData(const QByteArray& bytes, int level)
    {
        // Lines of at most 76 columns, counting the indent's tabs as 8 columns each.
        const qsizetype width = std::max(16, 76 - 8 * level) / 4 * 4;
        const QByteArray base64 = bytes.toBase64();
        line(level, "<data>");
        // Empty data yields no lines between the tags, which readData turns back into an empty
        // byte array.
        for (qsizetype start = 0; start < base64.size(); start += width)
            line(level, base64.mid(start, width));
        line(level, "</data>");
    }

    // Escapes the markup characters, and CR as a character reference because parsers turn a literal CR
    // into LF.
    static QByteArray escaped(const QString& text)
    {
        // Working on bytes is sound because every byte of a multi-byte UTF-8 sequence is 0x80 or
        // above and cannot equal a markup character.
        const QByteArray utf8 = text.toUtf8();
        QByteArray result;
        result.reserve(utf8.size());
        for (char c : utf8) {
            switch (c) {
            case '&':
                result.append("&amp;");
                break;
            case '<':
                result.append("&lt;");
                break;
            // Escaped as well because the sequence "]]>" may not appear literally in XML text.
            case '>':
                result.append("&gt;");
                break;
            case '\r':
                result.append("&#13;");
                break;
            default:
                result.append(c);
            }
        }
        return result;
    }

    // Appends the text as it is, so callers must pass strings and keys through escaped first.
    void textElement(int level, const char* name, const QByteArray& text)
    {
        m_out.append(level, '\t').append('<').append(name).append('>');
        m_out.append(text).append("</").append(name).append(">\n");
    }

    void line(int level, const QByteArray& text) { m_out.append(level, '\t').append(text).append('\n'); }

    QByteArray m_out;
};

} // namespace

// On failure the result is nullopt and the reason, with its line number when parsing had begun,
// goes to error.
std::optional<QVariant> readXML(const QByteArray& bytes, Error* error)
{
    return PlistXMLReader(bytes).read(bytes, error);
}

// Has no way to report failure, so values must be made canonical before the call.
QByteArray writeXML(const QVariant& canonical)
{
    return PlistXMLWriter().write(canonical);
}

} // namespace platform::plistdetail
