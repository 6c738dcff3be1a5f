#pragma once

#include "platform/text/MutableAttributedString.h"

#include <QStringList>
#include <initializer_list>
#include <string>

// Building attributed texts from pieces and describing them, for the tests of the text utilities.
namespace texttests {

struct Piece {
    QString text;
    platform::Attributes attributes;
};

inline platform::MutableAttributedString makeText(std::initializer_list<Piece> pieces)
{
    platform::MutableAttributedString text;
    for (const Piece& piece : pieces)
        text.append(platform::AttributedString(piece.text, piece.attributes));
    return text;
}

// A one-attribute dictionary {"A": value}.
inline platform::Attributes a(int value)
{
    return platform::Attributes {{QStringLiteral("A"), value}};
}

// "aa"{A=1} "bb"{}: each stored run with its text and its attributes (names sorted; values as text).
inline std::string describe(const platform::AttributedString& text)
{
    QStringList runs;
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        QStringList entries;
        for (const auto& [name, value] : text.runAttributes(run))
            entries.append(name + u'=' + value.toString());
        const platform::Range range = text.runRange(run);
        runs.append(
            u'"' + text.string().mid(range.location, range.length) + QStringLiteral("\"{") + entries.join(u',') + u'}');
    }
    return runs.join(u' ').toStdString();
}

} // namespace texttests
