// DeleteDC: frees whatever DC the program made, a recorder, a printer DC with its job, or an
// image or export DC.
#include "platform/qt/gdi/device_context.h"
#include "platform/testing_gdi.h"

using namespace qtplatform;

BOOL WINAPI DeleteDC(HDC dc) {
    if (!dc) return FALSE;
    if (dc->recorder) {
        testing_hooks::deleteRecorderDC(dc);
        return TRUE;
    }
    if (releasePrinterDeviceContext(dc)) return TRUE;
    releaseDeviceContext(dc);
    return TRUE;
}
