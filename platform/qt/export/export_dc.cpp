// The export DCs: a PNG image, an SVG drawing, and PDF pages, each painting into memory until
// FinishExportDC writes the file.
#include "platform/export_dc.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/qt/dialogs/dialog_paths.h"
#include "platform/qt/dialogs/print_page_layout.h"
#include "platform/qt/export/band_workers.h"
#include "platform/qt/export/export_job.h"

namespace qtplatform {
namespace {

constexpr int screenDpi = 96;   // as window DCs report it
constexpr int printerDpi = 300;
constexpr int largestSide = 32767;  // beyond this no picture is made (QImage's own limit)

const char* const creatorName = "Quorvantigraph";

std::unique_ptr<QPaintDevice> svgDevice(QIODevice* output, int width, int height) {
    auto svg = std::make_unique<QSvgGenerator>();
    svg->setOutputDevice(output);
    svg->setSize(QSize(width, height));
    svg->setViewBox(QRect(0, 0, width, height));
    svg->setResolution(screenDpi);
    svg->setTitle(QString::fromLatin1(creatorName));
    return svg;
}

std::unique_ptr<QPdfWriter> pdfWriter(QIODevice* output, int dpi, const QPageLayout& layout) {
    auto pdf = std::make_unique<QPdfWriter>(output);
    pdf->setCreator(QString::fromLatin1(creatorName));
    pdf->setResolution(dpi);
    pdf->setPageLayout(layout);
    return pdf;
}

// A page of exactly width x height pixels at the screen's resolution, without margins.
QPageLayout windowPageLayout(int width, int height) {
    QPageSize size(QSizeF(double(width) / screenDpi, double(height) / screenDpi), QPageSize::Inch,
                   QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

// A DC on the job's device, painting, with the job owned by the DC.
HDC startVectorJob(std::unique_ptr<ExportJob> job) {
    HDC dc = createDeferredDeviceContext(job->device.get());
    if (!dc) return nullptr;
    dc->ownedDevice = std::move(job);
    if (!beginPainting(dc)) {
        releaseDeviceContext(dc);
        return nullptr;
    }
    return dc;
}

std::unique_ptr<ExportJob> newJob(int format, const char* path) {
    auto job = std::make_unique<ExportJob>();
    job->format = format;
    job->path = nativePathOf(path);
    if (!job->output.open(QIODevice::WriteOnly)) return nullptr;
    return job;
}

}  // namespace

ExportJob* exportJobOf(HDC dc) {
    return dc ? dynamic_cast<ExportJob*>(dc->ownedDevice.get()) : nullptr;
}

}  // namespace qtplatform

using namespace qtplatform;

HDC WINAPI CreateExportDCA(int format, const char* path, int width, int height) {
    if (width <= 0 || height <= 0 || width > largestSide || height > largestSide) return nullptr;
    std::unique_ptr<ExportJob> job = newJob(format, path);
    if (!job) return nullptr;
    switch (format) {
    case EXPORT_PNG: {
        prepareBands(bandCountFor(height));  // the encoder's threads start while the drawing is made
        HDC dc = createImageDeviceContext(width, height, screenDpi);
        if (dc) dc->ownedDevice = std::move(job);
        return dc;
    }
    case EXPORT_SVG: {
        job->device = svgDevice(&job->output, width, height);
        HDC dc = startVectorJob(std::move(job));
        // A drawing on white, as the window and the PNG are, whatever a viewer puts behind it.
        if (QPainter* painter = painterOf(dc)) painter->fillRect(QRect(0, 0, width, height), Qt::white);
        return dc;
    }
    case EXPORT_PDF:
        job->device = pdfWriter(&job->output, screenDpi, windowPageLayout(width, height));
        return startVectorJob(std::move(job));
    default:
        return nullptr;
    }
}

void WINAPI PrepareExportDC(int format, int width, int height) {
    if (format != EXPORT_PNG || width <= 0 || height <= 0 || width > largestSide || height > largestSide) return;
    prepareBands(bandCountFor(height));
}

HDC WINAPI CreatePrinterPageExportDCA(const char* path) {
    std::unique_ptr<ExportJob> job = newJob(EXPORT_PDF, path);
    if (!job) return nullptr;
    job->device = pdfWriter(&job->output, printerDpi, printPageLayout(QPageSize::Letter, true));
    return startVectorJob(std::move(job));
}

namespace {

// The file's bytes once the drawing has ended; empty when the DC is no export DC or was
// finished before.
QByteArray finishedBytes(HDC dc) {
    ExportJob* job = exportJobOf(dc);
    if (!job || job->finished) return {};
    job->finished = true;
    endPainting(dc);  // the vector devices write their output now
    return job->format == EXPORT_PNG ? pngBytes(*dc->ownedImage) : job->bytes;
}

}  // namespace

BOOL WINAPI FinishExportDC(HDC dc) {
    ExportJob* job = exportJobOf(dc);
    if (!job || job->finished) return FALSE;
    return writeWholeFile(job->path, finishedBytes(dc)) ? TRUE : FALSE;
}

BOOL WINAPI FinishExportDCToWriter(HDC dc, ExportBytesWriter writer, void* context) {
    if (!writer) return FALSE;
    const QByteArray bytes = finishedBytes(dc);
    if (bytes.isEmpty()) return FALSE;
    return writer(bytes.constData(), static_cast<size_t>(bytes.size()), context);
}
