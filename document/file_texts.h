// The fixed texts of the graph file and of CSV import: keys, captions and messages.
#pragma once

constexpr const char* graphFileTypeName = "Quorvantigraph";  // the value of the first line
constexpr const char* graphFileOpenedCaption = "Quorvant-2.25 ";  // followed by the path read
constexpr const char* graphTypeLabelPrefix = " Graph Type: ";

// The keys of lines 1 to 21 and 23 as the writer writes them; line 22 is the graph type label.
// The reader never compares them.
constexpr const char* graphFileKeys[23] = {
    "File Type: ", "Main Title: ", "Y-Axis Title: ", "Y-Min Value: ", "Y-Max Value: ", "Y-Steps: ",
    "X-Axis Title: ", "X-Min Value: ", "X-Max Value: ", "X-Steps: ", "Parm-Min Value: ",
    "Parm-Max Value: ", "Parm-Steps: ", "k2: ", "k3: ", "k4: ", "Function/Data: ", "Comp. Function: ",
    "Degrees/Radians: ", "Gridlines: ", "Auto Scale: ", "", "Time Saved: ",
};
constexpr const char* graphFileValueEnd = "$\r\n";

constexpr const char* openErrorTitle = "Error-Open File";
constexpr const char* fileOpenErrorTitle = "File Open Error";
constexpr const char* saveErrorTitle = "Error-Save File";

// "Can't open the file " NAME ...
constexpr const char* cannotOpenPrefix = "Can't open the file ";
constexpr const char* cannotOpenGraphSuffix = ". It may be open,\n\nor may not exist.  Create the file by using File > Save.";
constexpr const char* cannotOpenSuffix = ". It may be open,\n\nor may not exist.";
// "Can't open the file " NAME ... (another program holds it for writing)
constexpr const char* fileInUseSuffix = ": it is in use by another program that is writing it.\n\nTry again once it has finished.";
// NAME ...
constexpr const char* notGraphFileSuffix = ". is not a Quorvantigraph file type.";
constexpr const char* graphFileTooLargeSuffix = " is too large to be a Quorvantigraph file.";
constexpr const char* graphFileTextTooLargeSuffix =
    " is too large to open: the function or data input and the comparison function hold at most 65535 characters each.";
constexpr const char* graphFileIncompleteSuffix = " is incomplete: it ends before all the settings.";
// "Can't save the file " NAME ...
constexpr const char* cannotSavePrefix = "Can't save the file ";
constexpr const char* cannotSaveSuffix = ". It may be open,\n\nor the folder may not be writable.";
constexpr const char* graphTooLargeToSaveSuffix = ". The graph would make a file larger than 16 MiB:\n\nFile > Open would not read it.";
constexpr const char* graphTextTooLargeToSaveSuffix =
    ". The function or data input, or the comparison function, holds more than 65535 characters:\n\n"
    "File > Open would not read the file.";
// "The file " NAME ...
constexpr const char* csvTooLargePrefix = "The file ";
constexpr const char* csvTooLargeSuffix = " is too large to import: the input holds at most 65535 characters.";
// "The file name " NAME ... (a name given on the command line that does not fit)
constexpr const char* nameTooLongPrefix = "The file name ";
constexpr const char* nameTooLongSuffix = " is too long: a graph file name holds at most 511 characters.";
