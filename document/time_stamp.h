#pragma once

#include <cstddef>

// The time stamp of a graph: "month/day/year hour:minute AM|PM" on a 12-hour clock whose
// midnight hour reads 0 ("1/3/2008 0:05 AM", "11/24/2008 1:07 PM"). At most 19 characters.

// Formats the given date and time (hour 0 to 23) into out, cut to size (NUL included).
void formatTimeStamp(int year, int month, int day, int hour, int minute, char* out, size_t size);

// The stamp of the local time now, into out, cut to size.
void makeTimeStamp(char* out, size_t size);
