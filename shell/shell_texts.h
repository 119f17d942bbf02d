// The fixed texts of the window shell: captions, button texts, the About box and the page
// header of printed help texts. The main window's caption belongs to the settings
// (document/graph_settings.h), since Reset Default restores it.
#pragma once

inline constexpr char graphWindowCaption[] = "Graph Window-Quorvantigraph ";
inline constexpr char instructionsWindowCaption[] = "Instructions-Quorvantigraph 2.25 ";
inline constexpr char functionsWindowCaption[] = "Function Instructions-Quorvantigraph 2.25";

inline constexpr char printGraphButtonText[] = "Print Graph";
inline constexpr char printInstructionsButtonText[] = "Print Instructions";
inline constexpr char printFunctionsButtonText[] = "Print Functions";

// The headings of the graph window's menu bar, which holds the context menu's items too.
inline constexpr char graphMenuBarText[] = "&Graph";
inline constexpr char viewMenuBarText[] = "&View";
inline constexpr char analysisMenuBarText[] = "&Analysis";

// The graph window's context menu, with the keys that do the same in the window.
inline constexpr char zoomBackMenuText[] = "Zoom Back\tBackspace";
inline constexpr char zoomResetMenuText[] = "Zoom Reset";
inline constexpr char zoomNiceMenuText[] = "Zoom to Nice Limits";
inline constexpr char saveImageMenuText[] = "Save Image As...\tCtrl+S";
inline constexpr char copyImageMenuText[] = "Copy Image\tCtrl+C";
inline constexpr char viewMenuText[] = "View";
inline constexpr char curveColoursMenuText[] = "Curve Colours";
inline constexpr char smoothLinesMenuText[] = "Smooth Lines";
inline constexpr char lineWidth1MenuText[] = "Line Width 1";
inline constexpr char lineWidth2MenuText[] = "Line Width 2";
inline constexpr char lineWidth3MenuText[] = "Line Width 3";
inline constexpr char lightGridMenuText[] = "Light Grid";
inline constexpr char exactCurvesMenuText[] = "Exact Curves";
// The Analysis submenu and the Points of Interest window.
inline constexpr char analysisMenuText[] = "Analysis";
inline constexpr char pointsOfInterestMenuText[] = "Points of Interest...\tCtrl+I";
inline constexpr char derivativeCurvesMenuText[] = "Derivative Curves";
inline constexpr char integralCurvesMenuText[] = "Integral Curves";
inline constexpr char tangentAtPointerMenuText[] = "Tangent at Pointer";
inline constexpr char areaUnderCurveMenuText[] = "Area Under Curve\tCtrl+Drag";
inline constexpr char pointsWindowCaption[] = "Points of Interest-Quorvantigraph";
inline constexpr char pointsCopyButtonText[] = "Copy";
inline constexpr char pointsSaveButtonText[] = "Save As...";
inline constexpr char savePointsDialogTitle[] = "Save Points As";
inline constexpr char savePointsErrorTitle[] = "Error-Save Points";
inline constexpr char noPointsText[] = "No function curve in view.";
inline constexpr char pointCountFormat[] = "%zu points";
inline constexpr char pointCountOneText[] = "1 point";
inline constexpr char undecidedCountFormat[] = ", %zu undecided ranges";
inline constexpr char undecidedCountOneText[] = ", 1 undecided range";
inline constexpr char coincideCountFormat[] = ", %zu pairs that coincide";
inline constexpr char coincideCountOneText[] = ", 1 pair that coincides";
// The Table of Values window: its fields, buttons and the messages on what they hold.
inline constexpr char tableOfValuesMenuText[] = "Table of Values...\tCtrl+T";
inline constexpr char tableWindowCaption[] = "Table of Values-Quorvantigraph";
inline constexpr char tableFromLabel[] = "From";
inline constexpr char tableToLabel[] = "To";
inline constexpr char tableStepLabel[] = "Step";
inline constexpr char tableShowButtonText[] = "Show";
inline constexpr char saveTableDialogTitle[] = "Save Table As";
inline constexpr char saveTableErrorTitle[] = "Error-Save Table";
inline constexpr char tableInputErrorTitle[] = "Table of Values";
inline constexpr char tableOneCurveFormat[] = "Curve: %s";
inline constexpr char tableAllCurvesFormat[] = "All %d curves in view (select one on the graph for it alone)";
inline constexpr char tableNotNumberFormat[] = "%s must be a number, such as -2.5 or 1E-3.";
inline constexpr char tableStepZeroText[] = "Step must not be 0.";
inline constexpr char tableStepAwayText[] = "Step leads away from To: give it the other sign.";
inline constexpr char tableTooManyRowsFormat[] = "The table would have more than %d rows: take a larger step.";
inline constexpr char tableTooManyRowsAllFormat[] =
    "The table would have more than %d rows: take a larger step, or select one curve on the graph.";
