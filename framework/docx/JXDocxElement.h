#pragma once

#include "framework/AppKitExport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <utility>

// One element of a package part as the DOCX writer builds it: a qualified name, attributes in the order
// added, child elements and, for leaves such as w:t, a text. A body holds hundreds of thousands of these,
// so they are plain values serialised in one pass rather than nodes of the general XML layer.
class JX_EXPORT JXDocxElement {
public:
    JXDocxElement() = default;
    explicit JXDocxElement(QByteArray name)
        : m_name(std::move(name))
    {
    }
    JXDocxElement(QByteArray name, QString text)
        : m_name(std::move(name))
        , m_text(std::move(text))
    {
    }
    // A name written in the code is referred to where it is, not copied: a body makes hundreds of thousands.
    template <std::size_t N>
    explicit JXDocxElement(const char (&name)[N])
        : m_name(QByteArray::fromRawData(name, qsizetype(N - 1)))
    {
    }
    template <std::size_t N>
    JXDocxElement(const char (&name)[N], QString text)
        : m_name(QByteArray::fromRawData(name, qsizetype(N - 1)))
        , m_text(std::move(text))
    {
    }

    // Appends an attribute; answers the element, so attributes chain.
    JXDocxElement& attribute(const QByteArray& name, const QString& value);
    JXDocxElement& attribute(const QByteArray& name, qint64 value);
    template <std::size_t N> JXDocxElement& attribute(const char (&name)[N], const QString& value)
    {
        return attribute(QByteArray::fromRawData(name, qsizetype(N - 1)), value);
    }
    template <std::size_t N> JXDocxElement& attribute(const char (&name)[N], qint64 value)
    {
        return attribute(QByteArray::fromRawData(name, qsizetype(N - 1)), value);
    }
    void append(JXDocxElement child) { m_children.append(std::move(child)); }
    void append(const QList<JXDocxElement>& children) { m_children.append(children); }

    const QByteArray& name() const { return m_name; }
    const QString& text() const { return m_text; }
    const QList<JXDocxElement>& children() const { return m_children; }
    bool hasChildren() const { return !m_children.isEmpty(); }
    // The value of an attribute, or a null string.
    QString attributeValue(const QByteArray& name) const;
    // The first child of that name, or nullptr.
    const JXDocxElement* child(const QByteArray& name) const;

    // The root element of a part declaring the namespaces of the prefixes (w, r, mc, w14 ...) and, when not
    // empty, the prefixes a reader may ignore.
    static JXDocxElement partRoot(const QByteArray& name, const QList<QByteArray>& prefixes, const QString& ignorable);

    // The element's markup: empty elements self-closed, no indentation, text and values escaped.
    void appendXML(QByteArray& out) const;
    // Its start tag alone, with its attributes (a part written element by element: the children follow, then
    // the end tag).
    void appendStartTag(QByteArray& out) const;
    void appendEndTag(QByteArray& out) const { out.append("</").append(m_name).append('>'); }
    // A text as element content: UTF-8, the characters XML reserves replaced.
    static void appendEscapedText(QByteArray& out, QStringView text);
    // The XML declaration a whole part starts with.
    static void appendDeclaration(QByteArray& out);
    // A whole part: the XML declaration (version 1.0, UTF-8, standalone) and the element.
    QByteArray documentData() const;

private:
    // Writes the markup into a part's buffer (JXDocxElement.cpp).
    template <class Buffer> void writeXML(Buffer& buffer) const;

    QByteArray m_name;
    QList<std::pair<QByteArray, QString>> m_attributes;
    QList<JXDocxElement> m_children;
    QString m_text;
};
