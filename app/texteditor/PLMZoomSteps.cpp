/*
 * Finds the neighbouring zoom step for a factor, converts between factors and percentages, and
 * runs the custom zoom sheet. The functions keep no state: the caller holds the factor and the
 * sheet and passes them in. A sheet is made once, opened with the current factor, and closed with
 * the code of the clicked button, which yields a factor or none.
 */
#include "app/texteditor/PLMZoomSteps.h"

#include "platform/foundation/Localized.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

long long truncatedPercent(double factor)
{
    return static_cast<long long>(factor * 100.0);
}

} // namespace

// Walks up the steps: 1.004 matches 1.0 in whole percent and gives 1.1, while 1.3 matches none and
// gives the first larger step, 1.5. A factor below the range, such as 0.3, gives 0.5; at 8.0 or
// above there is no result.
std::optional<double> PLMZoomSteps::stepIn(double factor)
{
    const long long percent = truncatedPercent(factor);
    for (auto step = std::begin(steps); step != std::end(steps); ++step) {
        if (truncatedPercent(*step) == percent) {
            if (std::next(step) == std::end(steps))
                return std::nullopt;
            return *std::next(step);
        }
        if (*step > factor)
            return *step;
    }
    return std::nullopt;
}

// The mirror of stepIn, from the largest step down: 1.3 gives 1.25, and 10.0, which a typed
// percentage can reach, gives 8.0.
std::optional<double> PLMZoomSteps::stepOut(double factor)
{
    const long long percent = truncatedPercent(factor);
    for (auto step = std::rbegin(steps); step != std::rend(steps); ++step) {
        if (truncatedPercent(*step) == percent) {
            if (std::next(step) == std::rend(steps))
                return std::nullopt;
            return *std::next(step);
        }
        if (*step < factor)
            return *step;
    }
    return std::nullopt;
}

double PLMZoomSteps::factorForCustomPercent(long long percent)
{
    // Zero and negative entries become 0.01, and 5000 becomes 10.0.
    return std::clamp(double(percent) / 100.0, 0.01, 10.0);
}

long long PLMZoomSteps::roundedPercent(double factor)
{
    // Truncation would show some factors one too low: 0.29 x 100 comes out just under 29 in binary
    // floating point.
    return std::llround(factor * 100.0);
}

PLMZoomSteps::CustomZoomSheet PLMZoomSteps::makeCustomZoomSheet(const std::function<void(QObject*)>& buttonClicked)
{
    // The sheet has no parent yet, so the caller must delete it unless a window takes it over
    // later.
    auto* sheet = new QDialog();
    sheet->setObjectName(QStringLiteral("TextScaleSheet"));
    sheet->setWindowTitle(platform::localized("Zoom"));
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(new QLabel(platform::localized("Zoom percentage:"), sheet));
    auto* field = new QSpinBox(sheet);
    // Any whole number may be typed; the value is limited to 1 % to 1000 % when it is applied.
    field->setRange(-1000000, 1000000);
    field->setSuffix(QStringLiteral("%"));
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(sheet);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    cancel->setProperty("tag", 0);
    ok->setProperty("tag", 1);
    ok->setDefault(true);
    layout->addWidget(buttons);
    // A click only calls the callback and does not close the sheet; the callback has to do that.
    // Whatever it captures must live as long as the sheet.
    QObject::connect(cancel, &QPushButton::clicked, sheet, [buttonClicked, cancel] { buttonClicked(cancel); });
    QObject::connect(ok, &QPushButton::clicked, sheet, [buttonClicked, ok] { buttonClicked(ok); });
    QObject::connect(sheet, &QDialog::rejected, sheet, [sheet] { sheet->hide(); });
    return {sheet, field};
}

void PLMZoomSteps::openCustomZoomSheet(QDialog& sheet, QSpinBox& field, double factor, QWidget* window)
{
    field.setValue(int(roundedPercent(factor)));
    // The window flags are passed along because setParent without them would turn the dialog into
    // a plain child widget inside the window.
    if (window && sheet.parentWidget() != window)
        sheet.setParent(window, sheet.windowFlags());
    sheet.setWindowModality(Qt::WindowModal);
    sheet.open();
}

int PLMZoomSteps::returnCodeOfCustomZoomSheetSender(QObject* sender)
{
    return qobject_cast<QAbstractButton*>(sender) ? int(tagOfSender(sender)) : 1;
}

std::optional<double> PLMZoomSteps::closeCustomZoomSheet(QDialog& sheet, const QSpinBox& field, int returnCode)
{
    sheet.hide();
    if (returnCode != 1)
        return std::nullopt;
    return factorForCustomPercent(field.value());
}

qint64 PLMZoomSteps::tagOfSender(QObject* sender)
{
    // A pop-up with nothing chosen, data that is no number and a null sender all give 0.
    if (auto* popup = qobject_cast<QComboBox*>(sender))
        return popup->currentData().toLongLong();
    if (auto* action = qobject_cast<QAction*>(sender))
        return action->data().toLongLong();
    return sender ? sender->property("tag").toLongLong() : 0;
}
