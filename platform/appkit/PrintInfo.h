#pragma once

#include "platform/PlatformExport.h"

#include <QMetaType>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

namespace platform {

enum class PaperOrientation { Portrait = 0, Landscape = 1 };
// The platform's pagination modes, with their values.
enum class PaginationMode { Automatic = 0, Fit = 1, Clip = 2 };

// Keys of a print setup's dictionary, with the platform's documented texts.
inline const QString PrintPaperName = QStringLiteral("NSPaperName");
inline const QString PrintPaperSize = QStringLiteral("NSPaperSize");
inline const QString PrintOrientation = QStringLiteral("NSOrientation");
inline const QString PrintScalingFactor = QStringLiteral("NSScalingFactor");
inline const QString PrintLeftMargin = QStringLiteral("NSLeftMargin");
inline const QString PrintRightMargin = QStringLiteral("NSRightMargin");
inline const QString PrintTopMargin = QStringLiteral("NSTopMargin");
inline const QString PrintBottomMargin = QStringLiteral("NSBottomMargin");
inline const QString PrintHorizontallyCentered = QStringLiteral("NSHorizontallyCentered");
inline const QString PrintVerticallyCentered = QStringLiteral("NSVerticallyCentered");
inline const QString PrintHorizontalPagination = QStringLiteral("NSHorizonalPagination");
inline const QString PrintVerticalPagination = QStringLiteral("NSVerticalPagination");
inline const QString PrintMustCollate = QStringLiteral("NSMustCollate");
inline const QString PrintReversePageOrder = QStringLiteral("NSReversePageOrder");
inline const QString PrintHeaderAndFooter = QStringLiteral("NSPrintHeaderAndFooter");
inline const QString PrintPagesAcross = QStringLiteral("NSPagesAcross");
inline const QString PrintPagesDown = QStringLiteral("NSPagesDown");
// What a print job does with its pages: spool to a printer (the default) or save to a file.
inline const QString PrintJobDisposition = QStringLiteral("NSJobDisposition");
inline const QString PrintSpoolJob = QStringLiteral("NSPrintSpoolJob");
inline const QString PrintSaveJob = QStringLiteral("NSPrintSaveJob");
inline const QString PrintJobSavingURL = QStringLiteral("NSJobSavingURL");
// The part of the paper the printer can mark, top-down (y from the top of the paper), as a QRectF.
inline const QString PrintImageablePageBounds = QStringLiteral("PLMImageablePageBounds");
// The printer a setup prints on, by its system (CUPS) name.
inline const QString PrintPrinterName = QStringLiteral("NSPrinterName");

// A print setup: paper, margins, orientation, pagination, scaling and centring, kept in a dictionary under
// the platform's keys (so settings the system does not know travel along). A value type. What a key does
// not hold reads as the platform's default: US Letter (612 x 792 points, no paper name), margins 72 left
// and right and 90 top and bottom, portrait, horizontal pagination clip, vertical automatic, scale 1,
// centred both ways.
class PLM_PLATFORM_EXPORT PrintInfo {
public:
    PrintInfo() = default;
    explicit PrintInfo(QVariantMap dictionary)
        : m_dictionary(std::move(dictionary))
    {
    }

    // The application's current page setup.
    static PrintInfo sharedPrintInfo();
    static void setSharedPrintInfo(const PrintInfo& printInfo);
    // The first read of the shared setup gives it the system's default paper unless it names one by then.
    static void fillSharedPaperFromSystemOnFirstUse();

    const QVariantMap& dictionary() const { return m_dictionary; }
    QVariantMap& dictionary() { return m_dictionary; }

    QString paperName() const; // null when the setup names no paper
    void setPaperName(const QString& name);
    QSizeF paperSize() const;
    void setPaperSize(QSizeF size);
    double leftMargin() const;
    void setLeftMargin(double points);
    double rightMargin() const;
    void setRightMargin(double points);
    double topMargin() const;
    void setTopMargin(double points);
    double bottomMargin() const;
    void setBottomMargin(double points);
    PaperOrientation orientation() const;
    void setOrientation(PaperOrientation orientation);
    PaginationMode horizontalPagination() const;
    void setHorizontalPagination(PaginationMode mode);
    PaginationMode verticalPagination() const;
    void setVerticalPagination(PaginationMode mode);
    double scalingFactor() const;
    void setScalingFactor(double factor);
    bool isHorizontallyCentered() const;
    void setHorizontallyCentered(bool centered);
    bool isVerticallyCentered() const;
    void setVerticallyCentered(bool centered);
    // PrintSpoolJob unless set.
    QString jobDisposition() const;
    void setJobDisposition(const QString& disposition);
    // The file a save job writes.
    QString jobSavingPath() const;
    void setJobSavingPath(const QString& path);
    // Top-down; the whole paper unless a printer said otherwise.
    QRectF imageablePageBounds() const;
    void setImageablePageBounds(QRectF bounds);
    // The printer the setup names; the system's default printer when it names none (empty without one).
    QString printerName() const;
    void setPrinterName(const QString& name);
    // The make and model of the printer (empty when the system does not know the printer).
    QString printerType() const;

    // Equal settings: a setting left to its default equals the default set explicitly.
    bool operator==(const PrintInfo& other) const;

private:
    double number(const QString& key, double fallback) const;
    QVariantMap m_dictionary;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::PrintInfo)
