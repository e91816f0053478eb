#!/usr/bin/env python3
"""The route a user takes without SOLVEK for a NetCDF grid: xarray opens the daily fields,
FAO-56 Penman-Monteith (from rs and from the cloud cover) and Hargreaves are computed over
whole arrays in numpy, and xarray writes a NetCDF-4 file of the same form as `solvek grid`'s:
three float32 ETo variables and a byte radiation source on the same grid and days.

    bench/xarray_route.py INPUT.nc OUTPUT.nc [DEFLATE]

INPUT is what bench/grid writes: tmax, tmin (degC), rmax, rmin (%), wind (m s-1 at 2 m),
rs (W m-2, daily mean), clt (%), elevation (m) on (time, lat, lon). DEFLATE 0 (the default)
writes uncompressed, as xarray does by default; N writes zlib level N with shuffle, as
`solvek grid --deflate N` does.
"""

import sys

import numpy as np
import xarray as xr

from numpy_sun import LATENT_HEAT, STEFAN_BOLTZMANN, saturation_vapour_pressure, sun


def fao56(tmax, tmin, rhmax, rhmin, wind, elevation, ra, rs=None, cloud=None):
    t = (tmax + tmin) / 2
    delta = 4098 * saturation_vapour_pressure(t) / (t + 237.3) ** 2
    es_max, es_min = saturation_vapour_pressure(tmax), saturation_vapour_pressure(tmin)
    es = (es_max + es_min) / 2
    ea = (es_min * rhmax / 100 + es_max * rhmin / 100) / 2
    gamma = 0.665e-3 * 101.3 * ((293 - 0.0065 * elevation) / 293) ** 5.26
    u2 = wind  # measured at 2 m
    rso = (0.75 + 2e-5 * elevation) * ra
    if rs is not None:
        with np.errstate(divide="ignore", invalid="ignore"):
            relative = np.where(rso > 0, np.minimum(rs / rso, 1), 0.25 / 0.75)
    else:
        sunshine = (0.923449 - cloud * 0.004805) - cloud * cloud * 0.000042
        factor = 0.25 + 0.5 * sunshine
        rs = factor * ra
        relative = np.minimum(factor / (0.75 + 2e-5 * elevation), 1)
    kelvin4 = ((tmax + 273.16) ** 4 + (tmin + 273.16) ** 4) / 2
    rnl = STEFAN_BOLTZMANN * kelvin4 * (0.34 - 0.14 * np.sqrt(ea)) * (1.35 * relative - 0.35)
    rn = (1 - 0.23) * rs - rnl
    return ((0.408 * delta * rn + gamma * 900 / (t + 273) * u2 * (es - ea)) /
            (delta + gamma * (1 + 0.34 * u2)))


def main():
    deflate = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    ds = xr.open_dataset(sys.argv[1])
    day_of_year = ds["time"].dt.dayofyear.values[:, None, None]
    latitude = ds["lat"].values[None, :, None]
    ra, _ = sun(day_of_year, latitude)
    tmax, tmin = ds["tmax"].values, ds["tmin"].values
    rhmax, rhmin = ds["rmax"].values, ds["rmin"].values
    wind, elevation = ds["wind"].values, ds["elevation"].values[None, :, :]
    rs = ds["rs"].values * 0.0864  # W m-2 to MJ m-2 day-1
    out = xr.Dataset(coords={"time": ds["time"], "lat": ds["lat"], "lon": ds["lon"]})
    dims = ("time", "lat", "lon")
    out["eto_fao56"] = (dims, fao56(tmax, tmin, rhmax, rhmin, wind, elevation, ra, rs=rs)
                        .astype(np.float32))
    out["eto_penman"] = (dims, fao56(tmax, tmin, rhmax, rhmin, wind, elevation, ra,
                                     cloud=ds["clt"].values).astype(np.float32))
    out["eto_hargreaves"] = (dims, (0.0023 * (ra / LATENT_HEAT) * ((tmax + tmin) / 2 + 17.8) *
                                    np.sqrt(tmax - tmin)).astype(np.float32))
    out["radiation_source"] = (dims, np.where(np.isfinite(rs), 0, 2).astype(np.int8))
    for name in out.data_vars:
        out[name].attrs["units"] = "mm day-1" if name != "radiation_source" else "1"
    encoding = {}
    if deflate > 0:
        encoding = {name: {"zlib": True, "complevel": deflate, "shuffle": True}
                    for name in out.data_vars}
    out.to_netcdf(sys.argv[2], format="NETCDF4", encoding=encoding)


if __name__ == "__main__":
    main()
