#pragma once

#include "app/PlumenerExport.h"
#include "app/import/PLMOutlineEntries.h"
#include "app/importpanels/PLMImportSplitting.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QVariantList>
#include <QWidget>
#include <memory>
#include <optional>

class PLMImportPanelsController;
class PLMProjectPort;

// User defaults of the split options.
inline const QString PLMImportAndSplitSeparator = QStringLiteral("PLMImportAndSplitSeparator");
inline const QString PLMImportAndSplitScriptSeparator = QStringLiteral("PLMImportAndSplitScriptSeparator");

// Import and split: one file cut into several items at a separator, at the outline levels of rich text, at
// Markdown headings, at a script element of FDX or FCF, into Fountain scenes, or into an OPML outline's
// items. Its options are the open panel's accessory view; main thread only.
class PLM_EXPORT PLMImportSplitter : public PLMImportSplitting {
public:
    explicit PLMImportSplitter(PLMImportPanelsController& controller);
    ~PLMImportSplitter() override;

    // Installs the maker that gives every import controller its splitter.
    static void install();

    QWidget* accessoryView() override;
    void selectOptionsForFile(const QString& path) override;
    PLMBinderDocumentList importAndSplitFile_intoParent_atIndex(
        const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index) override;

    // --- The options (the view is made on first use) ---------------------------------------------------------
    QTabWidget* importSplitAtTabView();
    // Rich text: split by outline levels (else at the separator); plain text: by Markdown headings.
    bool splitsRichTextByOutline();
    void setSplitsRichTextByOutline(bool outline);
    bool splitsPlainTextByMarkdownHeadings();
    void setSplitsPlainTextByMarkdownHeadings(bool headings);
    void setOutlineDeletesTitles(bool deletes);
    void setConvertsMarkdown(bool convert);
    // The separators of files that are neither rich nor plain text, of rich text and of plain text.
    void setSeparators(const QString& generic, const QString& richText, const QString& plainText);
    // The pop-up's element by its FCF number.
    void selectScriptSeparatorElement(qint64 tag);
    // Enables the controls that the chosen rows use.
    void changeImportAndSplitOption();
    static QString importAndSplitScriptElementNameFromLocalizedName(const QString& name);

    // --- The splits ----------------------------------------------------------------------------------------
    PLMBinderDocumentList importMultiMarkdownFile_intoParent_atIndex(
        const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index);
    // The text to cut (converted when asked); nothing when the file is not UTF-8.
    std::optional<platform::MutableAttributedString> convertedMultiMarkdownAttributedStringFromFile(
        const QString& path);
    PLMBinderDocumentList importRichTextOutlineFromFile_intoParent_atIndex(
        const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index);

    // The message of the last alert an import and split showed; null when none.
    QString lastAlertMessage() const { return m_lastAlertMessage; }

private:
    void makeAccessoryView();
    PLMProjectPort& project() const;
    PLMBinderDocumentList separatorSplit(const QString& path, const QString& separator);
    PLMBinderDocumentList FCFSplit(const QString& path);
    PLMBinderDocumentList FDXSplit(const QString& path);
    PLMBinderDocumentList fountainSplit(const QString& path);
    // Writes the item's text, search strings and synopsis; false when its text could not be written.
    bool writeItem(const PLMBinderDocumentPointer& item, const platform::AttributedString& text,
        const QString& sourcePath, const QString& synopsis = QString());
    // Makes, writes and places the entries' items; stops at the first that cannot be written and says so.
    PLMBinderDocumentList insertOutlineEntries(const QList<PLMOutlineEntry>& entries, const QString& path,
        const PLMBinderDocumentPointer& parent, qsizetype index);
    void showAlert(const QString& title, const QString& message);

    PLMImportPanelsController& m_controller;
    std::unique_ptr<QWidget> m_accessoryView;
    QPointer<QTabWidget> m_tabView;
    QPointer<QPlainTextEdit> m_genericSeparatorTextView;
    QPointer<QRadioButton> m_rtfOutlineRow;
    QPointer<QRadioButton> m_rtfSeparatorRow;
    QPointer<QPlainTextEdit> m_rtfSeparatorTextView;
    QPointer<QLabel> m_rtfSplitLabel;
    QPointer<QCheckBox> m_rtfOutlineDeletesTitlesButton;
    QPointer<QRadioButton> m_plainTextHeadingsRow;
    QPointer<QRadioButton> m_plainTextSeparatorRow;
    QPointer<QPlainTextEdit> m_plainTextSeparatorTextView;
    QPointer<QLabel> m_plainTextSplitLabel;
    QPointer<QCheckBox> m_convertMarkdownSplitButton;
    QPointer<QComboBox> m_FCFSeparatorElementPopUp;
    QString m_lastAlertMessage;
    // The title page item the last split made, with the fields a Fountain compile writes for it.
    PLMBinderDocumentPointer m_titlePageItem;
    QVariantList m_titlePageFields;
};
