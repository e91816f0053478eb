#!/usr/bin/env python3
"""The route a user takes without SOLVEK: a table of many sites and days read by pandas,
FAO-56 Penman-Monteith and Hargreaves ETo computed over whole columns in numpy, the result
written by pandas.

    bench/pandas_route.py TABLE OUTPUT

TABLE has the columns bench/batch writes (metric units): site, latitude, elevation (m),
wind_height (cm), date (YYYY-MM-DD), tmax, tmin (C), rhmax, rhmin (%), wind (m/s at the
sensor), cloud (% of sky), and optionally rs (MJ/m2/day). With rs, FAO-56 uses it; without,
n/N is estimated from the cloud cover, as SOLVEK estimates it.
"""

import sys

import numpy as np
import pandas as pd

from numpy_eto import fao56, hargreaves, sun


def fao56_of(table, ra):
    """FAO-56 of the table's rows, the wind brought from the sensor's height to 2 m."""
    def column(name):
        return table[name].to_numpy()

    u2 = column("wind") * 4.87 / np.log(67.8 * column("wind_height") / 100 - 5.42)
    measured = {"rs": column("rs")} if "rs" in table else {"cloud": column("cloud")}
    return fao56(column("tmax"), column("tmin"), column("rhmax"), column("rhmin"), u2,
                 column("elevation"), ra, **measured)


def main():
    table = pd.read_csv(sys.argv[1])
    day_of_year = pd.to_datetime(table["date"], format="%Y-%m-%d").dt.dayofyear.to_numpy()
    ra, _ = sun(day_of_year, table["latitude"].to_numpy())
    table["eto_hargreaves"] = hargreaves(table["tmax"].to_numpy(), table["tmin"].to_numpy(), ra)
    table["eto_fao56"] = fao56_of(table, ra)
    table.to_csv(sys.argv[2], index=False, float_format="%.4g")


if __name__ == "__main__":
    main()
