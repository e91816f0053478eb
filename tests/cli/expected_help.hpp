/*
 * Holds the usage text as one compile-time string that a test can compare with what the program
 * prints. There is no logic and no state here, and nothing in the string is derived from the
 * program. A new option, a changed default or another exit status therefore has to be carried over
 * by hand, down to the spaces and line breaks.
 */
#pragma once

// The whole of `solvek --help`, as a reader sees it: every paragraph in its
// place, so that one out of order or changed fails.
namespace solvek::testing {

// The raw literal takes every character as it stands, so re-indenting or re-wrapping a line
// changes the expected text. The text starts right after the opening parenthesis, with no blank
// line first, and ends with a newline after the last sentence. The delimiter word is needed: the
// text itself holds a parenthesis followed by a quote, in "wind (km/h)", and that would end a
// literal written without one. The constant is a pointer, so compare it as a string; == between
// two pointers compares addresses. Because it is inline, several sources can include the header
// and share one definition.
inline constexpr const char* kExpectedHelp =
    R"help(usage: solvek                        the full-screen program, on a terminal
       solvek eto [--format text|csv|json] [--output FILE] [--files-from LIST|-]
                  SITE|DIR...
       solvek import [--format text|csv|json] [--output FILE]
                     [--column FIELD=HEADER]... [--unit FIELD=UNIT]...
                     [--date-format MM/DD/YYYY|DD/MM/YYYY] [--allow-empty]
                     SITE [FORECAST]
       solvek import --create --units english|metric [--latitude L]
                     [--elevation E] [--wind-height W] [the options above]
                     SITE [FORECAST]
       solvek batch [--format csv|json] [--output FILE] [--units english|metric]
                    [--latitude L] [--elevation E] [--wind-height W] [--jobs N]
                    [--part N] [--column FIELD=HEADER]... [--unit FIELD=UNIT]...
                    [--date-format MM/DD/YYYY|DD/MM/YYYY] [--allow-empty]
                    [FORECAST]
       solvek grid [--output FILE.nc] [--jobs N] [--deflate N]
                   [--variable FIELD=NAME]... [--unit FIELD=UNIT]...
                   [--elevation NAME|FILE.nc] [--wind-height H] INPUT.nc...
       solvek --help | --version

eto     prints each site and its forecast with the Penman, Hargreaves and
        FAO-56 ETo of every day, as opening the site computes them.
        A directory DIR stands for every site file in it, in byte order of
        name; --files-from reads more paths from LIST, one a line (- is
        standard input); a NUL byte or a line longer than any path ends
        it, refused by its number. Each site is printed as it is read.
import  puts a forecast table (CSV: comma, semicolon or tab) into the site:
        FORECAST, or standard input when it is - or absent. Lines above the
        header are skipped; a metadata block there may give --create its
        latitude and elevation (metres unless its key names a unit). The
        header names a date (YYYY-MM-DD, YYYYMMDD, either with a time after it,
        DD/MM/YYYY, MM/DD/YYYY, DD.MM.YYYY) or month and day, and the columns,
        known by their words in any order:
          tmax, tmin   daily maximum and minimum air temperature:
                       English °F, metric °C
          rhmax, rhmin daily maximum and minimum relative humidity: %
          wind         the day's mean wind speed: English mph, metric m/s
          cloud        cloud cover: % of the sky
        The rows are a run of days: slashed dates are read the way that makes
        them consecutive, else --date-format says; a day repeated or going
        back is refused, naming both lines; a day missing is noted. A wind
        header's height (wind_speed_10m) is converted to the site's sensor
        height by the FAO-56 logarithmic wind profile, with a note. A daily
        maximum or gust is the wind only when named by --column.
        A unit in the header, as "wind (km/h)", or given by --unit is
        converted into the site's: °C, °F, K; m/s, km/h, mph, kn (1 km/h =
        1/3.6 m/s, 1 mph = 0.44704 m/s, 1 kn = 0.514444 m/s); %, octas (8 =
        100 %), 0-1. A column without a unit is in the site's units; unit
        words SOLVEK does not know, and a cloud column of values all within
        0 to 1, stop the import until --unit says. An empty field, -99 and
        -9999, -999, -99.9, --, NA, NaN, M are an empty cell; every value must
        be one the spreadsheet accepts. Columns not used are named in a note.
        A file that is not UTF-8 is read as Windows-1252; UTF-16 with a
        byte-order mark is decoded. The first 12 rows replace the site's
        table (a note says how many more were left out), ETo is computed,
        the site file is saved and printed. On any error nothing is written.
