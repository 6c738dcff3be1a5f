// The paper new page setups start with: the default printer's, else Letter for US measures and A4 elsewhere.

#include "platform/appkit/DefaultPaper.h"
#include "platform/appkit/PrintInfo.h"

#include <gtest/gtest.h>

TEST(DefaultPaper, ThePrintersPaperElseTheLocalesOne)
{
    struct Case {
        std::optional<QPageSize> printer;
        QLocale locale;
        QSizeF expected;
    };
    const QList<Case> cases {{std::nullopt, QLocale(QLocale::English, QLocale::UnitedStates), QSizeF(612, 792)},
        {std::nullopt, QLocale(QLocale::German, QLocale::Germany), QSizeF(595, 842)},
        {std::nullopt, QLocale(QLocale::English, QLocale::UnitedKingdom), QSizeF(595, 842)},
        {QPageSize(QPageSize::A5), QLocale(QLocale::English, QLocale::UnitedStates), QSizeF(420, 595)},
        {QPageSize(), QLocale(QLocale::English, QLocale::UnitedStates), QSizeF(612, 792)}};
    for (const Case& c : cases) {
        const platform::DefaultPaper paper = platform::defaultPaperFor(c.printer, c.locale);
        EXPECT_NEAR(paper.sizeInPoints.width(), c.expected.width(), 0.5) << c.locale.name().toStdString();
        EXPECT_NEAR(paper.sizeInPoints.height(), c.expected.height(), 0.5) << c.locale.name().toStdString();
        EXPECT_FALSE(paper.name.isEmpty());
    }
}

// The launch asks for the system's paper, which the shared page setup takes when it is first read: a setup
// named before then is kept whole.
TEST(DefaultPaper, SharedSetupTakesTheSystemsPaperWhenFirstRead)
{
    using platform::PrintInfo;
    const PrintInfo saved = PrintInfo::sharedPrintInfo();
    const platform::DefaultPaper system = platform::systemDefaultPaper();

    PrintInfo::setSharedPrintInfo(PrintInfo());
    PrintInfo::fillSharedPaperFromSystemOnFirstUse();
    EXPECT_EQ(PrintInfo::sharedPrintInfo().paperName(), system.name);
    EXPECT_EQ(PrintInfo::sharedPrintInfo().paperSize(), system.sizeInPoints);

    PrintInfo named;
    named.setPaperName(QStringLiteral("Custom"));
    named.setPaperSize(QSizeF(100, 200));
    PrintInfo::setSharedPrintInfo(named);
    PrintInfo::fillSharedPaperFromSystemOnFirstUse();
    EXPECT_EQ(PrintInfo::sharedPrintInfo().paperName(), QStringLiteral("Custom"));

    PrintInfo::setSharedPrintInfo(PrintInfo());
    PrintInfo::fillSharedPaperFromSystemOnFirstUse();
    PrintInfo::setSharedPrintInfo(PrintInfo()); // set before any read: it is what the setup is
    EXPECT_TRUE(PrintInfo::sharedPrintInfo().paperName().isEmpty());
    PrintInfo::setSharedPrintInfo(saved);
}
