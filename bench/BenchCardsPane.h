#pragma once

// A project opened for the benchmarks of the group views: its cards show labels and keyword colours, and an
// editor pane of 1200 x 900 stands in a bench window on it.
#include "BenchKeptDocuments.h"
#include "BenchPaneWindow.h"

#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMDocumentViewController.h"

#include <QUrl>

struct BenchCardsPane {
    // No document when the package does not open.
    explicit BenchCardsPane(const QString& package)
    {
        document = benchkept::newDocument();
        if (!document->readFromURL(QUrl::fromLocalFile(package), PLMProjectDocumentType, nullptr)) {
            document.reset();
            return;
        }
        document->makeWindowControllers();
        PLMProjectDisplayOptionsPort::of(*document).projectDisplayOptions().setShowLabelsInCorkboards(true);
        PLMProjectDisplayOptionsPort::of(*document).projectDisplayOptions().setShowKeywordColorsInCorkboards(true);
        window = std::make_unique<BenchWindow>(document.get());
        pane = PLMDocumentViewController::initWithMainWindowController(window.get());
        pane->view()->resize(1200, 900);
    }
    ~BenchCardsPane()
    {
        pane.reset();
        // Cards placed or a sort changed would be backed up on closing, which asks first: closed unsaved, without
        // its lock, so that the next open finds none to recover from.
        if (document && !document->hasChanges())
            document->cleanUpProjectBeforeClose();
        else if (document)
            benchkept::closeDocument(*document);
    }
    BenchCardsPane(const BenchCardsPane&) = delete;
    BenchCardsPane& operator=(const BenchCardsPane&) = delete;

    std::shared_ptr<PLMMainDocument> document;
    std::unique_ptr<BenchWindow> window;
    std::unique_ptr<PLMDocumentViewController> pane;
};
