#pragma once

// Texts for the page layout tests: DejaVu Sans (installed everywhere Debian is) in lines of a fixed height, so
// that the number of lines a page holds is known.

#include "platform/appkit/PrintInfo.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QProcess>
#include <functional>

namespace pagelayouttest {

// Lines 14 points tall: a page view's default page (792 points, margins 20) has a text area of 752 points,
// which holds 53 of them (742).
constexpr double LineHeight = 14;
constexpr int LinesPerPage = 53;

inline QFont dejaVu(double points = 12)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

inline platform::Attributes fixedLineAttributes(double points = 12)
{
    platform::ParagraphStyle style;
    style.setMinimumLineHeight(LineHeight);
    style.setMaximumLineHeight(LineHeight);
    return {{platform::FontAttributeName, dejaVu(points)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// Print settings with margins of 20 points, so that a page holds LinesPerPage lines.
inline platform::PrintInfo printInfoWithMargins(double top = 20)
{
    platform::PrintInfo info;
    info.setLeftMargin(20);
    info.setRightMargin(20);
    info.setTopMargin(top);
    info.setBottomMargin(20);
    return info;
}

// count one-line paragraphs ("Line 1" ...), the last without a paragraph break unless asked.
inline platform::AttributedString lines(int count, bool finalBreak = false)
{
    QString text;
    for (int i = 1; i <= count; ++i) {
        text += QStringLiteral("Line %1").arg(i);
        if (i < count || finalBreak)
            text += u'\n';
    }
    return platform::AttributedString(text, fixedLineAttributes());
}

// Runs the event loop until the condition holds (at most a few seconds).
inline bool processEventsUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// --- PDF output read back with the poppler tools

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pdfPageCount(const QString& path)
{
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : info.split(u'\n')) {
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

inline QString pdfPageText(const QString& path, int page, bool layout = false)
{
    QStringList arguments {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
    if (layout)
        arguments << QStringLiteral("-layout");
    return run(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
}

// The first page rendered at 72 dpi without smoothing, one pixel per point.
inline QImage pdfPageImage(const QString& path, const QString& prefix, int page = 1)
{
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-aa"), QStringLiteral("no"),
            QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"), QStringLiteral("-f"),
            QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), path,
            prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace pagelayouttest
