/*
 * Holds the collapsed flags and the size arithmetic of the split views, free of widgets. The rule
 * that a pair is not collapsed together is kept by toggle; setCollapsed writes its flag without
 * looking at the partner.
 */
#include "app/inspector/PLMInspectorSections.h"

#include <QList>

#include <algorithm>
#include <cmath>

qint64 PLMInspectorSections::round(double value)
{
    return qint64(std::round(value)); // std::round takes halves away from zero
}

qint64 PLMInspectorSections::indexCardHeight(double splitWidth, double splitHeight, double dividerThickness)
{
    // With width 300, height 500 and divider 1 the card gets 200; at height 301 the half, 150,
    // wins.
    return std::min(round(2.0 * splitWidth / 3.0), round((splitHeight - dividerThickness) / 2.0));
}

qint64 PLMInspectorSections::evenFirstHeight(double splitHeight, double dividerThickness)
{
    return round((splitHeight - dividerThickness) / 2.0);
}

PLMInspectorSections::FooterHalves PLMInspectorSections::footerHalves(double width)
{
    const qint64 half = round((width - 3) / 2.0);
    return {0, half, half + 3, qint64(width) - 3 - half};
}

std::pair<double, double> PLMInspectorSections::dividerLimits(double proposedMin, double proposedMax, double minimum)
{
    return {proposedMin + minimum, proposedMax - minimum};
}

double PLMInspectorSections::firstSectionHeightAfterResize(
    double firstHeight, double splitHeight, double dividerThickness, double minimum)
{
    // A first height of 400 in a 450 split with divider 1 and minimum 75 becomes 374. In a split
    // too short for both, the first section's minimum wins.
    return std::max(minimum, std::min(firstHeight, splitHeight - minimum - dividerThickness));
}

PLMInspectorSections::Section PLMInspectorSections::partner(Section section)
{
    switch (section) {
    case Synopsis:
        return Notes;
    case Notes:
        return Synopsis;
    case CustomMetaData:
        return Keywords;
    case Keywords:
        return CustomMetaData;
    default:
        return section;
    }
}

void PLMInspectorSections::setCollapsed(Section section, bool collapsed)
{
    m_collapsed[section] = collapsed;
}

QList<PLMInspectorSections::Section> PLMInspectorSections::toggle(Section section)
{
    QList<Section> changed;
    const Section other = partner(section);
    // From the initial state, toggling Keywords expands CustomMetaData first and answers both, in
    // that order.
    if (!m_collapsed[section] && other != section && m_collapsed[other]) {
        m_collapsed[other] = false;
        changed.append(other);
    }
    m_collapsed[section] = !m_collapsed[section];
    changed.append(section);
    return changed;
}
