// The geometry of every pane of the format editor, for each kind of output: no two controls overlap and each
// has at least the room it asks for, whatever room the compile window has (a pane taller than the window
// scrolls rather than squeezing its rows over one another).

#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "support/DisplayRun.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;

namespace compileformatpanegeometrytest {

const QString GeometryFormat = QStringLiteral("P-GEOMETRY");

// The widgets a user reads or works: controls, not the containers that lay them out.
bool isControl(const QWidget* widget)
{
    if (qobject_cast<const QScrollBar*>(widget))
        return false;
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QLabel*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractSlider*>(widget)
        || qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTabBar*>(widget);
}

// The controls shown in the page that are not parts of another control (a combo box's field, a spin box's
// arrows).
QList<QWidget*> shownControls(QWidget& page)
{
    QList<QWidget*> controls;
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        if (!isControl(widget) || !widget->isVisibleTo(&page))
            continue;
        bool part = false;
        for (QWidget* above = widget->parentWidget(); above && above != &page && !part; above = above->parentWidget())
            part = isControl(above);
        if (!part)
            controls.append(widget);
    }
    return controls;
}

std::string describe(const QWidget* widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    return QStringLiteral("%1 \"%2\" %3 (%4,%5 %6x%7)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text.left(40))
        .arg(widget->x())
        .arg(widget->y())
        .arg(widget->width())
        .arg(widget->height())
        .toStdString();
}

bool layoutHolds(QLayout& layout, const QWidget* widget)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() == widget || (item->layout() && layoutHolds(*item->layout(), widget)))
            return true;
    }
    return false;
}

// Whether a layout gives the control its geometry (a bar that places its controls itself sizes them on purpose).
bool placedByLayout(const QWidget& control)
{
    const QWidget* parent = control.parentWidget();
    return parent && parent->layout() && layoutHolds(*parent->layout(), &control);
}

// The room a control needs: its size hint's height, and its whole text on one line unless it wraps.
void expectRoomEnough(const QWidget& control)
{
    SCOPED_TRACE(describe(&control));
    if (qobject_cast<const QAbstractItemView*>(&control) || qobject_cast<const QTextEdit*>(&control)
        || qobject_cast<const QPlainTextEdit*>(&control))
        return; // these scroll their contents
    const QSize hint = control.sizeHint();
    const QSize least = control.minimumSizeHint().isValid() ? control.minimumSizeHint() : QSize(0, 0);
    if (const auto* label = qobject_cast<const QLabel*>(&control); label && label->wordWrap()) {
        EXPECT_GE(control.height(), label->heightForWidth(control.width()));
        return;
    }
    EXPECT_GE(control.height(), hint.height());
    if (qobject_cast<const QLabel*>(&control) || qobject_cast<const QAbstractButton*>(&control))
        EXPECT_GE(control.width(), hint.width());
    else
        EXPECT_GE(control.width(), least.width());
}

} // namespace compileformatpanegeometrytest

namespace cfpg = compileformatpanegeometrytest;

class CompileFormatPaneGeometry : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileFormatEditorController::install();
        writeFormat(projectFormats() + QStringLiteral("/Geometry.plmformat"), cfpg::GeometryFormat,
            QStringLiteral("Geometry"), types({0, 1, 2, 7, 8, 11, 30}),
            {compiletest::sectionLayout(QStringLiteral("L-A"), true, true, 1, 1)});
        writeSettings(2, {{2, cfpg::GeometryFormat}});
    }
};

TEST_F(CompileFormatPaneGeometry, NoControlOfAnyPaneOverlapsAnotherOrIsSqueezed)
{
    PLMCompileDraftSheetController& sheet = openSheet();
    QWidget* window = sheet.window();
    window->show();
    sheet.selectFormatWithIdentifier_fileType(cfpg::GeometryFormat, 2);
    sheet.editFormat();
    ASSERT_TRUE(sheet.showingFormatEditor());
    auto& editor = dynamic_cast<PLMCompileFormatEditorController&>(*sheet.formatEditorController());
    int panesSeen = 0;
    for (quint64 type : {quint64(0), quint64(1), quint64(2), quint64(7), quint64(8), quint64(11), quint64(30)}) {
        editor.setSelectedFileType(type);
        QListWidget* list = editor.paneListTable();
        for (int row = 0; row < list->count(); ++row) {
            list->setCurrentRow(row);
            QCoreApplication::processEvents();
            QWidget* page = editor.paneTabView()->currentWidget();
            ASSERT_TRUE(page);
            SCOPED_TRACE(testing::Message() << "type " << type << ", pane " << page->objectName().toStdString());
            ++panesSeen;
            // Each part of a split view (the pane list beside the pane, a table beside its formatting) has at least
            // the room it asks for along the split: none is a strip.
            for (const QSplitter* split : window->findChildren<QSplitter*>()) {
                if (!split->isVisible())
                    continue;
                for (int part = 0; part < split->count(); ++part) {
                    const QWidget* shown = split->widget(part);
                    if (!shown->isVisible())
                        continue;
                    const bool across = split->orientation() == Qt::Horizontal;
                    EXPECT_GE(across ? shown->width() : shown->height(),
                        across ? shown->sizeHint().width() : shown->sizeHint().height())
                        << "part " << part << " of the split view " << cfpg::describe(split);
                }
            }
            const QList<QWidget*> controls = cfpg::shownControls(*page);
            for (qsizetype i = 0; i < controls.size(); ++i) {
                if (cfpg::placedByLayout(*controls[i]))
                    cfpg::expectRoomEnough(*controls[i]);
                const QRect a(controls[i]->mapTo(page, QPoint()), controls[i]->size());
                for (qsizetype j = i + 1; j < controls.size(); ++j) {
                    const QRect b(controls[j]->mapTo(page, QPoint()), controls[j]->size());
                    EXPECT_FALSE(a.intersects(b))
                        << cfpg::describe(controls[i]) << " overlaps " << cfpg::describe(controls[j]);
                }
            }
        }
    }
    EXPECT_GT(panesSeen, 20);
}

// The same on a desktop's screen under a window manager, where the window's height is the screen's.
TEST(CompileFormatPaneGeometryDisplayRun, UnderAWindowManager)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the test runs in this run itself";
    testtools::DisplayScreen screen;
    screen.size = QSize(1600, 1000);
    screen.windowManager = true;
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CompileFormatPaneGeometry.*"), {}, screen));
}
