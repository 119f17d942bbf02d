// Printing the graph on one page of a printer chosen in the print dialog.
#pragma once

void printGraph();
