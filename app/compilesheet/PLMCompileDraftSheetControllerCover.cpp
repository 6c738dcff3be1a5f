// The compile window's cover tab, its e-book contents tab and the options tab's help popovers: made with the
// window and following the output type, the format, the front matter and the settings read.
#include "app/compilesheet/PLMCompileDraftSheetController.h"

#include "app/compilesheet/PLMCompileContentsPane.h"
#include "app/compilesheet/PLMCompileCoverPane.h"
#include "app/compilesheet/PLMCompileEBookContentsPane.h"
#include "app/compilesheet/PLMCompileFrontAndBackMatter.h"
#include "app/compilesheet/PLMCompileHelpPopovers.h"
#include "app/compilesheet/PLMCompileOptionsPane.h"

#include <QStackedWidget>

void PLMCompileDraftSheetController::buildCoverAndContentsViews()
{
    if (m_coverPane)
        return;
    m_coverPane = std::make_unique<PLMCompileCoverPane>(*this);
    m_coverPane->buildViews(*m_optionsTabView->widget(CoverTab));
    m_eBookContentsPane = std::make_unique<PLMCompileEBookContentsPane>(*this);
    m_eBookContentsPane->buildViews(*m_optionsTabView->widget(ToCTab));
    updateEbookOrPandocToCView();
    m_optionsHelp = std::make_unique<PLMCompileOptionsHelp>();
    m_optionsHelp->installHelpButtons(*m_optionsPane);
    // The cover may be the front matter's first image.
    m_contentsPane->frontAndBackMatter().frontMatterChanged = [this] {
        if (m_coverPane)
            m_coverPane->updateEBookCoverImage();
    };
}

void PLMCompileDraftSheetController::coverAndContentsDidChange(bool settingsWereRead)
{
    if (!m_coverPane || !mainDocument())
        return;
    if (settingsWereRead) {
        m_coverPane->synchronize();
        m_eBookContentsPane->synchronize();
    } else {
        m_coverPane->fileTypeOrFormatDidChange();
    }
}
