// The paper new page setups start with: the default printer's, else Letter for US measures and A4 elsewhere.

#include "platform/appkit/DefaultPaper.h"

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
