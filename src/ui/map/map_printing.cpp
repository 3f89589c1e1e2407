/*
 * Prints the map's present image, night shade included, scaled to fit the page with its
 * proportions kept, once the user accepts the printer dialog.
 */
#include "ui/map/map_printing.h"

#include "ui/map/frm_map.h"
#include "ui/map/map_canvas.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace zentavo {

void FrmMap::PrintMap(QPrinter& printer) {
    printer.setDocName(QStringLiteral("ZTV map"));
    const QImage image = Map1->CurrentImage();
    QPainter painter;
    // When the printer cannot start, nothing prints and no message is shown.
    if (!painter.begin(&printer))
        return;
    // The viewport is shrunk to the image's proportions at the page's top-left, and the window is
    // set to image pixels, so a 1000x500 image on an 800x1000 page prints 800x400.
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(QRect(page.topLeft(), size));
    painter.setWindow(image.rect());
    painter.drawImage(0, 0, image);
    painter.end();
}

void AskAndPrintMap(FrmMap& window, Program&) {
    QPrinter printer;
    printer.setDocName(QStringLiteral("ZTV map"));
    QPrintDialog dialog(&printer, &window);
    if (dialog.exec() == QDialog::Accepted)
        window.PrintMap(printer);
}

} // namespace zentavo
