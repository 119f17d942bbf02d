// The fixed texts of the file commands: dialog titles, filters, the proposed graph file name,
// the caption prefix after a save that chose a name, and the exit question.
#pragma once

inline constexpr char proposedGraphFileName[] = "C:\\Quorvant\\Graph1.qvt";

inline constexpr char openDialogTitle[] = "Open File";
inline constexpr char saveAsDialogTitle[] = "Save File As";
inline constexpr char csvDialogTitle[] = "Open CSV File";

// Pairs of description and pattern, each ended by a zero, the list by an empty string.
inline constexpr char graphFileFilter[] = "Quorvant Files (*.qvt)\0*.qvt\0All Files (*.*)\0*.*\0";
inline constexpr char csvFileFilter[] =
    "Comma separated values files (*.csv)\0*.csv\0All Files (*.*)\0*.*\0";
inline constexpr char graphFileExtension[] = "qvt";
inline constexpr char csvFileExtension[] = "csv";

// Followed by currentFilePath after Save As, or a Save that asked for a name. (A graph file that
// was read gives "Quorvant-2.25 " and its path instead; the reader sets that one.)
inline constexpr char savedCaptionPrefix[] = "Quorvantigraph-2.25 ";

inline constexpr char exitQuestionText[] = "Do you want to save present graph?";
inline constexpr char exitQuestionTitle[] = "Quorvant-SaveFile?";
