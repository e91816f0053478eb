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

from numpy_eto import fao56, hargreaves, sun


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
    out["eto_hargreaves"] = (dims, hargreaves(tmax, tmin, ra).astype(np.float32))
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
