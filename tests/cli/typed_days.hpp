#pragma once

namespace solvek::testing {

// Three days about a leap day in the site's units, as plainly as a forecast
// can be written (the spreadsheet itself has no 29 February to type): what
// a file of any other shape must import as.
inline constexpr const char* kTypedMetric =
    "date,tmax,tmin,rhmax,rhmin,wind,cloud\n"
    "2028-02-28,20,5,90,40,2,25\n"
    "2028-02-29,25,10,80,30,5,50\n"
    "2028-03-01,30,15,70,20,10,75\n";

inline constexpr const char* kTypedEnglish =
    "date,tmax,tmin,rhmax,rhmin,wind,cloud\n"
    "2028-02-28,68,41,90,40,4.5,25\n"
    "2028-02-29,77,50,80,30,11,50\n"
    "2028-03-01,86,59,70,20,22.5,75\n";

}  // namespace solvek::testing
