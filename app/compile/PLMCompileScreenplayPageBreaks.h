#pragma once

#include "app/PlumenerExport.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"

class JXPageLayoutView;
namespace platform {
class LayoutManager;
class TextStorage;
} // namespace platform

// One pass over the laid-out pages of a printed screenplay: where a speech runs on to the next page the MORE
// text goes at the foot and the cue is repeated with the CONT'D text atop the next page; dialogue that opens a
// page gets its cue again; a cue alone at a page foot moves down to its dialogue; pages break at sentence
// starts and keep two lines of a paragraph together when asked. Every change goes into the view's text
// storage (inserted text, page-break characters) and later pages see the new layout.
class PLM_EXPORT PLMCompileScreenplayPageBreaks {
public:
    struct Options {
        QString characterElementName;
        QString dialogueElementName;
        QString parentheticalElementName; // empty: no paragraph counts as a parenthetical
        QString moreText; // empty: CONT'D only
        QString contdText; // empty: the cue is repeated as it is
        bool characterAndDialogueOnSameLine = false;
        bool avoidWidowsAndOrphans = false;
        bool avoidSplittingSentences = false;
    };
    // Element types of the splitting operations.
    enum ElementType { Dialogue = 0, Parenthetical = 1, CueSharingLine = 2 };

    // A speech's character cue: the name, the colon or separator after it, the parenthetical on its line, and
    // where the name starts (NotFound without a cue).
    struct Cue {
        platform::AttributedString name;
        platform::AttributedString suffix;
        platform::AttributedString extension;
        qsizetype location = platform::Range::NotFound;
    };

    PLMCompileScreenplayPageBreaks(
        JXPageLayoutView& view, const QList<QVariantMap>& elements, quint64 units, const Options& options);

    // The page pass; true when the text changed.
    bool insertMoresAndContdsIfNecessaryForScriptElementsInPrintView();

    // The MORE line (the default text when the option is empty) and the repeated cue, or the speech moved.
    bool insertMoreAndContdAcrossPagesForLastParagraphAtRange_textContainerRange_elementType(
        platform::Range paragraph, platform::Range page, ElementType type);
    bool insertContdOnlyOnNextPageForLastParagraphAtRange_textContainerRange_elementType(
        platform::Range paragraph, platform::Range page, ElementType type);
    Cue previousAttributedCharacterNameFromRange(platform::Range range) const;
    void insertCharacterNameAndContdAtIndex(qsizetype index, const Cue& cue);
    qsizetype endOfSentenceBeforeCharacterIndex_textContainerStart_avoidWidowsAndOrphans_shouldMoveParagraphDown(
        qsizetype index, qsizetype pageStart, bool avoidWidows, bool* moveDown);
    bool handleScriptwritingWidowsAndOrphansForTextContainerRange(platform::Range page);

private:
    enum class Role { Other, Cue, Dialogue, Parenthetical };
    const QString& string() const;
    platform::ParagraphBounds paragraphAt(qsizetype index) const;
    Role roleOfParagraphAt(qsizetype paragraphStart) const;
    bool isListOrTableParagraphAt(qsizetype paragraphStart) const;
    platform::Range pageRange(qint64 page) const;
    qint64 pageOfCharacter(qsizetype index) const;
    qsizetype linesInRange(platform::Range range) const;
    // The first character of the line that holds the character.
    qsizetype lineStartForCharacter(qsizetype index) const;
    // A page break at the index in the attributes of the character that follows it (the paragraph's style).
    void insertPageBreakAtIndex(qsizetype index);
    void removeKeepWithNext(platform::Range range);
    void insertMoreAtIndex(qsizetype index, bool leadingNewline, const Cue& cue);
    void insertContdAtIndex(qsizetype index, const Cue& cue);
    int elementIndexForTitle(const QString& title) const;

    JXPageLayoutView& m_view;
    platform::TextStorage& m_storage;
    platform::LayoutManager& m_layout;
    QList<QVariantMap> m_elements;
    JXScreenplayTextHelper m_helper;
    Options m_options;
};
