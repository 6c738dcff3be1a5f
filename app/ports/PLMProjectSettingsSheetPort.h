// What the project document asks of its project settings sheet (`PLMProjectSettingsSheetController`, which the
// project settings panes make through the maker they install): filling it from the project, choosing its pane
// and showing it on the project window.
#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

class PLM_EXPORT PLMProjectSettingsSheetPort {
public:
    virtual ~PLMProjectSettingsSheetPort();

    // Fills every pane from the project.
    virtual void synchronizeWithMainDocument() = 0;
    // A negative index keeps the pane shown last.
    virtual void showTab(qint64 index) = 0;
    virtual void showCustomMetaDataEditorForKey(const QString& identifier) = 0;
    // Shows the sheet on the window, or as a window of its own without one.
    virtual void beginSheetOnWindow(QWidget* parentWindow) = 0;

    // Makes a project's sheet when it is first asked for; the project settings panes install the maker as their
    // library loads and at launch. Without one the project has no settings sheet to show.
    using Maker = std::function<std::shared_ptr<PLMProjectSettingsSheetPort>()>;
    static void setMaker(Maker maker);
    static const Maker& maker();
};
