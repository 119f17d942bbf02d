// Time stamps for the graph: the local time of the last text change, as drawn under the graph
// and stored in the graph file.
#include "document/time_stamp.h"

#include <cstdio>
#include <ctime>

void formatTimeStamp(int year, int month, int day, int hour, int minute, char* out, size_t size) {
    if (out == nullptr || size == 0) return;
    const char* suffix = hour >= 12 ? "PM" : "AM";
    // Hours after noon count from 1 again; midnight stays 0 and noon stays 12.
    if (hour > 12) hour -= 12;
    std::snprintf(out, size, "%d/%d/%d %d:%02d %s", month, day, year, hour, minute, suffix);
}

void makeTimeStamp(char* out, size_t size) {
    if (out == nullptr || size == 0) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        out[0] = '\0';
        return;
    }
    formatTimeStamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min, out, size);
}
