#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformats/PLMCompileFormatOptionTable.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/text/Attributes.h"

#include <QVariantMap>
#include <memory>
#include <optional>
#include <span>

// Writes the values of an options dictionary (or of one record) into an element at the places that
// PLMCompileFormatOptionTable gives their keys, creating the containers on the way in the order values are
// written. `sectionName` is the first step of the places that this element stands for (the section of a
// format option); places of record tables start at the element itself.
class PLM_EXPORT PLMCompileFormatElementWriter {
public:
    PLMCompileFormatElementWriter(
        const QVariantMap& values, const QString& elementName, const QString& sectionName = {});

    platform::XMLElement element() const { return m_element; }
    // The element, or null when nothing was written into it.
    platform::XMLElement elementIfNotEmpty() const;

    // The value of the key at its place, in its form (a missing value as false, 0 or empty text; an element
    // form without a value is not written).
    void write(const QString& key);
    void writeIf(const QString& key, bool condition);
    void writeIfTrue(const QString& key) { writeIf(key, boolValue(key)); }
    void writeIfNotEmpty(const QString& key) { writeIf(key, !stringValue(key).isEmpty()); }
    // The container at a path below the element (without the section step), made when missing.
    platform::XMLElement container(const QString& path);

    bool has(const QString& key) const { return m_values.contains(key); }
    bool boolValue(const QString& key) const;
    qint64 integerValue(const QString& key) const;
    double realValue(const QString& key) const;
    QString stringValue(const QString& key) const;

private:
    platform::XMLElement container(std::span<const QString> steps);

    const QVariantMap& m_values;
    QString m_sectionName;
    platform::XMLElement m_element;
};

// Reads values from an element into an options dictionary (or record) by the places of the table.
class PLM_EXPORT PLMCompileFormatElementReader {
public:
    PLMCompileFormatElementReader(
        const platform::XMLElement& element, QVariantMap& values, const QString& sectionName = {});

    // Stores the value at the key's place; a missing place stores the key's read default (nothing for a key
    // whose default is not stored), and so does a value that cannot be read (a font no installed font
    // answers to, a colour without three numbers).
    void read(const QString& key);
    // Reads every format option of the section (its keys in the table) from the section element.
    static void readSection(const platform::XMLElement& element, QVariantMap& options, const QString& sectionName);
    // The value at the key's place, or nothing when the place is missing.
    std::optional<QVariant> valueAt(const QString& key) const;
    // The text at the key's place (an attribute's value or an element's text), or nothing when it is missing.
    std::optional<QString> text(const QString& key) const;
    // The element at a path below the element (without the section step); null when missing.
    platform::XMLElement elementAt(const QString& path) const;

private:
    platform::XMLElement elementAt(std::span<const QString> steps) const;

    platform::XMLElement m_element;
    QVariantMap& m_values;
    QString m_sectionName;
};

// While one lives (on its thread), equal text attributes are turned into their RTF element, and an element's
// RTF into attributes, only once: the layouts of a format share a few formats among their eight attribute
// dictionaries, and the RTF coding is the costly part of reading and writing a format file.
class PLM_EXPORT PLMCompileFormatCodingCache {
public:
    PLMCompileFormatCodingCache();
    ~PLMCompileFormatCodingCache();
    PLMCompileFormatCodingCache(const PLMCompileFormatCodingCache&) = delete;
    PLMCompileFormatCodingCache& operator=(const PLMCompileFormatCodingCache&) = delete;

    // The cache in force on this thread, or null.
    static PLMCompileFormatCodingCache* current();

    platform::XMLElement elementForTextAttributes(const platform::Attributes& attributes, const QString& name);
    std::optional<platform::Attributes> textAttributesForElement(const platform::XMLElement& element);

private:
    struct Data;
    std::unique_ptr<Data> d;
    PLMCompileFormatCodingCache* m_previous = nullptr;
};

namespace PLMCompileFormatElementCoding {

// The text form of a value of a text form (booleans, numbers, names, texts, colours).
PLM_EXPORT QString textForValue(const PLMCompileFormatOption& option, const QVariant& value);
// The value of a text of a text form.
PLM_EXPORT QVariant valueForText(const PLMCompileFormatOption& option, const QString& text);

} // namespace PLMCompileFormatElementCoding
