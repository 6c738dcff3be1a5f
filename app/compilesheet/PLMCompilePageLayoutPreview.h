#pragma once

#include "app/PlumenerExport.h"
#include "app/controls/PLMPageLayoutPreviewPages.h"
#include "framework/pagelayout/JXPrintInfoPreviewView.h"

#include <QPointer>
#include <QToolButton>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class PLMCompileDraftHelper;
class PLMOptionsRecord;
class PLMCompileDraftSheetHost;
class QWidget;

namespace platform {
class Popover;
}

// The compile window's page layout preview: the kinds of page the chosen format gives different headers and
// footers (first pages, new pages, recto and verso, back matter), each with its header and footer texts as
// they would print, and the popover of the page preview view that steps through them.
class PLM_EXPORT PLMCompilePageLayoutPreview : public PLMPageLayoutPreviewPages {
public:
    explicit PLMCompilePageLayoutPreview(PLMCompileDraftSheetHost& sheet);
    ~PLMCompilePageLayoutPreview() override;

    // The button that shows the popover.
    QToolButton* makeButton(QWidget* parent);
    QToolButton* button() const { return m_button; }

    // One entry per kind of page: "leftHeader" ... "rightFooter" (attributed texts, where the format has a
    // text), "description" and, for verso pages, "isVerso". The engine is given the window's options.
    static QVariantList pageLayoutPreviewListForFormatCompileOptions_fileType_compileDraftHelper(
        const QVariantMap& formatOptions, quint64 fileType, PLMCompileDraftHelper& engine);
    // With an engine of its own for the window's project (also what the format editor asks).
    QVariantList pageLayoutPreviewListForFormatCompileOptions_fileType(
        const QVariantMap& formatOptions, quint64 fileType) const;
    static void addHeaderFootersToPageLayoutPreview_keys_tempCompileHelper_formatCompileOptions_pageNumber(
        QVariantMap& entry, const QStringList& keys, PLMCompileDraftHelper& engine, const QVariantMap& formatOptions,
        qint64 pageNumber);

    // The list and the view follow the window's format, type and printer's marks.
    void updatePageLayoutPreview();
    void printerMarksSettingChanged();
    void showPageLayoutPreviewPopover(QWidget* button);
    JXPrintInfoPreviewView* previewView() const { return m_view; }
    platform::Popover* popover() const { return m_popover.get(); }
    // Whether the type has page settings (print, PDF, Final Draft and the full rich-text ones).
    bool supportsPageLayout() const { return m_supportsPageLayout; }

private:
    PLMCompileDraftSheetHost& m_sheet;
    std::unique_ptr<QWidget> m_popoverView;
    QPointer<JXPrintInfoPreviewView> m_view;
    std::unique_ptr<platform::Popover> m_popover;
    QPointer<QToolButton> m_button;
    bool m_supportsPageLayout = false;
    // The project options whose printer's marks box the preview follows.
    std::weak_ptr<PLMOptionsRecord> m_observedOptions;
    QMetaObject::Connection m_marksConnection;
};
