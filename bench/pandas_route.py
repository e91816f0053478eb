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

from numpy_sun import LATENT_HEAT, STEFAN_BOLTZMANN, saturation_vapour_pressure, sun


def fao56(table, ra):
    tmax, tmin = table["tmax"].to_numpy(), table["tmin"].to_numpy()
    elevation = table["elevation"].to_numpy()
    t = (tmax + tmin) / 2
    delta = 4098 * saturation_vapour_pressure(t) / (t + 237.3) ** 2
    es_max, es_min = saturation_vapour_pressure(tmax), saturation_vapour_pressure(tmin)
    es = (es_max + es_min) / 2
    ea = (es_min * table["rhmax"].to_numpy() / 100 + es_max * table["rhmin"].to_numpy() / 100) / 2
    pressure = 101.3 * ((293 - 0.0065 * elevation) / 293) ** 5.26
    gamma = 0.665e-3 * pressure
    height = table["wind_height"].to_numpy() / 100
    u2 = table["wind"].to_numpy() * 4.87 / np.log(67.8 * height - 5.42)
    rso = (0.75 + 2e-5 * elevation) * ra
    if "rs" in table:
        rs = table["rs"].to_numpy()
        with np.errstate(divide="ignore", invalid="ignore"):
            relative = np.where(rso > 0, np.minimum(rs / rso, 1), 0.25 / 0.75)
    else:
        cloud = table["cloud"].to_numpy()
        sunshine = (0.923449 - cloud * 0.004805) - cloud * cloud * 0.000042
        factor = 0.25 + 0.5 * sunshine
        rs = factor * ra
        relative = np.minimum(factor / (0.75 + 2e-5 * elevation), 1)
    kelvin4 = ((tmax + 273.16) ** 4 + (tmin + 273.16) ** 4) / 2
    rnl = STEFAN_BOLTZMANN * kelvin4 * (0.34 - 0.14 * np.sqrt(ea)) * (1.35 * relative - 0.35)
    rn = (1 - 0.23) * rs - rnl
    return ((0.408 * delta * rn + gamma * 900 / (t + 273) * u2 * (es - ea)) /
            (delta + gamma * (1 + 0.34 * u2)))


def hargreaves(table, ra):
    tmax, tmin = table["tmax"].to_numpy(), table["tmin"].to_numpy()
    return 0.0023 * (ra / LATENT_HEAT) * ((tmax + tmin) / 2 + 17.8) * np.sqrt(tmax - tmin)


def main():
    table = pd.read_csv(sys.argv[1])
    day_of_year = pd.to_datetime(table["date"], format="%Y-%m-%d").dt.dayofyear.to_numpy()
    ra, _ = sun(day_of_year, table["latitude"].to_numpy())
    table["eto_hargreaves"] = hargreaves(table, ra)
    table["eto_fao56"] = fao56(table, ra)
    table.to_csv(sys.argv[2], index=False, float_format="%.4g")


if __name__ == "__main__":
    main()
