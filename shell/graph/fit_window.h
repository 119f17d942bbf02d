// The Fit Comparison to Data window: check boxes for the parameters to fit (k2, k3, k4 and k,
// each with its field's current value), the data set (all, or one), Fit; then the fitted
// parameters with their standard errors and the fit's statistics, Copy (CSV on the clipboard)
// and Apply, which writes the fitted values into their fields as an edit would and redraws the
// graph. One at a time; opening it again reads the fields anew. A fit that runs longer than a
// quarter of a second shows its progress in the window, and Escape (or Stop) ends it.
#pragma once

#include "analysis/fit_problem.h"
#include "platform/win32.h"

void openFitWindow(HWND graphWindow);

// The open window, or nullptr; its controls, for the tests.
HWND fitWindowHandle();
HWND fitParameterCheckBox(FitParameter parameter);
HWND fitButtonHandle(int id);  // ID_FIT_SET, ID_FIT_RUN, ID_FIT_COPY or ID_FIT_APPLY
HWND fitStatusHandle();
HWND fitParameterListHandle();
HWND fitStatisticsListHandle();

LRESULT CALLBACK FitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
