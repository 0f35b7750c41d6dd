/*
 * Hands one document to the page renderer and shows what comes back. bFunRenderDocumentPages fills
 * a RenderRequest from the window's state, tool-bar switches and paths, then keeps the pages and
 * calibration it gets. For a preview it parks the rendered pages in the preview state, and
 * vFunShowWaitingPreviewPage puts the one for the current tab into view. vFunShowPrintDialog then
 * prints the pages and page count that the last rendering left in that state.
 */
#include "document_output.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "forms/document_types.h"
#include "forms/form_registry.h"
#include "main_window.h"
#include "render/page_renderer.h"
#include "render/print_dialog.h"
#include "storage/paths.h"

namespace {

// The pages wait for their tabs: a click pays for the page in view, the other is put on its
// tab when that is shown.
void showPreview(TFGlowna& window, const RenderResult& result) {
    MainWindowState& state = window.state();
    state.preview.takeBackgrounds(result.preview);
    state.preview.setWaitingPages(result.pages);
    // A negative value leaves the second tab as it is; 1 shows it, and any other value hides it.
    if (result.preview.secondTabVisible >= 0)
        window.pageControl()->setTabVisible(1, result.preview.secondTabVisible == 1);
}

void applyHighlightRequests(TFGlowna& window, const PreviewRequests& requests) {
    // Negative values mean no request, so the tab and each page's scroll position change only when
    // the renderer asks. Page 1 reads scroll[0] and page 2 reads scroll[1].
    if (requests.tab >= 0) window.pageControl()->setCurrentIndex(requests.tab);
    for (int page = 1; page <= 2; ++page) {
        if (requests.scroll[page - 1] >= 0)
            window.scrollBox(page)->verticalScrollBar()->setValue(requests.scroll[page - 1]);
    }
}

}  // namespace

void vFunShowWaitingPreviewPage(TFGlowna& window) {
    // Tab index 0 is page 1.
    const int page = window.pageControl()->currentIndex() + 1;
    QImage composed = window.state().preview.takeWaiting(page);
    // A null image means nothing waits for this page, so the picture already shown stays.
    if (composed.isNull()) return;
    QLabel* image = window.image(page);
    image->setPixmap(QPixmap::fromImage(std::move(composed)));
    // The scroll area does not resize its label, so the label is sized to the new pixmap here.
    image->adjustSize();
}

PrintSwitches printSwitchesOf(const TFGlowna& window) {
    return {window.wykreskujPusteCheckBox()->isChecked(), window.printNoDotsCheckBox()->isChecked(),
            window.cbWordWrap()->isChecked()};
}

bool bFunRenderDocumentPages(TFGlowna& window, const DocumentType& type, bool print) {
    MainWindowState& state = window.state();
    RenderRequest request;
    request.form = window.forms().forModel(type.formName);
    request.type = type.number;
    request.print = print;
    request.pages = type.pages;
    request.switches = printSwitchesOf(window);
    request.highlight = state.highlight;
    request.selectedName = state.selectedCalibrationName;
    request.calibrationPath = strFunGetCalibFilePath(state.err, false);
    request.dataDir = strFunGetMainDirPath(state.err);
    request.dialogParent = &window;

    const RenderResult result = renderDocumentPages(state.err, request);
    // Pages and calibration entries are stored whatever the outcome. The print flag and page count
    // change only when the calibration loaded.
    state.pages = result.pages;
    state.calibration = result.entries;
    if (result.calibrationLoaded()) {
        state.print = print;
        state.printPageCount = result.pageCount;
    }
    if (result.status == RenderStatus::Previewed) showPreview(window, result);
    applyHighlightRequests(window, result.preview);
    // Run after every rendering, so the tab in view shows its page at once and the other tab gets
    // its page when shown.
    vFunShowWaitingPreviewPage(window);
    // A page without a mark it should carry counts as not drawn.
    return result.complete()
           && result.status == (print ? RenderStatus::Printed : RenderStatus::Previewed);
}

void vFunShowPrintDialog(TFGlowna& window) {
    auto* dialog = window.programWindow<TFDrukuj>();
    // With no window to show, nothing happens.
    if (!dialog) return;
    const MainWindowState& state = window.state();
    // Whatever the last bFunRenderDocumentPages stored in the state is what gets printed.
    dialog->setDocument(state.pages, state.printPageCount);
    dialog->exec();
}