batch   computes ETo for every row of a table of many sites and days, one
        line out per row in input order; reads no site file and writes none.
        Columns as for import, and: site (or station, id, point; any text),
        latitude, elevation, wind_height (else --latitude, --elevation and
        --wind-height for every row), rs (measured solar radiation, MJ/m2/day;
        W/m2 and langley/day converted when the header says so) and sunshine
        (hours). FAO-56 takes its radiation from rs, else sunshine, else cloud.
        A row that cannot be computed is printed as invalid with its reason;
        the others still are. A row with its day and temperatures alone is
        partial: Hargreaves only. A site's rows are a run of days, as in
        import; a wind header's height stands for --wind-height.
        Output: CSV, or JSON Lines with --format json;
        --output FILE puts the file in place once the whole table is done.
        A table without rows is refused unless --allow-empty.
        --units is that of the output and of columns naming no unit (English
        by default); --jobs N computes on N threads (all processors by
        default); --part N is the N-th part of a table split by lines, as GNU
        parallel's {#}: only part 1 prints the CSV header. Humidity may
        also come as rhmean (the day's mean, %) or tdew (the dew point) where
        there is no rhmax and rhmin.
grid    computes the ETo of every cell and day of daily fields in NetCDF
        (one file or several on the same grid) into a NetCDF-4 file, each
        cell as batch computes a row of the same values in metric units.
        Variables are found by CF standard_name and cell_methods, then by
        common names (tasmax, tmmx, tx; rmax, hurs, d2m; sfcWind, vs, u10
        and v10; rsds, srad, ssrd; clt, tcc; sund; orog, elevation), or
        named by --variable FIELD=NAME, FIELD one of tmax, tmin, rhmax,
        rhmin, rhmean, tdew, wind, uwind, vwind, cloud, rs, sunshine,
        elevation. Units come from each variable's units attribute (K,
        degC, %, 1, m s-1, W m-2, J m-2, MJ m-2, s ...) or --unit FIELD=UNIT.
        Latitude comes from the latitude coordinate, elevation from a
        variable of the inputs or of --elevation FILE.nc, the wind height
        from the wind's height coordinate or --wind-height H (metres).
        Output (--output, eto.nc by default): eto_fao56, eto_penman and
        eto_hargreaves in mm/day and radiation_source, on the input's grid
        and days, put in place only when complete; --deflate N compresses
        at zlib level N (0 none, 1 by default); --jobs N computes on N
        threads (all processors by default).

SITE and FORECAST are paths of this system, from the current directory
(../DAVIS.KTD is the parent's), names in UTF-8 as typed. A bare NAME is
NAME.KTD in the current directory, and ../NAME is ../NAME.KTD: a last name
without extension is the site's file. A site file's own name is found
whatever its letter case, as the screens find it. A save that waits for
another run's lock says so after 1 s and gives up after 30 s.

--format text|csv|json   how sites are printed (text by default)
--output FILE            the report into FILE, replaced only by a run that
                         succeeds; never a file the run reads
--column FIELD=HEADER    the column of a field whose header is not known;
                         FIELD: date, month, day, tmax, tmin, rhmax, rhmin,
                         wind, cloud; for batch also site, latitude,
                         elevation, wind_height, rs, sunshine
--unit FIELD=UNIT        the unit of a column whose header names none
                         (each of the two takes one value: repeat it)
--date-format DD/MM/YYYY dates with slashes are day first (MM/DD/YYYY:
                         month first; by default as the days run)
--allow-empty            a forecast without rows empties the table (import),
                         a table without rows prints its header (batch)
--create                 makes a new site; it must not exist
--units english|metric   the new site's units
--latitude L             degrees, north positive (-33.9 for 33.9 S)
--elevation E            feet (english) or metres (metric)
--wind-height W          wind sensor height, inches (english) or centimetres
                         (metric); from a wind header's height when not given
--help, --version        this text; the version

Options go before, between or after SITE and FORECAST; --unit=wind=mph is
--unit wind=mph; -- ends them. A problem of the forecast is printed as
FILE:LINE:COLUMN: with a way out.

Exit status: 0 done; 1 a site or a forecast could not be used, or the report
could not be written whole; 2 a wrong command line, an option's value
included, or --output naming a file the run reads; 3 an internal fault; 4
import saved the site but could not write its report. Without arguments
SOLVEK runs full-screen. See solvek(1).
)help";

}  // namespace solvek::testing
