#pragma once

// The types the project ports take and return, declared ahead, and the project's document types. The names
// of the project's notifications and the preferences it reads, an item's text storages, the text display
// options and the neighbours the document calls have their own headers beside this one.

#include "app/PlumenerExport.h"
#include "framework/conversion/JXPlainTextScreenplay.h"
#include "framework/foundation/JXTime.h"
#include "framework/styles/JXStyle.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class JXStylesManager;
class PLMApplicationProjectShell;
class JXTextStorage;
class PLMBinderIcons;
class PLMBinderPasteboardPort;
class PLMCollection;
class PLMCompileDraftHelper;
class PLMCompositionMode;
class PLMCompositionTextActions;
class PLMCrossPlatformUIStates;
class PLMDocumentBookmarks;
class PLMDocumentKeywords;
class PLMDocumentLinkTarget;
class PLMDocumentPrinter;
class PLMDocumentSnapshotStore;
class PLMExportProjectPort;
class PLMIconManagerSheet;
class PLMLabelAndStatusModel;
class PLMLegacyProjectFormats;
class PLMProgressPanel;
class PLMProjectCommands;
class PLMProjectItemsMapping;
class PLMProjectDisplayOptions;
class PLMProjectLists;
class PLMProjectSettingsFiles;
class PLMQuickReferencePanelList;
class PLMSectionTypesModel;
class PLMSnapshotStorePort;
class PLMStatisticsWindowsPort;
class PLMProjectSync;
class PLMTextContextualMenuItems;
class PLMUnicodeIconSheetManager;
class QWidget;
struct PLMOtherProjectSearchStrings;
struct PLMProjectIndexContents;
struct PLMProjectTargetSettings;
struct PLMScriptSettings;
namespace platform {
class Document;
class Image;
class IndexSet;
class MutableAttributedString;
class Menu;
class MenuItem;
class PDFDocument;
class Responder;
class TextStorage;
class TextView;
class UndoManager;
class WindowController;
class XMLElement;
struct DraggingInfo;
struct Error;
struct MenuItemState;
} // namespace platform

// The binder item and its list as the ports pass them (the class and its metatypes: app/binder/PLMBinderDocument.h).
class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
// The project files' records the ports pass by reference or return whole, declared with the files' readers
// (app/projectfiles/PLMXMLGenerator.h and PLMLegacyInfo.h): a caller that looks inside includes those.
struct PLMSnapshot;
using PLMSnapshotList = QList<PLMSnapshot>;
struct PLMSnapshotSearchStrings;
using PLMSnapshotSearchStringsTable = QMap<QDateTime, PLMSnapshotSearchStrings>;
struct PLMLegacyIDAndTitle;
using PLMBinderIDAndTitleMap = QHash<QString, PLMLegacyIDAndTitle>;

// The two document types of a project: the package itself, or the index file inside it.
inline const QString PLMProjectDocumentType = QStringLiteral("Plumener Project");
inline const QString PLMProjectXMLDocumentType = QStringLiteral("Plumener XML document");