inline constexpr char tableStepTooSmallText[] = "Step is too small for numbers of this size: the rows would show the same x.";
inline constexpr char tableUndefinedText[] = "undefined";
// The Parameter Sliders window.
inline constexpr char parameterSlidersMenuText[] = "Parameter Sliders...\tCtrl+K";
inline constexpr char parameterSlidersKey[] = "Ctrl+K";
inline constexpr char slidersWindowCaption[] = "Parameter Sliders-Quorvantigraph";
inline constexpr char sliderPlayText[] = "Play";
inline constexpr char sliderStopText[] = "Stop";
inline constexpr char sliderBounceOffText[] = "Bounce Off";
inline constexpr char sliderBounceOnText[] = "Bounce On";
inline constexpr char sliderRateLabel[] = "Rate";
inline constexpr char sliderRateUnitLabel[] = "steps a second";
inline constexpr char sliderRateProblemText[] = "Rate must be a whole number from 1 to 60.";
inline constexpr char sliderSweepNote[] = "(swept)";  // fits the value column
// The readout's note when a zoom in stops because adjacent labels would print the same text.
inline constexpr char zoomStopsNote[] = "No closer: the labels would repeat";
// In the readout for a moment after a click on a mark has put its "x, y" on the clipboard.
inline constexpr char copiedNote[] = "Copied";

inline constexpr char aboutTitle[] = "About Quorvantigraph";
inline constexpr char aboutText[] = "Quorvantigraph 2.25\nInteractive two-dimensional graph plotter";

// Image export of the graph window: the save dialog's title and the title of its failure
// message (whose text is the one of a graph file that cannot be saved).
inline constexpr char saveImageDialogTitle[] = "Save Image As";
inline constexpr char saveImageErrorTitle[] = "Error-Save Image";

// Every print job of the program carries this document name.
inline constexpr char printJobName[] = "Bitmap Printing Test";

// Page header of a printed help text: program name, two blanks, "Printed: " and the time stamp,
// then the page number.
inline constexpr char helpPageHeaderFormat[] = "Quorvantigraph 2.25  Printed: %s Page %d";

// A long drawing in the graph window: its progress over the graph, and the note a stopped one
// leaves (both on the screen only). %d is the share drawn, in per cent.
inline constexpr char drawingProgressFormat[] = "Drawing the graph: %d%%    Esc to stop";
inline constexpr char printingProgressFormat[] = "Printing the graph: %d%%    Esc to stop";
inline constexpr char drawingStoppedFormat[] = "Drawing stopped at %d%%: the graph is incomplete";

// Fit Comparison to Data... in the Analysis submenu, and its window.
inline constexpr char fitComparisonMenuText[] = "Fit Comparison to Data...";
inline constexpr char fitWindowCaption[] = "Fit Comparison to Data-Quorvantigraph";
inline constexpr char fitModelFormat[] = "Model: %s";
inline constexpr char fitNoModelText[] = "Model: none";
inline constexpr char fitParametersLabel[] = "Fit:";
inline constexpr char fitParameterFormat[] = "%s = %s";
inline constexpr char fitParameterUnusedFormat[] = "%s = %s (not in the model)";
inline constexpr char fitParameterSweptFormat[] = "%s (swept)";
inline constexpr char fitAllSetsText[] = "Data: all sets";
inline constexpr char fitOneSetFormat[] = "Data: set %d of %d";
inline constexpr char fitRunButtonText[] = "Fit";
inline constexpr char fitStopButtonText[] = "Stop";
inline constexpr char fitCopyButtonText[] = "Copy";
inline constexpr char fitApplyButtonText[] = "Apply";
inline constexpr char fitReadyText[] = "Choose the parameters and press Fit; their fields are the start.";
inline constexpr char fitProgressFormat[] = "Fitting: iteration %lld    Esc to stop";
inline constexpr char fitConvergedFormat[] = "Converged after %d iterations. Apply writes the values into their fields.";
inline constexpr char fitStoppedText[] = "The fit was stopped; no field was changed.";
inline constexpr char fitFailedFormat[] = "The fit did not converge (%s): %s No field was changed.";
inline constexpr char fitNoParameterText[] = "Check at least one parameter to fit.";
inline constexpr char fitAppliedText[] = "The fitted values are in their fields and the graph shows the fitted curve.";
