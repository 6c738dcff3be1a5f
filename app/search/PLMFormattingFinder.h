#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"

#include <QColor>
#include <QList>
#include <QString>

// What Find by Formatting looks for: the find type (the tags of the panel's pop-up) and the options of its
// page, read from the panel before each search.
struct PLM_EXPORT PLMFormattingFindCriteria {
    enum FindType {
        Highlights = 0,
        LinkedComments = 1,
        InlineAnnotations = 2,
        InlineFootnotes = 3,
        RevisionColors = 4,
        TextColors = 5,
        Links = 6,
        PreservedFormatting = 7,
        CharacterFormatting = 8,
        Style = 9,
        Images = 10,
        Tables = 11,
    };
    int findType = Highlights;
    // Text a match must contain (case-insensitive); empty: any.
    QString containingText;
    // Highlight and text colours: limited to the picker's colour when on and the colour is valid.
    bool limitColorSearch = false;
    QColor pickerColor;
    // 0 comments and footnotes, 1 comments only, 2 footnotes only.
    int commentType = 0;
    // 0 any annotation, 1 only the well's colour, 2 only other colours.
    int annotationLimit = 0;
    QColor annotationColor;
    // 0 any text colour, 1-5 the revision levels; the colours of the five levels (invalid: none), and
    // whether there is a project whose colours these are.
    int revisionLevel = 0;
    QList<QColor> revisionColors;
    bool hasProject = true;
    // 0 all links, 1 web links, 2 document links.
    int linkType = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool keepWithNext = false;
    // The selected style; a character style is matched on the character style ID.
    QString styleID;
    bool styleIsCharacterStyle = false;
};

namespace PLMFormattingFinder {

// The attribute whose runs a find type walks; empty for the types that walk all attributes (4 and 8).
PLM_EXPORT QString attributeNameForFindType(int findType);
PLM_EXPORT bool attributesMatchFindCriteria(
    const PLMFormattingFindCriteria& criteria, const platform::Attributes& attributes);
// An image attachment whose file name (else its preferred file name) contains the text.
PLM_EXPORT bool imageAttributes_matchImageName(const platform::Attributes& attributes, const QString& text);
// The next (or previous) matching run from the start range (not found: from the text's start or end); a
// table match is the whole table. Not found: {NotFound, 0}.
PLM_EXPORT platform::Range matchingFormatRangeInText_startRange_forward(const PLMFormattingFindCriteria& criteria,
    const platform::AttributedString& text, platform::Range startRange, bool forward);

} // namespace PLMFormattingFinder
