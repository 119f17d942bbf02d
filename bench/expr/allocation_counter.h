// Every global operator new of the process, counted.
#pragma once

#include <cstdint>

std::uint64_t allocationCount();
