#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class PLMMediaWebViewing;
class QComboBox;

// The "Tables & Lists" pane of e-books: the styles of tables, numbered lists and bullets, with a preview
// page drawn with the style sheet they make. The preview's page and "style.css" live in a private folder
// made once per editor and removed with it.
class PLM_EXPORT PLMCompileFormatEbookTablesPane : public PLMCompileFormatOptionsPane {
public:
    explicit PLMCompileFormatEbookTablesPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatEbookTablesPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override { updateEbookTableAndListPreview(); }
    void paneWasListed() override { updateEbookListPopUps(); }

    // Offers the list styles of the output variant and edits that variant's keys.
    void updateEbookListPopUps();
    // Writes the preview's style sheet and page and shows or reloads them; false when they could not be
    // written (the preview is then empty).
    bool updateEbookTableAndListPreview();
    // The preview's style sheet for the format and output type.
    QString previewStylesheet() const;
    const std::optional<QString>& ebookTablePreviewTempFolder() const { return m_folderPath; }
    PLMMediaWebViewing* ebookTableAndListWebView() const;
    QComboBox* ebookNumberedListPopUp() const { return m_numberedPopUp; }
    QComboBox* ebookBulletsPopUp() const { return m_bulletsPopUp; }
    int previewLoadCount() const { return m_loads; }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::optional<QString> m_folderPath;
    // The view belongs to the pane's widget; the pointer holds while that widget lives.
    PLMMediaWebViewing* m_webView = nullptr;
    QPointer<QWidget> m_webViewWidget;
    QPointer<QComboBox> m_tablePopUp;
    QPointer<QComboBox> m_numberedPopUp;
    QPointer<QComboBox> m_bulletsPopUp;
    bool m_loaded = false;
    int m_loads = 0;
};
