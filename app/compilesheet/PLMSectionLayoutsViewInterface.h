#pragma once

// What the compile window uses of the view that draws the section layout boxes, and a stand-in that records
// what it was told until the view itself is built.

#include "app/PlumenerExport.h"

#include <QFont>
#include <optional>

class PLM_EXPORT PLMSectionLayoutsViewInterface {
public:
    virtual ~PLMSectionLayoutsViewInterface() = default;
    virtual void setSeparatorsFont(const std::optional<QFont>& font) = 0;
    virtual void setShowsTitles(bool shows) = 0;
    virtual void setAllowsSelection(bool allows) = 0;
    // Scrolls the boxes back to their top left corner.
    virtual void scrollToOrigin() = 0;
    // Asks the data source again for the boxes.
    virtual void reloadData() = 0;
};

class PLM_EXPORT PLMSectionLayoutsViewStandIn : public PLMSectionLayoutsViewInterface {
public:
    void setSeparatorsFont(const std::optional<QFont>& font) override { separatorsFont = font; }
    void setShowsTitles(bool shows) override { showsTitles = shows; }
    void setAllowsSelection(bool allows) override { allowsSelection = allows; }
    void scrollToOrigin() override { ++scrollsToOrigin; }
    void reloadData() override { ++reloads; }

    std::optional<QFont> separatorsFont;
    bool showsTitles = true;
    bool allowsSelection = true;
    int scrollsToOrigin = 0;
    int reloads = 0;
};
