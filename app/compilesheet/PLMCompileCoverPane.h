#pragma once

#include "app/PlumenerExport.h"
#include "app/compilesheet/PLMCompileSheetMenuEntry.h"
#include "platform/appkit/Image.h"

#include <QDateTime>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class PLMBinderDocument;
class PLMCompileDraftSheetHost;
class QCheckBox;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

// The compile window's cover tab: an image item of the project (or the first image of the front matter) as
// the cover of PDF and e-book outputs, shown with the PDF page it will fill, and the cover options of the
// type. PDF keeps its own cover; every other type shares the e-book cover. The choices live in the window's
// project compile options.
class PLM_EXPORT PLMCompileCoverPane {
public:
    // The pop-up's two fixed entries, before the project's images.
    static inline const QString NoCover = QStringLiteral("None");
    static inline const QString FrontMatterCover = QStringLiteral("FrontMatter");

    explicit PLMCompileCoverPane(PLMCompileDraftSheetHost& sheet);
    ~PLMCompileCoverPane();
    PLMCompileCoverPane(const PLMCompileCoverPane&) = delete;
    PLMCompileCoverPane& operator=(const PLMCompileCoverPane&) = delete;

    // Builds the tab's views inside the page (once).
    void buildViews(QWidget& page);
    // The window read its settings again: binds to the new options and rebuilds the pop-up.
    void synchronize();
    // The output type or the format changed.
    void fileTypeOrFormatDidChange();

    // The option key that holds the cover of the output type.
    static QString coverKeyForFileType(quint64 type);
    QString currentCoverValue() const;

    // Rebuilds the pop-up: the two fixed entries, then the image items outside the draft and the trash (for
    // e-books only those whose file type has a MIME type), and selects the stored choice.
    void updateEBookCoverImageMenu();
    // The pop-up's action: stores the entry's choice under the type's cover key.
    void changeEBookCoverImageDocument(int index);
    // Shows the chosen cover (nothing for an item in the trash or without its file).
    void updateEBookCoverImage();
    // The paper and picture sizes under a PDF cover.
    void updatePDFCoverInfo();
    // The option panes under the image: the ePub pane, or the PDF information pane with the bleed pane
    // above it while printer's marks are on, or none.
    void updateCoverOptions();
    // The sheet with the cover's SVG code.
    void orderFrontSVGSheet();
    void endSVGSheet();

    const PLMCompileSheetMenuEntries& popUpEntries() const { return m_entries; }
    int selectedPopUpIndex() const { return m_selected; }
    // The item whose picture the tab shows, if any.
    std::shared_ptr<PLMBinderDocument> coverBinderDocument() const { return m_coverItem; }
    bool showsImage() const;
    // The panes under the image, top to bottom, and the distance from the image's bottom to the tab's.
    QStringList shownPaneNames() const;
    int imageBottomDistance() const { return m_imageBottomDistance; }
    QLabel* pdfCoverInfoLabel() const;
    QComboBox* popUp() const;
    QLineEdit* titleTextField() const;
    QCheckBox* artButton() const;
    QDialog* svgSheet() const;

private:
    QWidget* buildEPubPane(QWidget& parent);
    QWidget* buildPDFInfoPane(QWidget& parent);
    QWidget* buildPDFBleedPane(QWidget& parent);
    bool hasPane(QWidget* pane) const;
    void takePane(QWidget* pane);
    void putPaneAtBottom(QWidget* pane);
    void setImageBottomDistance(int distance);

    PLMCompileDraftSheetHost& m_sheet;
    PLMCompileSheetMenuEntries m_entries;
    int m_selected = 0;
    std::shared_ptr<PLMBinderDocument> m_coverItem;
    int m_imageBottomDistance = 20;
    platform::Image m_shownImage;
    QString m_shownImagePath;
    QDateTime m_shownImageModified;
    qint64 m_shownImageSize = -1;
    QMetaObject::Connection m_optionsConnection;

    QPointer<QWidget> m_holder;
    QPointer<QComboBox> m_popUp;
    QPointer<QWidget> m_imageView;
    QSpacerItem* m_imageBottomSpacer = nullptr;
    QVBoxLayout* m_panesLayout = nullptr;
    QPointer<QWidget> m_ePubPane;
    QPointer<QWidget> m_pdfInfoPane;
    QPointer<QWidget> m_pdfBleedPane;
    QPointer<QLabel> m_pdfCoverInfoLabel;
    QPointer<QWidget> m_coverItemOptions;
    QPointer<QLineEdit> m_titleTextField;
    QPointer<QCheckBox> m_artButton;
    QPointer<QDoubleSpinBox> m_bleedAmountField;
    QPointer<QDialog> m_svgSheet;
    QPointer<QPlainTextEdit> m_svgCodeTextView;
};
