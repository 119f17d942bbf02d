// The Parameter Sliders window: a slider for each of k2, k3 and k4, and for k while the sweep
// draws one curve, each with its own From, To and Step fields and its value. Moving a slider
// writes the value into its field of the main window, as typing would, and has the graph
// window drawn anew at once (a drawing still running gives way to the newer value). Play
// animates one slider from From to To (back and forth with Bounce) at the rate asked, until
// Stop or Escape. The ranges are kept in the preferences file. One at a time.
#pragma once

#include "document/slider_ranges.h"
#include "platform/win32.h"

// Opens the window, or brings the open one to the front.
void openSlidersWindow();

// The open window, or nullptr; its parts, for the tests.
HWND slidersWindowHandle();
HWND sliderHandle(SliderParameter parameter);
enum class SliderField { From, To, Step };
HWND sliderFieldHandle(SliderParameter parameter, SliderField field);
HWND sliderPlayButton(SliderParameter parameter);
HWND sliderRateField();
HWND sliderBounceButton();
HWND sliderStatusLabel();

// A field of the main window changed (typed, opened from a file, or by a slider): the thumbs
// follow the values, and k's row follows the sweep.
void followSliderFields();

// Whether a slider is being played; stops it (Escape in the graph window does too).
bool sliderAnimationRunning();
void stopSliderAnimation();

LRESULT CALLBACK SlidersWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
