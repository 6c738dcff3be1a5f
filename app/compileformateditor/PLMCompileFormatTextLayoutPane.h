#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <QPointer>
#include <memory>

class QTabWidget;

namespace platform {
class Popover;
} // namespace platform

// The "Text Layout" pane: layout options of the whole compiled document, with a tab for the e-book and HTML
// options and a popover of the screenplay options.
class PLM_EXPORT PLMCompileFormatTextLayoutPane : public PLMCompileFormatOptionsPane {
public:
    enum Tab { GeneralTab = 0, EbookTab = 1, HTMLTab = 2 };

    explicit PLMCompileFormatTextLayoutPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatTextLayoutPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override;
    void fileTypeDidChange() override;

    void showAltBlankLineHelpPopover();
    void showScreenplayLayoutOptionsPopover();
    QTabWidget* tabView() const { return m_tabs; }

private:
    std::unique_ptr<QWidget> makeGeneralTab();
    std::unique_ptr<QWidget> makeEbookTab();
    std::unique_ptr<QWidget> makeHTMLTab();

    QPointer<QTabWidget> m_tabs;
    QPointer<QWidget> m_screenplayOptions;
    QPointer<QWidget> m_screenplayButton;
    std::unique_ptr<platform::Popover> m_screenplayPopover;
};
