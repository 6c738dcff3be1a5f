#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <memory>

class QWidget;

// One option pane of the compile format editor, shown in the editor's tab view under its identifier
// ("SECTIONLAYOUTS", "SEPARATORS", ...). The editor makes each pane's view once, tells the panes when a format
// was loaded and when the shown output type changed, and asks them to commit before it saves or tests.
class PLM_EXPORT PLMCompileFormatEditorPane {
public:
    virtual ~PLMCompileFormatEditorPane() = default;
    virtual QString identifier() const = 0;
    // The pane's view; the editor's tab view takes it over.
    virtual std::unique_ptr<QWidget> makeView() = 0;
    // The edited options were replaced (after the output type was set).
    virtual void formatDidLoad() { }
    // The shown output type changed (also while a format loads).
    virtual void fileTypeDidChange() { }
    // Ends editing in progress and writes working copies back into the edited options.
    virtual void commitEditing() { }
    // The pane was chosen in the pane list.
    virtual void paneDidShow() { }
    // The pane list was rebuilt for the shown output type and lists this pane.
    virtual void paneWasListed() { }
    // The format's styles changed (one was added, renamed or deleted): pop-ups that offer them refresh.
    virtual void formatStylesDidChange() { }
};
