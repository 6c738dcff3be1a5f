#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/text/AttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QStringList>
#include <QVariantList>
#include <optional>

// Values stored as whole XML elements: fonts, print settings, expanded outline items, formatted text, text
// attributes and paragraph styles. Every writer takes the value (nothing for a null value) and an element
// name (empty: the writer's default name) and answers a new element; every reader takes an element
// (possibly null) and answers the value or the stated default. The element layouts are stored in project
// files.
//
// Formatted text and text attributes carry project-package RTF through the installed JXXMLRTFCodec.

// "Font": the PostScript name as text, `Size`, and `SmallCaps` for small capitals. A null font is written
// as Helvetica 12. Reading a null element, or one without a name or size, gives the user's font; a name
// that no installed font answers to gives nothing. Fonts carry lower-case small capitals only (QFont's
// SmallCaps), so "All" and "Lower" read as small capitals, "Upper" and `NumberCase` are read and dropped.
JX_EXPORT platform::XMLElement JXXMLElementFromFont(const std::optional<QFont>& font, const QString& elementName = {});
JX_EXPORT std::optional<QFont> JXFontFromXMLElement(const platform::XMLElement& element);

// "PrintSettings": paper size, margins, paper name, orientation, pagination, scale and centring as
// attributes, then the collating, page order, header-and-footer and page-count settings the setup's
// dictionary holds. Reading starts from the shared print setup and changes what the element holds.
JX_EXPORT platform::XMLElement JXXMLElementFromPrintInfo(
    const std::optional<platform::PrintInfo>& printInfo, const QString& elementName = {});
JX_EXPORT platform::PrintInfo JXPrintInfoFromXMLElement(const platform::XMLElement& element);

// "ExpandedState": one "ItemID" child per identifier (strings as they are, numbers as their decimal text,
// anything else skipped); reading takes the text of every child element, whatever its name.
JX_EXPORT platform::XMLElement JXXMLElementFromOutlineExpandedState(
    const QVariantList& identifiers, const QString& elementName = {});
JX_EXPORT QStringList JXOutlineExpandedStateFromXMLElement(const platform::XMLElement& element);

// "RTF": one CDATA section holding the project-package RTF, led by "[STYLES]...[/STYLES]" when the text
// uses styles. The older hexadecimal form is read too. Reading gives an empty text for anything unreadable.
JX_EXPORT platform::XMLElement JXXMLElementFromAttributedString(
    const std::optional<platform::AttributedString>& text, const QString& elementName = {});
JX_EXPORT platform::AttributedString JXAttributedStringFromXMLElement(const platform::XMLElement& element);

// "RTFTextAttributes": the formatted text "Attributes" carrying the attributes; reading gives the
// attributes of its first character, nothing for an empty text.
JX_EXPORT platform::XMLElement JXXMLElementFromTextAttributes(
    const std::optional<platform::Attributes>& attributes, const QString& elementName = {});
JX_EXPORT std::optional<platform::Attributes> JXTextAttributesFromXMLElement(const platform::XMLElement& element);
// "TextFormatData": the same RTF (without a styles string) as hexadecimal text.
JX_EXPORT platform::XMLElement JXXMLElementWithHexadecimalDataFromTextAttributes(
    const std::optional<platform::Attributes>& attributes, const QString& elementName = {});
JX_EXPORT std::optional<platform::Attributes> JXTextAttributesFromHexadecimalDataInXMLElement(
    const platform::XMLElement& element);

// "RTFParagraphStyle": text attributes holding only the paragraph style; reading gives the default
// paragraph style when there is none.
JX_EXPORT platform::XMLElement JXXMLElementFromParagraphStyle(
    const std::optional<platform::ParagraphStyle>& style, const QString& elementName = {});
JX_EXPORT platform::ParagraphStyle JXParagraphStyleFromXMLElement(const platform::XMLElement& element);
JX_EXPORT platform::XMLElement JXXMLElementWithHexadecimalDataFromParagraphStyle(
    const std::optional<platform::ParagraphStyle>& style, const QString& elementName = {});
JX_EXPORT platform::ParagraphStyle JXParagraphStyleFromHexadecimalDataInXMLElement(const platform::XMLElement& element);
