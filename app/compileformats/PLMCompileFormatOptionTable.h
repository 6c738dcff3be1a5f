#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformats/PLMCompileFormatValueNames.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

// How a value is written in a compile format file, which also fixes its C++ type in the options:
enum class PLMCompileFormatValueForm {
    Boolean, // bool: "Yes" / "No", true only for "yes" in any case
    InvertedBoolean, // bool: the negated value as "Yes" / "No"
    OnOff, // bool: "On" / "Off", true only for "on" in any case
    Integer, // qint64: decimal text
    Real, // double: decimal text with at least one decimal
    PlainText, // QString: a text node, passed through validXMLString
    RawText, // QString: a text node, unfiltered (identifiers, the plain-text extension)
    CDATAText, // QString: one CDATA section
    ValueName, // qint64: by its name in a PLMCompileFormatNameTable
    Font, // QFont: a font element
    TextAttributes, // platform::Attributes: a text-attributes element
    RichText, // platform::AttributedString: a rich-text element
    Color, // QColor: "r g b"
    PrintSettings, // platform::PrintInfo: a print-settings element
    FileTypes, // QVariantList of qint64 compile file types
    Records, // QVariantList of QVariantMap
    Record, // QVariantMap
};

// What a reader stores when a value's place is missing from the file.
enum class PLMCompileFormatReadDefault {
    Value, // the entry's readDefaultValue
    NotStored, // nothing: the key then comes from the empty format options, or stays unset
    UserFont, // the user font at its standard size
    SystemFont12, // the system font at 12 points
    BlueColor, // the platform's blue
    DefaultPrintSettings, // a new default print setup
};

// One key: its name, its form in the file (and so its type in the options), its place in the file and what
// reading stores when that place is missing. A place is a path of element names from the element the key's
// table is relative to, the last step "@Name" for an attribute ("Footnotes/Font/@Override"); an empty place
// is that element's own text.
struct PLM_EXPORT PLMCompileFormatOption {
    QString key;
    PLMCompileFormatValueForm form = PLMCompileFormatValueForm::Boolean;
    QString place;
    QVariant readDefaultValue;
    PLMCompileFormatReadDefault readDefaultKind = PLMCompileFormatReadDefault::Value;
    PLMCompileFormatNameTable names = PLMCompileFormatNameTable::None;
    // The place's steps, split once.
    QStringList steps;

    // The value stored for a missing place; invalid for NotStored.
    QVariant readDefault() const;
    // The one C++ type of the key's values.
    QMetaType valueType() const;
};

// The table of every key of a compile format, in file order. It is the one description of the keys that the
// reader, the writer and the tests share.
namespace PLMCompileFormatOptionTable {

// The keys of the options dictionary; places relative to the root element `CompileFormat` (the first step
// names the section).
PLM_EXPORT const QList<PLMCompileFormatOption>& formatOptions();
// The keys of a section layout record other than its separators; places relative to its `Layout` element.
PLM_EXPORT const QList<PLMCompileFormatOption>& sectionLayoutOptions();
// The eight separator keys; places relative to a separator element (`Separators`, `FolderSeparators`,
// `TextSeparators`).
PLM_EXPORT const QList<PLMCompileFormatOption>& separatorOptions();
// The keys of a compile style record; places relative to its `Style` element.
PLM_EXPORT const QList<PLMCompileFormatOption>& styleOptions();
// The entry of a key of any of these tables; raises for a key none of them has.
PLM_EXPORT const PLMCompileFormatOption& option(const QString& key);

// The keys of the format options whose place lies below the path ("FootnotesAndComments",
// "PageSettings/HeadersAndFooters/StandardHeader"), in file order.
PLM_EXPORT QStringList keysUnder(const QString& path);

// The type of a form's values.
PLM_EXPORT QMetaType valueTypeForForm(PLMCompileFormatValueForm form);

// A new default print setup: the platform's defaults with the paper named ("Letter"), as a print-settings
// element always names it, so that the setup reads back equal.
PLM_EXPORT QVariant defaultPrintSettings();

} // namespace PLMCompileFormatOptionTable
