// Test hooks of the layer, for tests only: the program itself never includes this.
#pragma once

#include "platform/testing_dialogs.h"
#include "platform/testing_gdi.h"
#include "platform/testing_counts.h"
#include "platform/testing_files.h"
