#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QtGlobal>

#include <utility>

// The inspector's collapsible sections and the sizes its split views give them. Sections come in pairs that
// share a split view (the synopsis card over the notes, the custom metadata over the keywords); the two of
// a pair are never both collapsed. The general metadata collapses alone.
class PLM_EXPORT PLMInspectorSections {
public:
    enum Section { Synopsis, Notes, GeneralMetaData, CustomMetaData, Keywords, SectionCount };

    // The least room each side of a divider keeps: the notes and metadata splits, the bookmarks split.
    static constexpr double StackedSectionMinimum = 75;
    static constexpr double BookmarksSplitMinimum = 50;

    // Rounds halves away from zero, as every size here does.
    static qint64 round(double value);
    // The synopsis card's height in index-card proportions: two thirds of the width, but at most half of
    // the split view's height less the divider.
    static qint64 indexCardHeight(double splitWidth, double splitHeight, double dividerThickness);
    // Two sections expanded together share the height evenly: the first's height (the second takes the rest
    // below the divider).
    static qint64 evenFirstHeight(double splitHeight, double dividerThickness);
    // The label and status pop-ups of the footer: x and width of each, a 3-point gap between them.
    struct FooterHalves {
        qint64 labelX = 0, labelWidth = 0, statusX = 0, statusWidth = 0;
        bool operator==(const FooterHalves&) const = default;
    };
    static FooterHalves footerHalves(double width);
    // Where a dragged divider may go, given the default limits and the split's minimum.
    static std::pair<double, double> dividerLimits(double proposedMin, double proposedMax, double minimum);
    // After the split view changed size, the first of two sections keeps its height within the limits.
    static double firstSectionHeightAfterResize(
        double firstHeight, double splitHeight, double dividerThickness, double minimum);

    bool isCollapsed(Section section) const { return m_collapsed[section]; }
    // Collapsing one of a pair while the other is collapsed expands the other first. Answers the sections
    // whose state changed, in the order they changed.
    QList<Section> toggle(Section section);
    void setCollapsed(Section section, bool collapsed);
    static Section partner(Section section);

private:
    bool m_collapsed[SectionCount] = {false, false, false, true, false};
};
