// Device contexts that draw into files, and the window's own picture as a file or on the
// clipboard: our extension of the layer, in its style.
//
// An export DC is painting from the moment it is made: draw on it with the ordinary GDI calls
// (GetDeviceCaps gives its size and resolution), then FinishExportDC writes the file, then
// DeleteDC frees the DC. DeleteDC without a successful FinishExportDC writes nothing, so a
// drawing that was abandoned never leaves a file behind. Files are written whole or not at
// all: a failed write leaves an existing file of that name as it was.
//
// The image DC is a raster device (one-pixel lines placed pixel by pixel, as on a window);
// the SVG and PDF DCs are vector devices: lines are strokes and texts are text.
#pragma once

#include <cstddef>

#include "platform/win32.h"

enum ExportFormat {
    EXPORT_PNG = 1,  // a white image of width x height pixels at 96 dpi, written as PNG
    EXPORT_SVG = 2,  // an SVG drawing of width x height pixels at 96 dpi
    EXPORT_PDF = 3,  // a PDF of one page, width x height pixels at 96 dpi (the page in whole
                     // points, the nearest to that size), no margins
};

// A DC drawing into the file at path (a path as the program speaks of it: native, or a drive
// path standing for one under $HOME) once FinishExportDC runs. nullptr when width or height
// is not positive (or too large for a picture) or the format is unknown.
HDC WINAPI CreateExportDCA(int format, const char* path, int width, int height);

// Says that an export DC of this format and size is coming, so that what it needs can be made
// ready meanwhile (a PNG's encoder threads, started while the program starts). Nothing is
// drawn or written; a CreateExportDCA of another format or size simply makes what it needs.
void WINAPI PrepareExportDC(int format, int width, int height);

// A PDF of one printer-like page: US Letter, landscape, 300 dpi, quarter-inch margins, as the
// print dialog's "Print to File" makes it. HORZRES/VERTRES give the printable area in dots and
// LOGPIXELSX/LOGPIXELSY give 300, as on a printer DC, so the graph is drawn as printing draws
// it. The page is open from the start: no StartDocA or StartPage.
HDC WINAPI CreatePrinterPageExportDCA(const char* path);

// Ends the drawing and writes the file. FALSE when the DC is no export DC, was finished
// before, or the file cannot be written (the caller tells the user). The DC stays valid for
// DeleteDC either way.
BOOL WINAPI FinishExportDC(HDC dc);

// Receives the bytes of a finished export in one piece; returns whether it took them all.
typedef BOOL (*ExportBytesWriter)(const void* bytes, size_t size, void* context);

// FinishExportDC for a DC whose file goes elsewhere (standard output, say): the bytes are
// handed to writer instead of being written at the DC's path, which is not used. FALSE when
// the DC is no export DC or was finished before, or when writer returns FALSE.
BOOL WINAPI FinishExportDCToWriter(HDC dc, ExportBytesWriter writer, void* context);

// The window's client picture (its backing image: what its paints drew, without child
// controls or anything the platform lays over it) written as a PNG file; FALSE when the
// window does not exist or the file cannot be written.
BOOL WINAPI SaveWindowImageA(HWND window, const char* path);

// The window's client picture, as SaveWindowImageA takes it, put on the clipboard as an
// image (replacing what the clipboard held); FALSE when the window does not exist.
BOOL WINAPI CopyWindowImageToClipboard(HWND window);
