#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QMap>
#include <QString>

// The script elements a typed screenplay's lines are classified into (the keys of element attributes).
inline const QString JXPlainTextScreenplaySceneHeading = QStringLiteral("SceneHeading");
inline const QString JXPlainTextScreenplayAction = QStringLiteral("Action");
inline const QString JXPlainTextScreenplayCharacter = QStringLiteral("Character");
inline const QString JXPlainTextScreenplayParenthetical = QStringLiteral("Parenthetical");
inline const QString JXPlainTextScreenplayDialogue = QStringLiteral("Dialogue");
inline const QString JXPlainTextScreenplayTransition = QStringLiteral("Transition");
inline const QString JXPlainTextScreenplayShot = QStringLiteral("Shot");

// A screenplay typed as plain text, where only indentation and capitals show what each line is (scene
// headings and action at the left margin; characters, parentheticals and dialogue indented; transitions in
// capitals), as formatted script text.
namespace JXAttributedStringPlainTextScreenplay {

// Text attributes (font and paragraph style) by element name.
using ScriptElementAttributes = QMap<QString, platform::Attributes>;

// A non-blank line: its text without the spaces and tabs around it, and its indentation (spaces and tabs
// before it, one each). Lines at one indentation without a blank line between them are one line.
struct ScreenplayLine {
    QString string;
    qsizetype level = 0;
    bool operator==(const ScreenplayLine&) const = default;
};
struct ScreenplayElement {
    QString string;
    QString type;
    bool operator==(const ScreenplayElement&) const = default;
};

// The lines, and the smallest and largest indentation (1000 and 0 without a non-blank line).
JX_EXPORT QList<ScreenplayLine> screenplayLinesInfoFromString_leftMostLevel_rightMostLevel(
    const QString& text, qsizetype* leftMostLevel, qsizetype* rightMostLevel);
// Each line with its element.
JX_EXPORT QList<ScreenplayElement> screenplayLinesAndElementTypesFromString(const QString& text);
// One paragraph per element, in the caller's attributes for its element or else the built-in ones.
JX_EXPORT platform::MutableAttributedString attributedStringFromScreenplayLinesAndTypes_scriptElementAttributes(
    const QList<ScreenplayElement>& elements, const ScriptElementAttributes& attributes);
JX_EXPORT platform::MutableAttributedString attributedStringWithPlainTextScreenplayString_scriptElementAttributes(
    const QString& text, const ScriptElementAttributes& attributes);
JX_EXPORT platform::MutableAttributedString initWithPlainTextScreenplayString_scriptElementAttributes(
    const QString& text, const ScriptElementAttributes& attributes);
// The formatted text cut before every line of the element (the lines before the first such line make a
// text of their own); empty texts are left out.
JX_EXPORT QList<platform::MutableAttributedString>
scriptComponentTextsFromPlainTextScreenplayString_scriptElementAttributes_separatedByElement(
    const QString& text, const ScriptElementAttributes& attributes, const QString& separatingElement);
// The built-in attributes: Courier 12 (else Courier New 12, else the user's font) with each element's
// alignment, spacing and indents.
JX_EXPORT ScriptElementAttributes defaultPlainTextScreenplayElementAttributes();

} // namespace JXAttributedStringPlainTextScreenplay
