// CSV import: a text file copied unchanged into the function or data input.
#pragma once

#include <cstddef>

// The most the plot accepts in its input; a larger file is refused, the input unchanged.
constexpr size_t csvImportSizeLimit = 65535;

// Reads the file named by csvDialogName into functionText. The text ends at a zero byte.
// Failures are shown in message boxes.
void openCsvFile();
