/*
 * Reads and writes a print setup held in one dictionary, and keeps the one setup the application
 * shares. Getters look their key up on every call and supply the default when it is absent, so
 * nothing is cached and a default is not written back. The shared setup and a one-shot flag live
 * in function-local statics: raising the flag is cheap, and the first read afterwards may fetch
 * the system's paper. Equality goes through the getters for settings with defaults and compares
 * the remaining entries directly.
 */
#include "PrintInfo.h"

#include "platform/appkit/DefaultPaper.h"

#include <QPrinterInfo>
#include <utility>

namespace platform {

namespace {

// Built on the first call, so it is usable even from another file's static initialiser. It starts
// with an empty dictionary, and callers here change it through the reference.
PrintInfo& sharedInstance()
{
    static PrintInfo shared;
    return shared;
}

// True between a request for the system paper and the first read or replacement of the shared
// setup.
bool& systemPaperPending()
{
    static bool pending = false;
    return pending;
}

} // namespace

// Returns a copy: changes to it reach the shared setup only through setSharedPrintInfo(). The
// exchange runs before the name is tested, so a request is used up even when a paper is already
// named.
PrintInfo PrintInfo::sharedPrintInfo()
{
    // Asking the printer system for its default printer loads its plugin and its libraries: only a session
    // that uses the shared page setup pays for that.
    if (std::exchange(systemPaperPending(), false) && sharedInstance().paperName().isEmpty()) {
        const DefaultPaper paper = systemDefaultPaper();
        sharedInstance().setPaperName(paper.name);
        sharedInstance().setPaperSize(paper.sizeInPoints);
    }
    return sharedInstance();
}

void PrintInfo::setSharedPrintInfo(const PrintInfo& printInfo)
{
    // Drops a waiting request; otherwise the next read would overwrite the paper size of a setup
    // that has a size but no paper name.
    systemPaperPending() = false;
    sharedInstance() = printInfo;
}

void PrintInfo::fillSharedPaperFromSystemOnFirstUse()
{
    systemPaperPending() = true;
}

QString PrintInfo::jobDisposition() const
{
    // An absent key gives an empty string, so unset and empty both read as spooling.
    const QString disposition = m_dictionary.value(PrintJobDisposition).toString();
    return disposition.isEmpty() ? PrintSpoolJob : disposition;
}

void PrintInfo::setJobDisposition(const QString& disposition)
{
    m_dictionary.insert(PrintJobDisposition, disposition);
}

QString PrintInfo::jobSavingPath() const
{
    return m_dictionary.value(PrintJobSavingURL).toString();
}

void PrintInfo::setJobSavingPath(const QString& path)
{
    m_dictionary.insert(PrintJobSavingURL, path);
}

QRectF PrintInfo::imageablePageBounds() const
{
    const QVariant bounds = m_dictionary.value(PrintImageablePageBounds);
    // A rectangle without positive width and height counts as unset; with no paper size either,
    // the result is (0, 0, 612, 792).
    if (bounds.canConvert<QRectF>() && bounds.toRectF().isValid())
        return bounds.toRectF();
    return QRectF(QPointF(0, 0), paperSize());
}

void PrintInfo::setImageablePageBounds(QRectF bounds)
{
    m_dictionary.insert(PrintImageablePageBounds, bounds);
}

QString PrintInfo::printerName() const
{
    const QString name = m_dictionary.value(PrintPrinterName).toString();
    // The default is looked up on each call and not stored, so the setup follows a change of the
    // system's default printer.
    return name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name;
}

void PrintInfo::setPrinterName(const QString& name)
{
    m_dictionary.insert(PrintPrinterName, name);
}

QString PrintInfo::printerType() const
{
    const QString name = printerName();
    return name.isEmpty() ? QString() : QPrinterInfo::printerInfo(name).makeAndModel();
}

// A new setting with a default belongs both in the key list and in the comparison below: listed
// only, its differences would go unnoticed; compared only, unset and explicit default would
// differ.
bool PrintInfo::operator==(const PrintInfo& other) const
{
    static const QStringList settingKeys {PrintPaperName, PrintPaperSize, PrintOrientation, PrintScalingFactor,
        PrintLeftMargin, PrintRightMargin, PrintTopMargin, PrintBottomMargin, PrintHorizontallyCentered,
        PrintVerticallyCentered, PrintHorizontalPagination, PrintVerticalPagination};
    // Takes the dictionary by value, so removing keys leaves the compared setups untouched.
    auto otherEntries = [](QVariantMap dictionary) {
        for (const QString& key : settingKeys)
            dictionary.remove(key);
        return dictionary;
    };
    return paperName() == other.paperName() && paperSize() == other.paperSize() && orientation() == other.orientation()
        && scalingFactor() == other.scalingFactor() && leftMargin() == other.leftMargin()
        && rightMargin() == other.rightMargin() && topMargin() == other.topMargin()
        && bottomMargin() == other.bottomMargin() && isHorizontallyCentered() == other.isHorizontallyCentered()
        && isVerticallyCentered() == other.isVerticallyCentered()
        && horizontalPagination() == other.horizontalPagination() && verticalPagination() == other.verticalPagination()
        && otherEntries(m_dictionary) == otherEntries(other.m_dictionary);
}

double PrintInfo::number(const QString& key, double fallback) const
{
    const QVariant value = m_dictionary.value(key);
    // Tests for presence, not for zero: a margin stored as 0 stays 0 instead of becoming 72.
    return value.isValid() ? value.toDouble() : fallback;
}

QString PrintInfo::paperName() const
{
    return m_dictionary.value(PrintPaperName).toString();
}

void PrintInfo::setPaperName(const QString& name)
{
    m_dictionary.insert(PrintPaperName, name);
}

QSizeF PrintInfo::paperSize() const
{
    const QVariant value = m_dictionary.value(PrintPaperSize);
    // 612 x 792 points is 8.5 x 11 inches at 72 points to the inch.
    return value.isValid() ? value.toSizeF() : QSizeF(612, 792);
}

void PrintInfo::setPaperSize(QSizeF size)
{
    m_dictionary.insert(PrintPaperSize, size);
}

double PrintInfo::leftMargin() const
{
    return number(PrintLeftMargin, 72);
}

void PrintInfo::setLeftMargin(double points)
{
    m_dictionary.insert(PrintLeftMargin, points);
}

double PrintInfo::rightMargin() const
{
    return number(PrintRightMargin, 72);
}

void PrintInfo::setRightMargin(double points)
{
    m_dictionary.insert(PrintRightMargin, points);
}

double PrintInfo::topMargin() const
{
    // With the default margins, default paper leaves 612 - 72 - 72 = 468 points across and 792 -
    // 90 - 90 = 612 down.
    return number(PrintTopMargin, 90);
}

void PrintInfo::setTopMargin(double points)
{
    m_dictionary.insert(PrintTopMargin, points);
}

double PrintInfo::bottomMargin() const
{
    return number(PrintBottomMargin, 90);
}

void PrintInfo::setBottomMargin(double points)
{
    m_dictionary.insert(PrintBottomMargin, points);
}

PaperOrientation PrintInfo::orientation() const
{
    // An absent key converts to 0, and whatever is not Landscape's 1 reads as portrait.
    return m_dictionary.value(PrintOrientation).toInt() == int(PaperOrientation::Landscape)
        ? PaperOrientation::Landscape
        : PaperOrientation::Portrait;
}

// Changes this entry alone and does not swap the paper's width and height, from which
// PrintOperation derives its page layout.
void PrintInfo::setOrientation(PaperOrientation orientation)
{
    m_dictionary.insert(PrintOrientation, int(orientation));
}

PaginationMode PrintInfo::horizontalPagination() const
{
    // The mode passes through number() as a double, which holds these small integers exactly.
    return PaginationMode(int(number(PrintHorizontalPagination, int(PaginationMode::Clip))));
}

void PrintInfo::setHorizontalPagination(PaginationMode mode)
{
    m_dictionary.insert(PrintHorizontalPagination, int(mode));
}

PaginationMode PrintInfo::verticalPagination() const
{
    return PaginationMode(int(number(PrintVerticalPagination, int(PaginationMode::Automatic))));
}

void PrintInfo::setVerticalPagination(PaginationMode mode)
{
    m_dictionary.insert(PrintVerticalPagination, int(mode));
}

double PrintInfo::scalingFactor() const
{
    return number(PrintScalingFactor, 1.0);
}

void PrintInfo::setScalingFactor(double factor)
{
    m_dictionary.insert(PrintScalingFactor, factor);
}

bool PrintInfo::isHorizontallyCentered() const
{
    const QVariant value = m_dictionary.value(PrintHorizontallyCentered);
    // An absent value would convert to false, so presence is tested first to get the default of
    // true.
    return value.isValid() ? value.toBool() : true;
}

void PrintInfo::setHorizontallyCentered(bool centered)
{
    m_dictionary.insert(PrintHorizontallyCentered, centered);
}

bool PrintInfo::isVerticallyCentered() const
{
    const QVariant value = m_dictionary.value(PrintVerticallyCentered);
    return value.isValid() ? value.toBool() : true;
}

void PrintInfo::setVerticallyCentered(bool centered)
{
    m_dictionary.insert(PrintVerticallyCentered, centered);
}

} // namespace platform
