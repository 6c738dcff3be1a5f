#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>

namespace platform {

// Windows metafile pictures (EMF and WMF, as word processors write equations, clip art and pasted drawings):
// drawn as SVG by the metafile converters, and from the SVG as a bitmap at the size the document shows them.
// The converters and the SVG reader meet the received bytes in child processes of their own (metafile drawers,
// a few at once drawing one picture after another, held to a time and a memory limit), so that a picture that
// makes them fail, crash or hang costs that picture and nothing else: its drawer is replaced.
class PLM_PLATFORM_EXPORT Metafile {
public:
    enum class Kind { None, EMF, WMF };

    // A metafile drawn for a document: its own size in points (empty when it gives none), the size it is shown
    // at, the PNG data (empty when it cannot be drawn), and whether it was drawn, failed (its bytes are no
    // drawing the converters can make, or made them fail) or ran out of time (it took longer than a drawing may,
    // or the budget ended before it was drawn).
    struct Drawing {
        enum class Outcome { Drawn, Failed, OutOfTime };
        QSizeF ownSize;
        QSizeF shownSize;
        QByteArray png;
        Outcome outcome = Outcome::Failed;
    };

    // A metafile to draw: its bytes, the size it is shown at in points (empty: the drawing's own size), its
    // scale and the pixels drawn a point.
    struct Picture {
        QByteArray data;
        QSizeF fixedSize;
        QSizeF scale {1.0, 1.0};
        double pixelsPerPoint = 2.0;
    };

    // The time one import has for drawing all its metafiles, whatever their count and however many documents
    // hold them: while one is open, every drawing on any thread shares its end (a drawing made without one has
    // a budget of its own). Made by the import, on its thread, around reading its files; one made while another
    // is open adds nothing. The progress call hears, on the thread that made the budget, how many pictures of
    // the drawing under way are done, as they are drawn.
    class PLM_PLATFORM_EXPORT DrawingBudget {
    public:
        using Progress = std::function<void(qsizetype done, qsizetype total)>;
        explicit DrawingBudget(Progress progress = {});
        ~DrawingBudget();
        DrawingBudget(const DrawingBudget&) = delete;
        DrawingBudget& operator=(const DrawingBudget&) = delete;

    private:
        bool m_outermost = false;
    };

    // What the data holds: an enhanced metafile, a Windows metafile (with or without its placeable header),
    // or neither.
    static Kind kindOfData(const QByteArray& data);
    // The metafile drawn as a bitmap at the size the document shows it: fixedSize in points (or, when empty,
    // the drawing's own size) times the scale, at pixelsPerPoint pixels a point with that resolution recorded.
    static Drawing drawnAsPNG(
        const QByteArray& data, QSizeF fixedSize, QSizeF scale = QSizeF(1.0, 1.0), double pixelsPerPoint = 2.0);
    // The metafiles drawn as drawnAsPNG draws one, a few at once, in the order given, within one budget (the open
    // one, else one of their own): each picture not drawn when it runs out, like one that cannot be drawn, has no
    // PNG data. Each has a short first try before any is tried longer, so that pictures that hang do not keep the
    // ones after them from being drawn.
    static QList<Drawing> drawnAsPNGs(const QList<Picture>& pictures);
    // The SVG drawing of the metafile; empty when it is none, cannot be drawn, or the converters are not
    // installed.
    static QByteArray svgFromData(const QByteArray& data);
    // The size an SVG drawing gives itself, in points; empty when it gives none.
    static QSizeF sizeOfSVG(const QByteArray& svg);
    // The drawing as PNG data of the size in points, drawn at pixelsPerPoint pixels a point with that
    // resolution recorded; empty when it cannot be drawn.
    static QByteArray pngFromSVG(const QByteArray& svg, QSizeF points, double pixelsPerPoint = 2.0);
    // Whether metafiles can be drawn here (the drawer, built where the converters are installed, is there).
    static bool canDraw();
    // Where the drawer is looked for (in the program's private folder, platform::LoadableLibrary), so that a
    // message can say what is missing.
    static QString drawerPath();
    // How long one drawing may take before its drawer is stopped and the picture counts as undrawable
    // (milliseconds; 15 seconds unless set, and when set to 0).
    static void setDrawingTimeLimit(int milliseconds);
    // How long a drawing budget lasts (milliseconds; 20 seconds unless set, and when set to 0).
    static void setDrawingBudgetLength(int milliseconds);
    // The drawer program drawn with, by its name beside the program's libraries ("plumener-metafile-drawer"
    // unless set, and when set to empty): the tests' build of it draws faults on demand.
    static void setDrawerProgram(const QString& name);
};

} // namespace platform
