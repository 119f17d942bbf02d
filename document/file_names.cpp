/*
 * Gives the shared file-name buffers their storage and starting texts.
 */
#include "document/file_names.h"

char currentFilePath[fileNameSize] = {};
char graphDialogName[fileNameSize] = {};
char csvDialogName[fileNameSize] = "*.csv";
