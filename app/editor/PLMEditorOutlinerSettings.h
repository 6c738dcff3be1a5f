#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/NotificationCenter.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class PLMEditorSubviewOwner;
class PLMGroupViewController;

// The outliner settings of an editor pane as one dictionary ({"PLMOutlinerColumnWidths" (only with more than
// one column), "PLMOutlinerColumnOrder" and the five display flags}, as window layouts store them), showing
// only some columns, and keeping the outliner's column layout and expanded rows saved as they change.
class PLM_EXPORT PLMEditorOutlinerSettings {
public:
    struct Hooks {
        // The pane's outliner, null while it is not made.
        std::function<PLMGroupViewController*()> outlinerIfMade;
        std::function<QString()> outlinerColumnWidthsAutosaveName;
    };

    PLMEditorOutlinerSettings(PLMEditorSubviewOwner& pane, Hooks hooks);

    QVariantMap currentOutlinerSettings() const;
    void loadOutlinerSettings(const QVariantMap& settings);
    void showOnlyColumnsWithIdentifiers(const QStringList& identifiers);
    void showCenteredTitleAndSynopsisColumnOnly();
    bool isRestoringOutlinerSettings() const { return m_isRestoringOutlinerSettings; }
    void saveVisibleOutlinerColumnsState();
    void outlinerColumnsStateDidChange(const platform::Notification& notification);
    void outlinerStateDidChange(const platform::Notification& notification);

private:
    PLMEditorSubviewOwner& m_pane;
    Hooks m_hooks;
    bool m_isRestoringOutlinerSettings = false;
};
