#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <memory>

// The "Processing" pane: a script, or a program at a path, run on the compiled file. The script and its
// shell are edited in a popover.
class PLM_EXPORT PLMCompileFormatProcessingPane : public PLMCompileFormatOptionsPane {
public:
    explicit PLMCompileFormatProcessingPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatProcessingPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override;
    void fileTypeDidChange() override;

    void showMMDPostProcessingScriptPopover();
    // The popover's content (made with the pane's view): the shell field and the script view.
    QWidget* scriptPopoverView() const { return m_scriptView; }

private:
    void updateEnabledControls();
    void refreshScript();

    QPointer<QWidget> m_scriptView;
    QPointer<QWidget> m_spacer;
    QPointer<QPlainTextEdit> m_scriptText;
};
