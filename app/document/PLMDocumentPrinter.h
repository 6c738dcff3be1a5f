#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/AttributedString.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class PLMDocumentPrintingSource;
class PLMProjectPort;
class QWidget;

// Prints what the focused editor shows with the project's page layout options and print settings: text
// and outlines through the page view, pictures, PDF files page by page, and the corkboard's cards. Builds
// the printed outline and the printed card texts.
class PLM_EXPORT PLMDocumentPrinter {
public:
    explicit PLMDocumentPrinter(PLMProjectPort& document);

    // The options read afresh from the project's file.
    QVariantMap pageLayoutAttributes() const;
    // The project's print settings (the application's when the project keeps none).
    platform::PrintInfo projectPrintInfo() const;
    // The project's print settings with the options' margins in points and the scale 1.
    platform::PrintInfo printInfoModifiedForPrinting() const;
    QFont outlinerPrintingFont() const;

    // The printed outline of the source's shown items; nothing when it shows none.
    std::optional<platform::AttributedString> outlinePrintingText(const PLMDocumentPrintingSource& source);
    // One printed card: its picture, or title, keywords and synopsis.
    platform::AttributedString indexCardPrintingTextForBinderDocument_cardNumber(
        const PLMBinderDocumentPointer& item, qint64 number);
    // The texts of the cards in order, numbered over all cards; cards without synopsis left out when the
    // options say so (their numbers are not given to others).
    QList<platform::AttributedString> indexCardPrintingTexts(const PLMBinderDocumentList& cards);
    // Print settings of index cards: landscape when forced, the paper of the project, no margins, centred.
    platform::PrintInfo indexCardPrintInfo() const;

    // The Print command: beeps when the source cannot print; else runs the job for its type. False when
    // nothing was printed (cancelled, nothing printable, or the file could not be written).
    bool printCurrentDocument(PLMDocumentPrintingSource* source, QWidget* parent = nullptr);

    // Jobs save this PDF file instead of showing the print dialog (empty: the dialog).
    void setSavingPath(const QString& path) { m_savingPath = path; }
    const QString& savingPath() const { return m_savingPath; }

private:
    platform::PrintInfo withDisposition(platform::PrintInfo info) const;
    bool printText(PLMDocumentPrintingSource& source, const QVariantMap& attributes, QWidget* parent);
    bool printOutline(PLMDocumentPrintingSource& source, const QVariantMap& attributes, QWidget* parent);
    bool printImage(PLMDocumentPrintingSource& source, const QVariantMap& attributes, QWidget* parent);
    bool printPDF(PLMDocumentPrintingSource& source, QWidget* parent);
    bool printIndexCards(PLMDocumentPrintingSource& source, const QVariantMap& attributes, QWidget* parent);
    bool printWebArchive(PLMDocumentPrintingSource& source, const QVariantMap& attributes, QWidget* parent);

    PLMProjectPort& m_document;
    QString m_savingPath;
};
